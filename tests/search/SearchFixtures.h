#pragma once
// Small sessions and size catalogues for the search tests. Products are bottles packed as a plain
// grid (items = whole multiples of their sides) or bulk goods (one "item" per box), so their
// counts can be checked by hand. The board is the session's default (price 12, no return value,
// 1 % reject, 1345 mm web) and the box type has no formulas: the regular slotted box blank.

#include "model/Models.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

namespace QuorvikTest {

struct TCatalogSize
{
    const char *Number;
    double Length;
    double Width;
    double Height;
};

inline std::unique_ptr<Quorvik::TProductSnapshot> MakeBottle(int Id, double L, double W, double H)
{
    auto product = std::make_unique<Quorvik::TProductSnapshot>();
    product->Id = Id;
    product->Name = QStringLiteral("Флакон %1").arg(Id);
    product->ProductType = 2;
    product->Quantity = 1;
    product->LengthMm = L;
    product->WidthMm = W;
    product->HeightMm = H;
    product->AllowBottom = true;
    product->GridPacking = true;
    product->ImportanceWeight = 1;
    return product;
}

inline std::unique_ptr<Quorvik::TProductSnapshot> MakeBulk(int Id)
{
    auto product = std::make_unique<Quorvik::TProductSnapshot>();
    product->Id = Id;
    product->Name = QStringLiteral("Россыпь %1").arg(Id);
    product->ProductType = 9;
    product->WeightGram = 800;
    product->ImportanceWeight = 1;
    return product;
}

inline void SelectStandard(Quorvik::TQuorvikSession &Session, const QString &Code)
{
    auto standard = std::make_unique<Quorvik::TStandardSnapshot>();
    standard->Id = QStringLiteral("gost-") + Code;
    standard->Gost = QStringLiteral("ГОСТ ") + Code;
    Session.Standards().push_back(std::move(standard));
}

inline void SelectSlottedBox(Quorvik::TQuorvikSession &Session)
{
    auto boxType = std::make_unique<Quorvik::TBoxTypeSnapshot>();
    boxType->Id = QStringLiteral("0201");
    boxType->Code = QStringLiteral("0201");
    boxType->Name = QStringLiteral("Ящик четырёхклапанный");
    Session.SetBoxType(std::move(boxType));
}

// The catalogue in its one-member-per-line form, one standard.
inline QString CatalogText(const QString &Code, const std::vector<TCatalogSize> &Sizes)
{
    QStringList lines{QStringLiteral("{"), QStringLiteral("  \"standards\": ["), QStringLiteral("    {"),
                      QStringLiteral("      \"code\": \"%1\",").arg(Code), QStringLiteral("      \"boxes\": [")};
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        const TCatalogSize &size = Sizes[i];
        lines << QStringLiteral("        {")
              << QStringLiteral("          \"number\": \"%1\",").arg(QLatin1String(size.Number))
              << QStringLiteral("          \"length\": %1,").arg(size.Length)
              << QStringLiteral("          \"width\": %1,").arg(size.Width)
              << QStringLiteral("          \"height\": %1").arg(size.Height)
              << (i + 1 < Sizes.size() ? QStringLiteral("        },") : QStringLiteral("        }"));
    }
    lines << QStringLiteral("      ]") << QStringLiteral("    }") << QStringLiteral("  ]") << QStringLiteral("}");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

inline void WriteCatalog(const QString &Path, const QString &Code, const std::vector<TCatalogSize> &Sizes)
{
    QFile file(Path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + Path.toStdString());
    file.write(CatalogText(Code, Sizes).toUtf8());
}

} // namespace QuorvikTest
