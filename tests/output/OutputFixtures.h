#pragma once
// A small fixed session for the report and hand-off tests: an organization whose name needs
// escaping, three products (a can, a bottle and a bulk product), a standard box for the can and the
// bottle whose snapshot also names a product no longer in the session, the pseudo result of
// products without a box, a result whose snapshot names no products, and an improved box.
// Golden files are compared byte for byte; QUORVIK_UPDATE_GOLDEN=1 rewrites them instead.

#include "model/Models.h"
#include "search/LayoutSnapshot.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>

namespace QuorvikOutputTest {

using namespace Quorvik;
using QuorvikTest::TEnvironmentGuard;

inline std::unique_ptr<TProductSnapshot> MakeProduct(int Id, const char *Name, int Type, double L, double W, double H)
{
    auto product = std::make_unique<TProductSnapshot>();
    product->Id = Id;
    product->Name = QString::fromUtf8(Name);
    product->ProductType = Type;
    product->Quantity = 1;
    product->LengthMm = L;
    product->WidthMm = W;
    product->HeightMm = H;
    product->DiameterMm = Type == 1 ? L : 0;
    product->WeightGram = Type == 9 ? 750 : 250.5;
    product->AllowBottom = true;
    product->GridPacking = true;
    product->ImportanceWeight = 1;
    return product;
}

inline std::unique_ptr<TBoxResult> MakeResult(const char *Id, const char *Name, double L, double W, double H,
                                              double Criterion, double Cost, const QString &Snapshot)
{
    auto result = std::make_unique<TBoxResult>();
    result->Id = QString::fromUtf8(Id);
    result->StandardName = QString::fromUtf8(Name);
    result->BoxTypeCode = QStringLiteral("FEFCO 0201");
    result->LengthMm = L;
    result->WidthMm = W;
    result->HeightMm = H;
    result->BlankAreaM2 = 0.98765;
    result->Cost = Cost;
    result->IndividualCriterion = Criterion;
    result->GroupCriterion = Criterion;
    result->LayoutSnapshotJson = Snapshot;
    return result;
}

inline void FillReportSession(TQuorvikSession &Session)
{
    auto organization = std::make_unique<TOrganizationSnapshot>();
    organization->Id = 3;
    organization->Name = QStringLiteral("ООО \"Тара & Ко\" <Юг>");
    Session.SetOrganization(std::move(organization));
    Session.Products().push_back(MakeProduct(11, "Банка <мёд>", 1, 80, 0, 120));
    Session.Products().push_back(MakeProduct(12, "Флакон 0,5 л", 2, 60, 40, 150.5));
    Session.Products().push_back(MakeProduct(13, "Крупа", 9, 0, 0, 0));

    const QString grouping = QString::fromLatin1(LayoutMethodGrouping);
    Session.StandardResults().push_back(MakeResult("9142-7", "ГОСТ 9142 / № 7", 400, 300.5, 250, 0.123456, 2.345,
                                                   LayoutSnapshotText(grouping, QStringLiteral("11, 99, 12"))));
    Session.StandardResults().push_back(
        MakeResult(NoSuitableBoxId, "Нет подходящего ящика", 0, 0, 0, 0.5, 0,
                   LayoutSnapshotText(QString::fromLatin1(LayoutMethodUnmatched), QStringLiteral("13"))));
    Session.StandardResults().push_back(
        MakeResult("9142-8", "ГОСТ 9142 / № 8", 200, 200, 100, 0.25, 1, QStringLiteral("{\"method\":\"x\"}")));

    Session.SetSelectedStandardResult(Session.StandardResults().front()->Clone());
    auto improved =
        MakeResult("RANDOM-20261213101500", "Нестандартный ящик", 380.5, 280, 250, 0.1, 2.1,
                   LayoutSnapshotText(QString::fromLatin1(LayoutMethodRandomSearch), QStringLiteral("12, 99, 11")));
    improved->BoxTypeCode.clear();
    Session.SetImprovedResult(std::move(improved));
}

// Pallet figures counted with the warehouse's rules and the strength check for the products 11 and
// 12 of the first result: a 20 mm overhang each way, interlocked layers bonding 75 %, a 1 000 kg
// mass limit that cuts product 11 to 36 boxes, an order of 417 boxes of product 11, and a bottom
// box of product 11 that will not hold (margin 0.8) while product 12's holds (1.5).
inline TTransportFigures WarehouseFigures()
{
    TTransportFigures figures;
    figures.HasPallet = true;
    figures.BoxesPerLayer = 8;
    figures.Layers = 5;
    figures.BoxesPerPallet = 40;
    figures.AreaUsePercent = 90;
    figures.Pallet = QStringLiteral("1200 × 800");
    figures.MaxPalletHeightMm = 1800;
    figures.OverhangLengthMm = 20;
    figures.OverhangWidthMm = 20;
    figures.Stacking = EPalletStacking::Interlocked;
    figures.BondPercent = 75;
    figures.InterlockExists = true;
    figures.MaxPalletMassKg = 1000;
    figures.PalletTareKg = 25;
    figures.Strength = EStrengthCheck::Checked;
    TProductTransportItems heavy;
    heavy.ProductId = 11;
    heavy.ItemsPerPallet = 36 * 12;
    heavy.BoxGrossKg = 12.5;
    heavy.PalletGrossKg = 475;
    heavy.BoxesPerPallet = 36;
    heavy.LimitedByMass = true;
    heavy.BctN = 2093;
    heavy.PermittedLoadN = 1046.4;
    heavy.BottomLoadN = 1308.125;
    heavy.OrderBoxes = 417;
    heavy.FullPallets = 11;
    heavy.LastPalletBoxes = 21;
    TProductTransportItems light;
    light.ProductId = 12;
    light.ItemsPerPallet = 40 * 3;
    light.BoxGrossKg = 8;
    light.PalletGrossKg = 345;
    light.BctN = 2093;
    light.PermittedLoadN = 1046.4;
    light.BottomLoadN = 1046.4 / 1.5;
    figures.Products = {heavy, light};
    return figures;
}

inline QString GoldenPath(const char *Name)
{
    return QuorvikTest::SourceDir() + QStringLiteral("/tests/output/golden/") + QString::fromLatin1(Name);
}

// Compares Bytes with the golden file, or rewrites it when asked to.
inline void ExpectGolden(const char *Name, const QByteArray &Bytes)
{
    if (qEnvironmentVariableIntValue("QUORVIK_UPDATE_GOLDEN") == 1) {
        QuorvikTest::WriteAll(GoldenPath(Name), Bytes);
        return;
    }
    EXPECT_EQ(QString::fromUtf8(QuorvikTest::ReadAll(GoldenPath(Name))), QString::fromUtf8(Bytes)) << Name;
}

} // namespace QuorvikOutputTest
