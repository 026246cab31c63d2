#include "model/FileIO.h"
#include "model/Json.h"
#include "model/Models.h"
#include "model/ProjectIO.h"
#include "model/ProjectVersions.h"

#include "support/TestSupport.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

using namespace Quorvik;
using QuorvikTest::ReadAll;
using QuorvikTest::WithoutTimestamp;
using QuorvikTest::WriteAll;

namespace {

QByteArray Golden(const char *Name)
{
    return ReadAll(QuorvikTest::SourceDir() + QStringLiteral("/tests/model/golden/") + QLatin1String(Name));
}

void FillFullSession(TQuorvikSession &Session)
{
    auto organization = std::make_unique<TOrganizationSnapshot>();
    organization->Id = 7;
    organization->Name = QStringLiteral("ООО «Молочный край»");
    organization->Address = QStringLiteral("г. Вологда, ул. Заводская, 1");
    organization->Email = QStringLiteral("info@example.ru");
    organization->IsProducer = true;
    Session.SetOrganization(std::move(organization));

    auto product = std::make_unique<TProductSnapshot>();
    product->Id = 11;
    product->OrganizationId = 7;
    product->Code = QStringLiteral("B-1");
    product->Name = QStringLiteral("Банка \"Сгущёнка\" 380/г");
    product->ProductType = 1;
    product->Quantity = 1;
    product->LengthMm = 76.5;
    product->HeightMm = 110;
    product->DiameterMm = 76.5;
    product->WeightGram = 397;
    product->GapLengthMm = 0.5;
    product->AllowBottom = true;
    product->MaxItemsPerBox = 48;
    product->MaxBoxWeightKg = 20;
    product->Multiplicity = 6;
    product->ImportanceWeight = 1;
    product->HeightDeltaMm = 0.25;
    product->SourceSnapshotJson = QStringLiteral(R"({"raw":"\u0001"})");
    Session.Products().push_back(std::move(product));

    auto standard = std::make_unique<TStandardSnapshot>();
    standard->Id = QStringLiteral("16535-95");
    standard->Gost = QStringLiteral("ГОСТ 16535-95");
    standard->Name = QStringLiteral("Ящики для мороженого");
    standard->SizeCount = 7;
    Session.Standards().push_back(std::move(standard));

    auto boxType = std::make_unique<TBoxTypeSnapshot>();
    boxType->Id = QStringLiteral("0201");
    boxType->Code = QStringLiteral("0201");
    boxType->Name = QStringLiteral("Четырёхклапанный ящик");
    boxType->CoefficientsJson = QStringLiteral(R"({"Length":"2|2|0|3|35"})");
    Session.SetBoxType(std::move(boxType));

    Session.Cardboard().BoardGrade = QStringLiteral("Т-23");
    Session.Cardboard().WastePercent = 1.5;
    Session.StandardParameters().PalletId = QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84");

    auto result = std::make_unique<TBoxResult>();
    result->Id = QStringLiteral("16535-95-4");
    result->StandardId = QStringLiteral("16535-95");
    result->StandardName = QStringLiteral("ГОСТ 16535-95 / № 4");
    result->BoxTypeCode = QStringLiteral("0201");
    result->LengthMm = 380;
    result->WidthMm = 253;
    result->HeightMm = 190;
    result->ItemCount = 24;
    result->EffectiveVolumeDm3 = 18.2666;
    result->BlankAreaM2 = 0.723456789012345;
    result->Cost = 8.7;
    result->IndividualCriterion = 0.3625;
    result->GroupCriterion = 0.3625;
    result->LayoutSnapshotJson = QStringLiteral(R"({"method":"standard-grouping","productIds":[11]})");
    Session.SetSelectedStandardResult(result->Clone());
    Session.StandardResults().push_back(std::move(result));

    Session.RandomParameters().FixHeight = true;
    Session.RandomParameters().ContainerIdsJson = QString();
    Session.SetFinalResultKind(QStringLiteral("standard"));
    Session.SetOrderNumber(QStringLiteral("З-17"));
    Session.SetCurrentStep(wsImprovementChoice);
}

QString WriteProject(const QTemporaryDir &Dir, const char *Name, const QByteArray &Json)
{
    const QString path = Dir.filePath(QLatin1String(Name));
    WriteAll(path, QByteArray("\xEF\xBB\xBF") + Json);
    return path;
}

// A session with content of its own, to see that refused files leave it alone.
void FillMarker(TQuorvikSession &Session)
{
    auto organization = std::make_unique<TOrganizationSnapshot>();
    organization->Name = QStringLiteral("marker");
    Session.SetOrganization(std::move(organization));
    Session.SetFileName(QStringLiteral("before.quorvik.json"));
    Session.SetModified(true);
}

} // namespace

