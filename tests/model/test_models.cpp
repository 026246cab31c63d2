#include "model/Models.h"

#include "support/TestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace Quorvik;

TEST(Session, ResetGivesTheEmptyTaskWithItsDefaults)
{
    TQuorvikSession session;
    session.SetOrganization(std::make_unique<TOrganizationSnapshot>());
    session.SetBoxType(std::make_unique<TBoxTypeSnapshot>());
    session.SetSelectedStandardResult(std::make_unique<TBoxResult>());
    session.SetImprovedResult(std::make_unique<TBoxResult>());
    session.Products().push_back(std::make_unique<TProductSnapshot>());
    session.Standards().push_back(std::make_unique<TStandardSnapshot>());
    session.StandardResults().push_back(std::make_unique<TBoxResult>());
    session.SetCurrentStep(wsFinalResult);
    session.SetFileName(QStringLiteral("a.quorvik.json"));
    session.SetOrderNumber(QStringLiteral("17"));
    session.SetFinalResultKind(QStringLiteral("standard"));
    TCardboardParameters *board = &session.Cardboard();
    board->PricePerSquareMeter = 99;
    session.StandardParameters().AllowedCriterionDegradationPercent = 1;
    session.RandomParameters().StartRadiusMm = 5;

    session.Reset();

    EXPECT_EQ(session.Organization(), nullptr);
    EXPECT_EQ(session.BoxType(), nullptr);
    EXPECT_EQ(session.SelectedStandardResult(), nullptr);
    EXPECT_EQ(session.ImprovedResult(), nullptr);
    EXPECT_TRUE(session.Products().empty());
    EXPECT_TRUE(session.Standards().empty());
    EXPECT_TRUE(session.StandardResults().empty());
    EXPECT_EQ(session.CurrentStep(), wsOrganization);
    EXPECT_TRUE(session.FileName().isEmpty());
    EXPECT_TRUE(session.OrderNumber().isEmpty());
    EXPECT_TRUE(session.FinalResultKind().isEmpty());
    EXPECT_FALSE(session.Modified());
    EXPECT_EQ(&session.Cardboard(), board) << "the parameter objects stay the same objects";

    const TStandardOptimizationParameters &s = session.StandardParameters();
    EXPECT_EQ(s.MaxBoxVariants, 45);
    EXPECT_EQ(s.AllowedCriterionDegradationPercent, 15.4);
    EXPECT_EQ(s.GroupingVariantCount, 2);
    EXPECT_FALSE(s.IntermediatePacking || s.OptimizePallet || s.OptimizeContainer);
    EXPECT_TRUE(s.PalletId.isEmpty());
    EXPECT_EQ(s.MaxPalletHeightMm, 1800);
    EXPECT_EQ(s.ContainerIdsJson, QStringLiteral("[]"));

    const TRandomSearchParameters &r = session.RandomParameters();
    EXPECT_EQ(r.StartRadiusMm, 311);
    EXPECT_EQ(r.FinishRadiusMm, 1);
    EXPECT_EQ(r.SearchPointCount, 500);
    EXPECT_EQ(r.LengthWidthRatio, 0);
    EXPECT_FALSE(r.FixHeight || r.IntermediatePacking || r.OptimizePallet || r.OptimizeContainer);
    EXPECT_EQ(r.MaxPalletHeightMm, 1800);
    EXPECT_EQ(r.ContainerIdsJson, QStringLiteral("[]"));

    const TCardboardParameters &c = session.Cardboard();
    EXPECT_EQ(c.PricePerSquareMeter, 12);
    EXPECT_EQ(c.ReturnPricePerSquareMeter, 0);
    EXPECT_EQ(c.ThicknessMm, 3);
    EXPECT_EQ(c.CorrugatorWidthMm, 1345);
    EXPECT_EQ(c.WastePercent, 1);
    EXPECT_EQ(c.LayerCount, 3);
    EXPECT_EQ(c.FluteProfile, QStringLiteral("B"));
    EXPECT_TRUE(c.BoardGrade.isEmpty());
    EXPECT_EQ(c.SheetFormatsJson, QStringLiteral("[1700,1400]"));
    EXPECT_FALSE(c.AutoSelectSheetFormat);
}