TEST(ProjectFile, EmptySessionIsWrittenAsTheGoldenFileAndReadsBackEqual)
{
    QTemporaryDir dir;
    TQuorvikSession session;
    session.SetModified(true);
    const QString path = dir.filePath(QStringLiteral("new/folder/empty.quorvik.json"));
    SaveProjectFile(session, path);
    EXPECT_EQ(session.FileName(), path);
    EXPECT_FALSE(session.Modified());

    const QByteArray bytes = ReadAll(path);
    EXPECT_TRUE(
        bytes.startsWith("\xEF\xBB\xBF{\"format\":\"Velinor.Quorvik.Project\",\"version\":1,\"savedAtLocal\":\""));
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"("savedAtLocal":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d")"))
                    .match(QString::fromLatin1(bytes))
                    .hasMatch());
    EXPECT_EQ(WithoutTimestamp(bytes), Golden("empty-session.quorvik.json"));

    TQuorvikSession loaded;
    LoadProjectFile(loaded, path);
    EXPECT_EQ(WithoutTimestamp(ProjectFileBytes(loaded)), WithoutTimestamp(bytes));
}

TEST(ProjectFile, FullSessionRoundTripsAndMatchesTheGoldenFile)
{
    QTemporaryDir dir;
    TQuorvikSession session;
    FillFullSession(session);
    const QString path = dir.filePath(QStringLiteral("full.quorvik.json"));
    SaveProjectFile(session, path);
    const QByteArray bytes = ReadAll(path);
    EXPECT_EQ(WithoutTimestamp(bytes), Golden("full-session.quorvik.json"));
    for (qsizetype i = 3; i < bytes.size(); ++i)
        ASSERT_LT(static_cast<unsigned char>(bytes[i]), 128u) << "the file is plain ASCII after the mark";
    EXPECT_FALSE(bytes.contains("\"phone\"")) << "an empty text leaves its key out";
    EXPECT_FALSE(bytes.contains("\"containerIds\":\"\""));

    TQuorvikSession loaded;
    LoadProjectFile(loaded, path);
    EXPECT_EQ(loaded.FileName(), path);
    EXPECT_FALSE(loaded.Modified());
    EXPECT_EQ(loaded.Products()[0]->Name, QStringLiteral("Банка \"Сгущёнка\" 380/г"));
    EXPECT_EQ(loaded.Organization()->Phone, QString());
    EXPECT_EQ(loaded.RandomParameters().ContainerIdsJson, QStringLiteral("[]"))
        << "an empty embedded list reads back as the empty array";
    EXPECT_EQ(loaded.CurrentStep(), wsImprovementChoice);
    // Everything else: writing the loaded session gives the same file.
    loaded.RandomParameters().ContainerIdsJson.clear();
    EXPECT_EQ(WithoutTimestamp(ProjectFileBytes(loaded)), WithoutTimestamp(bytes));

    // The selected result is an object of its own, not an element of the results list.
    ASSERT_NE(loaded.SelectedStandardResult(), nullptr);
    loaded.StandardResults().clear();
    EXPECT_EQ(loaded.SelectedStandardResult()->Id, QStringLiteral("16535-95-4"));
}

TEST(ProjectFile, RefusedFilesLeaveTheSessionUntouched)
{
    QTemporaryDir dir;
    const struct
    {
        QByteArray Json;
        const char *Message;
    } cases[] = {
        {"not json", "Файл не содержит объект проекта."},
        {"[1,2]", "Файл не содержит объект проекта."},
        {R"({"version":1,"session":{}})", "Файл имеет неизвестный формат."},
        {R"({"format":"velinor.quorvik.project","version":1,"session":{}})", "Файл имеет неизвестный формат."},
        {R"({"format":"Velinor.Quorvik.Project","version":2,"session":{}})", "Версия проекта 2 не поддерживается."},
        {R"({"format":"Velinor.Quorvik.Project","session":{}})", "Версия проекта 0 не поддерживается."},
        {R"({"format":"Velinor.Quorvik.Project","version":-1,"session":{}})", "Версия проекта -1 не поддерживается."},
        {R"({"format":"Velinor.Quorvik.Project","version":1})", "В проекте отсутствует состояние сеанса."},
        {R"({"format":"Velinor.Quorvik.Project","version":1,"session":[]})", "В проекте отсутствует состояние сеанса."},
        {R"({"format":"Velinor.Quorvik.Project","version":1.5,"session":{}})",
         "Не удалось открыть проект: \"1.5\" не является целым числом."},
    };
    for (const auto &c : cases) {
        TQuorvikSession session;
        FillMarker(session);
        const QString path = WriteProject(dir, "refused.quorvik.json", c.Json);
        try {
            LoadProjectFile(session, path);
            ADD_FAILURE() << "accepted: " << c.Json.constData();
        } catch (const EQuorvikProjectError &error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.Message)) << c.Json.constData();
        }
        ASSERT_NE(session.Organization(), nullptr) << c.Json.constData();
        EXPECT_EQ(session.Organization()->Name, QStringLiteral("marker"));
        EXPECT_EQ(session.FileName(), QStringLiteral("before.quorvik.json"));
        EXPECT_TRUE(session.Modified());
    }

    TQuorvikSession session;
    FillMarker(session);
    EXPECT_THROW(LoadProjectFile(session, dir.filePath(QStringLiteral("missing.quorvik.json"))), EQuorvikFileError);
    EXPECT_EQ(session.Organization()->Name, QStringLiteral("marker"));
}

TEST(ProjectFile, ValuesAreReadByTheKindTheFieldExpects)
{
    const QuorvikTest::TLocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
    QTemporaryDir dir;
    const QString path = WriteProject(
        dir, "values.quorvik.json",
        QByteArray(
            R"({"format":"Velinor.Quorvik.Project","version":1,"session":{)"
            R"("currentStep":12,"orderNumber":42,)"
            R"("products":[5,{"name":"A","allowBottom":"TRUE","allowEdge":1,"allowEnd":true,"quantity":"7",)"
            R"("lengthMm":"12,5","widthMm":"x","heightMm":null,"multiplicity":"2.5"},"text",{"name":"B","importanceWeight":0}],)"
            R"("cardboard":{"layerCount":5},"standardParameters":7,)"
            R"("boxType":null,"improvedResult":[],"selectedStandardResult":{"id":"S"}}})"));
    TQuorvikSession session;
    LoadProjectFile(session, path);

    EXPECT_EQ(session.CurrentStep(), wsOrganization);
    EXPECT_EQ(session.OrderNumber(), QStringLiteral("42")) << "a number read as text gives its literal";
    ASSERT_EQ(session.Products().size(), 2u) << "elements that are not objects are skipped";
    const TProductSnapshot &a = *session.Products()[0];
    EXPECT_TRUE(a.AllowBottom);
    EXPECT_FALSE(a.AllowEdge) << "a number is not a boolean";
    EXPECT_TRUE(a.AllowEnd);
    EXPECT_EQ(a.Quantity, 7);
    EXPECT_EQ(a.LengthMm, 12.5) << "a real in a string is read under the user's locale";
    EXPECT_EQ(a.WidthMm, 0);
    EXPECT_EQ(a.HeightMm, 0);
    EXPECT_EQ(a.Multiplicity, 0) << "a text that is no integer gives the default";
    EXPECT_EQ(a.ImportanceWeight, 1) << "a product without a weight counts once";
    EXPECT_EQ(session.Products()[1]->ImportanceWeight, 0);

    const TCardboardParameters &board = session.Cardboard();
    EXPECT_EQ(board.LayerCount, 5);
    EXPECT_EQ(board.PricePerSquareMeter, 0) << "a present cardboard object takes the reader's defaults";
    EXPECT_EQ(board.SheetFormatsJson, QStringLiteral("[]"));
    EXPECT_TRUE(board.FluteProfile.isEmpty());
    EXPECT_EQ(session.StandardParameters().AllowedCriterionDegradationPercent, 15.4)
        << "a parameters member that is no object keeps the values of the reset";
    EXPECT_EQ(session.RandomParameters().StartRadiusMm, 311);
    EXPECT_EQ(session.BoxType(), nullptr);
    EXPECT_EQ(session.ImprovedResult(), nullptr);
    ASSERT_NE(session.SelectedStandardResult(), nullptr);
    EXPECT_EQ(session.SelectedStandardResult()->Id, QStringLiteral("S"));
}

TEST(ProjectFile, AnErrorAfterTheResetKeepsWhatWasRead)
{
    QTemporaryDir dir;
    const QString path = WriteProject(
        dir, "broken.quorvik.json",
        QByteArray(R"({"format":"Velinor.Quorvik.Project","version":1,"session":{)"
                   R"("organization":{"name":"Org"},"products":[{"name":"A"},{"name":"B","quantity":2.5}]}})"));
    TQuorvikSession session;
    FillMarker(session);
    try {
        LoadProjectFile(session, path);
        FAIL() << "an integer holding 2.5 fails the load";
    } catch (const EQuorvikProjectError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Не удалось открыть проект: \"2.5\" не является целым числом."));
    }
    EXPECT_EQ(session.Organization()->Name, QStringLiteral("Org"));
    ASSERT_EQ(session.Products().size(), 1u) << "the product being read when the error came is not added";
    EXPECT_EQ(session.Products()[0]->Name, QStringLiteral("A"));
    EXPECT_TRUE(session.FileName().isEmpty());
}