TEST(Session, SettersOwnTheNewObjectAndMarkTheTask)
{
    TQuorvikSession session;
    auto organization = std::make_unique<TOrganizationSnapshot>();
    TOrganizationSnapshot *held = organization.get();
    session.SetOrganization(std::move(organization));
    EXPECT_TRUE(session.Modified());

    // Handing back the object already held keeps it alive and changes nothing.
    session.SetModified(false);
    session.SetOrganization(std::unique_ptr<TOrganizationSnapshot>(held));
    EXPECT_EQ(session.Organization(), held);
    EXPECT_FALSE(session.Modified());
    held->Name = QStringLiteral("still alive"); // a freed object would trip the sanitizer here

    // Null frees the previous result and marks the task; null again is the object already held.
    session.SetSelectedStandardResult(std::make_unique<TBoxResult>());
    session.SetModified(false);
    session.SetSelectedStandardResult(nullptr);
    EXPECT_EQ(session.SelectedStandardResult(), nullptr);
    EXPECT_TRUE(session.Modified());
    session.SetModified(false);
    session.SetSelectedStandardResult(nullptr);
    EXPECT_FALSE(session.Modified());
}

TEST(Records, CloneGivesAnEqualIndependentObject)
{
    TBoxResult source;
    source.Id = QStringLiteral("ГОСТ-1");
    source.LengthMm = 380;
    source.ItemCount = 24;
    source.LayoutSnapshotJson = QStringLiteral(R"({"method":"a"})");
    auto copy = source.Clone();
    EXPECT_EQ(copy->Id, source.Id);
    EXPECT_EQ(copy->LengthMm, 380);
    EXPECT_EQ(copy->ItemCount, 24);
    copy->LayoutSnapshotJson = QStringLiteral("{}");
    EXPECT_EQ(source.LayoutSnapshotJson, QStringLiteral(R"({"method":"a"})"));
    copy->Assign(nullptr);
    EXPECT_EQ(copy->Id, source.Id) << "a null source leaves the result unchanged";

    TProductSnapshot product;
    product.Name = QStringLiteral("Банка");
    product.ImportanceWeight = 2.5;
    product.DeformationPreservesArea = true;
    auto productCopy = product.Clone();
    EXPECT_EQ(productCopy->Name, product.Name);
    EXPECT_EQ(productCopy->ImportanceWeight, 2.5);
    EXPECT_TRUE(productCopy->DeformationPreservesArea);
}

TEST(Lookups, ProductTypeNames)
{
    const struct
    {
        int Type;
        const char *Name;
    } cases[] = {
        {1, "банка"},     {2, "флакон"},       {3, "эллипс"},     {4, "туба"},    {5, "резерв"},
        {6, "линза"},     {7, "шестигранник"}, {8, "колбаса"},    {9, "россыпь"}, {10, "ведро"},
        {0, "не указан"}, {11, "не указан"},   {-1, "не указан"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProductTypeName(c.Type), QString::fromUtf8(c.Name)) << c.Type;
}

TEST(Lookups, DimensionTextByType)
{
    const QuorvikTest::TLocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
    auto product = [](int type, double l, double w, double h, double d = 0, double insert = 0) {
        TProductSnapshot p;
        p.ProductType = type;
        p.LengthMm = l;
        p.WidthMm = w;
        p.HeightMm = h;
        p.DiameterMm = d;
        p.InsertHeightMm = insert;
        return p;
    };
    const struct
    {
        TProductSnapshot Product;
        const char *Text;
    } cases[] = {
        {product(1, 80, 0, 120), "Ø80 × 120"},
        {product(1, 80, 0, 120, 82), "Ø82 × 120"},
        {product(4, 30, 0, 150.5), "Ø30 × 150,5"},
        {product(8, 45, 0, 300), "Ø45 × 300"},
        {product(7, 25, 0, 60), "25 × 60"},
        {product(6, 120, 60, 30, 0, 20), "120 × 60/20 × 30"},
        {product(10, 200, 160, 220), "Ø200/Ø160 × 220"},
        {product(2, 60, 40, 150), "60 × 40 × 150"},
        {product(9, 1, 2, 3, 4), ""},
        {product(0, 12.5, 2, 3), "12,5 × 2 × 3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProductDimensionText(&c.Product), QString::fromUtf8(c.Text)) << c.Text;
    EXPECT_EQ(ProductDimensionText(nullptr), QString());
}

TEST(Lookups, WizardStepTexts)
{
    EXPECT_EQ(WizardStepTitle(wsOrganization), QStringLiteral("Организация"));
    EXPECT_EQ(WizardStepTitle(wsRandomParameters), QStringLiteral("Параметры случайного поиска"));
    EXPECT_EQ(WizardStepDescription(wsFinalResult),
              QStringLiteral("Сравните стандартный и улучшенный варианты и сохраните результат."));
    for (int step = 0; step < WizardStepCount; ++step) {
        EXPECT_FALSE(WizardStepTitle(static_cast<TQuorvikWizardStep>(step)).isEmpty());
        EXPECT_FALSE(WizardStepDescription(static_cast<TQuorvikWizardStep>(step)).isEmpty());
    }
}