TEST(ProjectFile, AFailedWriteKeepsThePreviousFileAndTheSessionState)
{
    QTemporaryDir dir;
    TQuorvikSession session;
    const QString path = dir.filePath(QStringLiteral("kept.quorvik.json"));
    SaveProjectFile(session, path);
    const QByteArray before = ReadAll(path);

    // A folder that cannot be created: its parent is a file.
    WriteAll(dir.filePath(QStringLiteral("plain-file")), "x");
    session.SetFileName(QStringLiteral("kept.quorvik.json"));
    session.SetModified(true);
    EXPECT_THROW(SaveProjectFile(session, dir.filePath(QStringLiteral("plain-file/sub/p.quorvik.json"))),
                 EQuorvikFileError);
    EXPECT_EQ(session.FileName(), QStringLiteral("kept.quorvik.json"));
    EXPECT_TRUE(session.Modified());

    // A target that cannot be replaced (it is a folder) leaves the file beside it intact.
    QDir(dir.path()).mkdir(QStringLiteral("taken.quorvik.json"));
    EXPECT_THROW(SaveProjectFile(session, dir.filePath(QStringLiteral("taken.quorvik.json"))), EQuorvikFileError);
    EXPECT_EQ(ReadAll(path), before);
}

TEST(ProjectFile, BestLayerPatternsAreOnForANewTaskAndOffWithoutTheKey)
{
    QTemporaryDir dir;
    TQuorvikSession session;
    EXPECT_FALSE(session.StandardParameters().BestLayerPatterns);
    session.StartNewTask();
    EXPECT_TRUE(session.StandardParameters().BestLayerPatterns);

    // Off: the file is the file of a project stored before the option, without the key (the
    // random search's plant sizes, the pallet mass limit and the strength check, which a new task
    // switches on too, are off as well).
    session.StandardParameters().BestLayerPatterns = false;
    session.RandomParameters().MaxSideFactor = 0;
    session.RandomParameters().BlankWithinSheetFormat = false;
    session.StandardParameters().MaxPalletMassKg = 0;
    session.RandomParameters().MaxPalletMassKg = 0;
    session.StandardParameters().CheckBoxStrength = false;
    session.RandomParameters().CheckBoxStrength = false;
    const QString offPath = dir.filePath(QStringLiteral("off.quorvik.json"));
    SaveProjectFile(session, offPath);
    const QByteArray offBytes = ReadAll(offPath);
    EXPECT_FALSE(offBytes.contains("bestLayerPatterns"));
    EXPECT_EQ(WithoutTimestamp(offBytes), Golden("empty-session.quorvik.json"));
    TQuorvikSession loaded;
    LoadProjectFile(loaded, offPath);
    EXPECT_FALSE(loaded.StandardParameters().BestLayerPatterns) << "a file without the key reads as off";

    // On: the key follows the other standard parameters and reads back.
    session.StandardParameters().BestLayerPatterns = true;
    const QString onPath = dir.filePath(QStringLiteral("on.quorvik.json"));
    SaveProjectFile(session, onPath);
    EXPECT_TRUE(ReadAll(onPath).contains(R"("containerIds":"[]","bestLayerPatterns":true},"standardResults")"));
    LoadProjectFile(loaded, onPath);
    EXPECT_TRUE(loaded.StandardParameters().BestLayerPatterns);

    // A file without standard parameters at all is off too.
    const QString bare =
        WriteProject(dir, "bare.quorvik.json", R"({"format":"Velinor.Quorvik.Project","version":1,"session":{}})");
    LoadProjectFile(loaded, bare);
    EXPECT_FALSE(loaded.StandardParameters().BestLayerPatterns);
}

TEST(ProjectFile, ThePlantSizesOfTheRandomSearchAreOnForANewTaskAndOffWithoutTheKeys)
{
    QTemporaryDir dir;
    TQuorvikSession session;
    EXPECT_EQ(session.RandomParameters().MaxSideFactor, 0);
    EXPECT_FALSE(session.RandomParameters().BlankWithinSheetFormat);
    session.StartNewTask();
    EXPECT_EQ(session.RandomParameters().MaxSideFactor, 1.5);
    EXPECT_TRUE(session.RandomParameters().BlankWithinSheetFormat);
    session.RandomParameters().MaxPalletMassKg = 0;      // its key would follow these, and those of
    session.RandomParameters().CheckBoxStrength = false; // the strength check

    // On: the keys follow the other random parameters and read back.
    const QString onPath = dir.filePath(QStringLiteral("on.quorvik.json"));
    SaveProjectFile(session, onPath);
    EXPECT_TRUE(ReadAll(onPath).contains(
        R"("containerIds":"[]","maxSideFactor":1.5,"blankWithinSheetFormat":true},"improvedResult")"));
    TQuorvikSession loaded;
    LoadProjectFile(loaded, onPath);
    EXPECT_EQ(loaded.RandomParameters().MaxSideFactor, 1.5);
    EXPECT_TRUE(loaded.RandomParameters().BlankWithinSheetFormat);

    // Each key is written on its own, when it differs from off.
    session.RandomParameters().BlankWithinSheetFormat = false;
    session.RandomParameters().MaxSideFactor = 2.25;
    SaveProjectFile(session, onPath);
    EXPECT_FALSE(ReadAll(onPath).contains("blankWithinSheetFormat"));
    LoadProjectFile(loaded, onPath);
    EXPECT_EQ(loaded.RandomParameters().MaxSideFactor, 2.25);
    EXPECT_FALSE(loaded.RandomParameters().BlankWithinSheetFormat);

    // A file without the keys reads as off, even into a session of a new task, and is written back
    // byte for byte.
    const QString offPath = dir.filePath(QStringLiteral("off.quorvik.json"));
    const QByteArray stored = Golden("empty-session.quorvik.json");
    WriteAll(offPath, stored);
    ASSERT_FALSE(stored.contains("maxSideFactor"));
    loaded.StartNewTask();
    LoadProjectFile(loaded, offPath);
    EXPECT_EQ(loaded.RandomParameters().MaxSideFactor, 0);
    EXPECT_FALSE(loaded.RandomParameters().BlankWithinSheetFormat);
    SaveProjectFile(loaded, offPath);
    EXPECT_EQ(WithoutTimestamp(ReadAll(offPath)), WithoutTimestamp(stored));

    // A file without random parameters at all is off too.
    const QString bare =
        WriteProject(dir, "bare.quorvik.json", R"({"format":"Velinor.Quorvik.Project","version":1,"session":{}})");
    loaded.StartNewTask();
    LoadProjectFile(loaded, bare);
    EXPECT_EQ(loaded.RandomParameters().MaxSideFactor, 0);
    EXPECT_FALSE(loaded.RandomParameters().BlankWithinSheetFormat);
}

TEST(ProjectFile, AStoredProjectWithoutPalletOrContainerLoadingIsWrittenBackByteForByte)
{
    QTemporaryDir dir;
    const QByteArray stored = ReadAll(QuorvikTest::SourceDir() + QStringLiteral("/examples/demo.quorvik.json"));
    const QString path = WriteProject(dir, "demo.quorvik.json", stored.mid(3));
    TQuorvikSession session;
    LoadProjectFile(session, path);
    ASSERT_FALSE(session.StandardParameters().OptimizePallet || session.StandardParameters().OptimizeContainer);
    EXPECT_EQ(WithoutTimestamp(ProjectFileBytes(session)), WithoutTimestamp(stored));
}

TEST(ProjectFile, ShippingCostsAndTransportFiguresFollowTheOtherKeysAndReadBack)
{
    QTemporaryDir dir;
    TQuorvikSession session;
    FillFullSession(session);
    TStandardOptimizationParameters &standard = session.StandardParameters();
    standard.OptimizePallet = true;
    standard.PalletShippingCost = 1250.5;
    session.RandomParameters().OptimizeContainer = true;
    session.RandomParameters().ContainerShippingCost = 90000;

    TTransportFigures figures;
    figures.HasPallet = true;
    figures.BoxesPerLayer = 8;
    figures.Layers = 6;
    figures.BoxesPerPallet = 48;
    figures.AreaUsePercent = 97.5;
    figures.VolumeUsePercent = 88.25;
    figures.Pallet = QStringLiteral("1200 × 800");
    figures.MaxPalletHeightMm = 1800;
    figures.HasContainer = true;
    figures.Container = QStringLiteral("№4: 5850 × 2300 × 2200 мм");
    figures.PalletsPerContainer = 11;
    figures.BoxesPerContainer = 528;
    figures.Products = {{11, 1152, 12672}, {12, 480, 5280}};
    session.StandardResults()[0]->Transport = figures;
    auto improved = session.StandardResults()[0]->Clone();
    improved->Transport = TTransportFigures();
    improved->Transport.HasContainer = true;
    improved->Transport.Container = QStringLiteral("2400 × 1600 × 2000");
    improved->Transport.BoxesPerContainer = 224;
    improved->Transport.Products = {{11, 0, 3000}};
    session.SetImprovedResult(std::move(improved));

    const QString path = dir.filePath(QStringLiteral("transport.quorvik.json"));
    SaveProjectFile(session, path);
    const QString text = QString::fromLatin1(ReadAll(path));
    EXPECT_TRUE(text.contains(QStringLiteral(R"("containerIds":"[]","palletShippingCost":1250.5})")))
        << "after the other standard parameters; the container cost of an unused loading is left out";
    EXPECT_TRUE(text.contains(QStringLiteral(R"("optimizeContainer":true,"containerShippingCost":90000})")));
    EXPECT_TRUE(text.contains(QStringLiteral(R"("layoutSnapshot":)")));
    EXPECT_LT(text.indexOf(QStringLiteral(R"("layoutSnapshot":)")), text.indexOf(QStringLiteral(R"("palletLoad":{)")));
    EXPECT_TRUE(
        text.contains(QStringLiteral(R"("palletLoad":{"boxesPerLayer":8,"layers":6,"boxesPerPallet":48,)"
                                     R"("areaUsePercent":97.5,"volumeUsePercent":88.25,"pallet":"1200 \u00D7 800",)"
                                     R"("maxPalletHeightMm":1800,"products":)"
                                     R"([{"productId":11,"itemsPerPallet":1152},)"
                                     R"({"productId":12,"itemsPerPallet":480}]})")));

    TQuorvikSession loaded;
    LoadProjectFile(loaded, path);
    EXPECT_EQ(loaded.StandardParameters().PalletShippingCost, 1250.5);
    EXPECT_EQ(loaded.StandardParameters().ContainerShippingCost, 0);
    EXPECT_EQ(loaded.RandomParameters().ContainerShippingCost, 90000);
    EXPECT_EQ(loaded.StandardResults()[0]->Transport, figures);
    EXPECT_EQ(loaded.SelectedStandardResult()->Transport, TTransportFigures()) << "a result without figures";
    ASSERT_NE(loaded.ImprovedResult(), nullptr);
    EXPECT_EQ(loaded.ImprovedResult()->Transport, session.ImprovedResult()->Transport);
    loaded.RandomParameters().ContainerIdsJson.clear(); // read back as "[]", written as it was
    EXPECT_EQ(WithoutTimestamp(ProjectFileBytes(loaded)), WithoutTimestamp(ReadAll(path)));
}

namespace {

// The pallet and container loading options of a parameter record as one comparable value.
auto LoadingOptions(const TTransportSettings &Settings)
{
    return std::make_tuple(Settings.OptimizePallet, Settings.PalletId, Settings.MaxPalletHeightMm,
                           Settings.OptimizeContainer, Settings.ContainerIdsJson, Settings.PalletShippingCost,
                           Settings.ContainerShippingCost);
}

// The members of a parameter object from "optimizePallet" on.
TJsonValue LoadingMembers(const TJsonValue &Session, const char *Record)
{
    TJsonValue tail = TJsonValue::Object();
    const TJsonValue *parameters = Session.Find(QLatin1String(Record));
    if (!parameters)
        return tail;
    bool loading = false;
    for (const TJsonValue::TMember &member : parameters->Members()) {
        loading = loading || member.first == QLatin1String("optimizePallet");
        if (loading)
            tail.Add(member.first, member.second);
    }
    return tail;
}

QStringList Keys(const TJsonValue &Object)
{
    QStringList keys;
    for (const TJsonValue::TMember &member : Object.Members())
        keys.append(member.first);
    return keys;
}

} // namespace

// The warehouse's figures of a pallet load follow its other keys, each only when in use, and read
// back; the order and the masses of each product follow its items.
TEST(ProjectFile, WarehouseFiguresFollowThePalletKeysAndReadBack)
{
    QTemporaryDir dir;
    TQuorvikSession session;
    FillFullSession(session);
    TTransportFigures figures;
    figures.HasPallet = true;
    figures.BoxesPerLayer = 12;
    figures.Layers = 8;
    figures.BoxesPerPallet = 96;
    figures.Pallet = QStringLiteral("1200 × 800");
    figures.MaxPalletHeightMm = 1800;
    figures.OverhangLengthMm = 20;
    figures.OverhangWidthMm = -5;
    figures.Stacking = EPalletStacking::Interlocked;
    figures.BondPercent = 87.5;
    figures.InterlockExists = true;
    figures.MaxPalletMassKg = 500;
    figures.PartialTopLayer = true;
    figures.PalletTareKg = 25;
    figures.HasContainer = true;
    figures.Container = QStringLiteral("№12: 5867 × 2330 × 2350 мм");
    figures.PalletsPerContainer = 22;
    figures.BoxesPerContainer = 902;
    figures.Tiers = 2;
    TProductTransportItems heavy{11, 984, 21648};
    heavy.BoxGrossKg = 12.25;
    heavy.PalletGrossKg = 527.25;
    heavy.BoxesPerPallet = 41;
    heavy.LimitedByMass = true;
    heavy.TopLayerBoxes = 5;
    heavy.OrderBoxes = 417;
    heavy.FullPallets = 10;
    heavy.LastPalletBoxes = 7;
    heavy.Containers = 1;
    TProductTransportItems light{12, 960, 21120}; // no mass, no order
    figures.Products = {heavy, light};
    session.StandardResults()[0]->Transport = figures;

    const QString path = dir.filePath(QStringLiteral("warehouse.quorvik.json"));
    SaveProjectFile(session, path);
    const QString text = QString::fromUtf8(ReadAll(path));
    EXPECT_TRUE(text.contains(QStringLiteral(
        R"({"productId":11,"itemsPerPallet":984,"boxGrossKg":12.25,"palletGrossKg":527.25,"boxesPerPallet":41,)"
        R"("limitedBy":"mass","topLayerBoxes":5,"orderBoxes":417,"fullPallets":10,"lastPalletBoxes":7},)"
        R"({"productId":12,"itemsPerPallet":960}],"overhangLengthMm":20,"overhangWidthMm":-5,)"
        R"("stacking":"interlocked","bondPercent":87.5,"interlock":true,"maxPalletMassKg":500,)"
        R"("partialTopLayer":true,"palletTareKg":25})")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(R"({"productId":11,"itemsPerContainer":21648,"containers":1},)"
                                             R"({"productId":12,"itemsPerContainer":21120}],"tiers":2})")))
        << text.toStdString();

    TQuorvikSession loaded;
    LoadProjectFile(loaded, path);
    EXPECT_EQ(loaded.StandardResults()[0]->Transport, figures);
    loaded.RandomParameters().ContainerIdsJson.clear(); // read back as "[]", written as it was
    EXPECT_EQ(WithoutTimestamp(ProjectFileBytes(loaded)), WithoutTimestamp(ReadAll(path)));
}

TEST(ProjectFile, BothParameterRecordsStoreTheirLoadingOptionsUnderTheSameKeysAndReadThemBack)
{
    struct TCase
    {
        const char *Name;
        TTransportSettings Settings;
        QStringList Keys; // of the loading options, in the order written
    };
    TTransportSettings chosen;
    chosen.OptimizePallet = true;
    chosen.PalletId = QStringLiteral("1200 × 800 × 144");
    chosen.MaxPalletHeightMm = 1650.5;
    chosen.OptimizeContainer = true;
    chosen.ContainerIdsJson = QStringLiteral(R"(["№4","2400 × 1600 × 2000"])");
    chosen.PalletShippingCost = 1250.5;
    chosen.ContainerShippingCost = 90000;
    TTransportSettings newTask;
    ResetTransportSettings(newTask);
    const TCase cases[] = {
        {"every option set",
         chosen,
         {"optimizePallet", "palletId", "maxPalletHeightMm", "optimizeContainer", "containerIds", "palletShippingCost",
          "containerShippingCost"}},
        {"a new task", newTask, {"optimizePallet", "maxPalletHeightMm", "optimizeContainer", "containerIds"}},
    };

    QTemporaryDir dir;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TQuorvikSession session;
        static_cast<TTransportSettings &>(session.StandardParameters()) = c.Settings;
        static_cast<TTransportSettings &>(session.RandomParameters()) = c.Settings;

        const TJsonValue json = ProjectSessionJson(session);
        const TJsonValue standard = LoadingMembers(json, "standardParameters");
        EXPECT_EQ(Keys(standard), c.Keys);
        EXPECT_EQ(WriteJson(standard), WriteJson(LoadingMembers(json, "randomParameters")));

        const QString path = dir.filePath(QStringLiteral("loading.quorvik.json"));
        SaveProjectFile(session, path);
        TQuorvikSession loaded;
        LoadProjectFile(loaded, path);
        EXPECT_EQ(LoadingOptions(loaded.StandardParameters()), LoadingOptions(c.Settings));
        EXPECT_EQ(LoadingOptions(loaded.RandomParameters()), LoadingOptions(c.Settings));
    }

    // A file without the keys gives both records the options of a new task.
    const QString bare = WriteProject(
        dir, "bare.quorvik.json",
        R"({"format":"Velinor.Quorvik.Project","version":1,"session":{"standardParameters":{},"randomParameters":{}}})");
    TQuorvikSession loaded;
    loaded.StandardParameters().MaxPalletHeightMm = 900;
    loaded.RandomParameters().PalletShippingCost = 5;
    LoadProjectFile(loaded, bare);
    EXPECT_EQ(LoadingOptions(loaded.StandardParameters()), LoadingOptions(newTask));
    EXPECT_EQ(LoadingOptions(loaded.RandomParameters()), LoadingOptions(newTask));
    EXPECT_EQ(newTask.MaxPalletHeightMm, 1800);
    EXPECT_EQ(newTask.ContainerIdsJson, QStringLiteral("[]"));
}

// A file of an older version is rewritten step by step into the current one before it is read; a
// version outside the known history is refused with the file untouched.
TEST(ProjectFile, OlderVersionsAreMigratedStepByStep)
{
    TProjectMigrations history;
    history.OldestVersion = 1;
    // Version 1 → 2 renames a key; version 2 → 3 renumbers the stored step.
    history.Steps.push_back([](TJsonValue &Root) {
        TJsonValue renamed = TJsonValue::Object();
        for (const auto &[key, value] : Root.Members())
            renamed.Add(key == QLatin1String("oldKey") ? QStringLiteral("newKey") : key, value);
        Root = renamed;
    });
    history.Steps.push_back([](TJsonValue &Root) {
        TJsonValue *step = Root.Find(QStringLiteral("step"));
        *step = TJsonValue::Integer(static_cast<qint64>(step->AsDouble()) + 1);
    });

    struct TCase
    {
        int Version;
        bool Read;
        const char *Expected;
    };
    const TCase cases[] = {
        {1, true, R"({"newKey":1,"step":4})"},  {2, true, R"({"oldKey":1,"step":4})"},
        {3, true, R"({"oldKey":1,"step":3})"},  {0, false, R"({"oldKey":1,"step":3})"},
        {4, false, R"({"oldKey":1,"step":3})"},
    };
    for (const TCase &c : cases) {
        TJsonValue root;
        ASSERT_TRUE(ParseJson(QByteArray(R"({"oldKey":1,"step":3})"), root));
        EXPECT_EQ(MigrateProjectRoot(root, c.Version, history), c.Read) << c.Version;
        EXPECT_EQ(WriteJson(root), QByteArray(c.Expected)) << c.Version;
    }

    // The program's own history reads exactly the current version.
    TJsonValue root = TJsonValue::Object();
    EXPECT_TRUE(MigrateProjectRoot(root, CurrentProjectVersion, ProjectMigrations()));
    EXPECT_FALSE(MigrateProjectRoot(root, CurrentProjectVersion + 1, ProjectMigrations()));
}

TEST(ProjectFile, WhatTheResultsWereFoundWithIsWrittenBesideThemOnly)
{
    TQuorvikSession session;
    FillFullSession(session);
    session.SetImprovedResult(session.StandardResults()[0]->Clone());
    const TSearchInputs standard = {{QStringLiteral("products"), QStringLiteral("0123456789abcdef")},
                                    {QStringLiteral("cardboard"), QStringLiteral("fedcba9876543210")}};
    const TSearchInputs improved = {{QStringLiteral("transport"), QStringLiteral("00000000ffffffff")}};
    session.StandardResultsInputs() = standard;
    session.ImprovedResultInputs() = improved;

    // Each object follows its results and reads back in its order.
    const QString text = QString::fromLatin1(ProjectFileBytes(session));
    EXPECT_TRUE(text.contains(QStringLiteral(R"(}],"standardResultsInputs":{"products":"0123456789abcdef",)"
                                             R"("cardboard":"fedcba9876543210"},"selectedStandardResult":)")));
    EXPECT_TRUE(text.contains(QStringLiteral(R"("improvedResultInputs":{"transport":"00000000ffffffff"})")));
    QTemporaryDir dir;
    const QString path = WriteProject(dir, "inputs.quorvik.json", ProjectFileBytes(session).mid(3));
    TQuorvikSession loaded;
    LoadProjectFile(loaded, path);
    EXPECT_EQ(loaded.StandardResultsInputs(), standard);
    EXPECT_EQ(loaded.ImprovedResultInputs(), improved);

    // Without results the inputs are not written, and a project without them stays as it was.
    session.SetImprovedResult(nullptr);
    session.StandardResults().clear();
    TQuorvikSession emptied;
    FillFullSession(emptied);
    emptied.StandardResults().clear();
    EXPECT_EQ(WithoutTimestamp(ProjectFileBytes(session)), WithoutTimestamp(ProjectFileBytes(emptied)));
    // A reset task has none.
    session.Reset();
    EXPECT_TRUE(session.StandardResultsInputs().empty());
    EXPECT_TRUE(session.ImprovedResultInputs().empty());
}
