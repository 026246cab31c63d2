// The hand-off to the sibling programs: the selected-box files (golden), the tech-card members, the
// candidate paths of the programs and the pallet-loading program's settings check, and the start.

#include "OutputFixtures.h"
#include "model/Json.h"
#include "output/HandOff.h"
#include "output/TechCardExport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

using namespace QuorvikOutputTest;

class HandOffTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FRoot.isValid());
        // Sizes go to other programs with ".", whatever the user's locale.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        FEnvironment.Set("LOCALAPPDATA", Path("local"));
        for (const char *name :
             {"ProgramW6432", "PROGRAMFILES", "PROGRAMFILES(X86)", "QUORVIK_LOAD_CALCULATOR", "QUORVIK_ORDER_COST",
              "QUORVIK_ORDER_COST_LOCAL", "QUORVIK_TECH_CARD", "QUORVIK_PALLET_LOADING",
              "QUORVIK_PALLET_LOADING_SETTINGS", "QUORVIK_PALLET_LOADING_NAME"})
            FEnvironment.Set(name, QString());
        FillReportSession(FSession);
        auto boxType = std::make_unique<TBoxTypeSnapshot>();
        boxType->Id = QStringLiteral("0201");
        boxType->Code = QStringLiteral("FEFCO 0201");
        boxType->Classification = QStringLiteral("Ящики с клапанами · ящик");
        FSession.SetBoxType(std::move(boxType));
        FSession.Cardboard().FluteProfile = QStringLiteral("B\"C");
        FSession.Cardboard().BoardGrade = QStringLiteral("Т-23");
        FSession.Cardboard().PricePerSquareMeter = 12.5;
        FSession.StandardParameters().PalletId = QStringLiteral("1200 × 800 (EUR)");
        FSession.StandardParameters().MaxPalletHeightMm = 1800;
        FSession.SetOrderNumber(QStringLiteral(" 17 "));
    }
    void TearDown() override { QLocale::setDefault(FPreviousLocale); }

    QString Path(const char *Relative) const { return FRoot.filePath(QString::fromUtf8(Relative)); }
    void Touch(const char *Relative, const QByteArray &Bytes = "x") const
    {
        QDir().mkpath(QFileInfo(Path(Relative)).absolutePath());
        QuorvikTest::WriteAll(Path(Relative), Bytes);
    }
    const TBoxResult &Improved() const { return *FSession.ImprovedResult(); }

    QTemporaryDir FRoot;
    TEnvironmentGuard FEnvironment;
    QLocale FPreviousLocale;
    TQuorvikSession FSession;
};

TEST_F(HandOffTest, SelectedBoxFilesMatchGolden)
{
    const char *names[] = {"selected-box-0.json", "selected-box-1.json", "selected-box-2.json"};
    for (int kind = spLoadCalculator; kind <= spTechCard; ++kind) {
        const QString path = SelectedBoxFilePath(Path("data"), kind);
        EXPECT_EQ(path, Path("data") + QStringLiteral("/integrations/") + QString::fromLatin1(names[kind]));
        WriteSelectedBoxFile(path, SelectedBoxJson(kind, FSession, Improved(), QStringLiteral("инженер")));
        ExpectGolden(names[kind], QuorvikTest::ReadAll(path));
    }
    const QString pallet = Path("local/Velinor/Quorvik/selected-box.json");
    EXPECT_EQ(PalletLoadingFilePath(), pallet);
    WritePalletLoadingFile(pallet, PalletLoadingJson(FSession, Improved()));
    ExpectGolden("selected-box.json", QuorvikTest::ReadAll(pallet));
    EXPECT_TRUE(QuorvikTest::ReadAll(pallet).startsWith("\xEF\xBB\xBF{\"source\""));
}

TEST_F(HandOffTest, FilesWithoutBoxTypeOrPallet)
{
    FSession.SetBoxType(nullptr);
    FSession.StandardParameters().PalletId = QStringLiteral("свой поддон");
    TBoxResult box;
    box.Assign(&Improved());
    const QByteArray plain = WriteJson(SelectedBoxJson(spLoadCalculator, FSession, box, QString()));
    EXPECT_FALSE(plain.contains("boxType"));
    EXPECT_TRUE(plain.startsWith("{\"length\":380.5,\"width\":280,\"height\":250,\"flute\":"));
    EXPECT_FALSE(WriteJson(PalletLoadingJson(FSession, box)).contains("pallet"));

    // The construction code then comes from the box alone.
    TJsonValue card = TJsonValue::Object();
    WriteTechCardFields(card, FSession, box, QString());
    EXPECT_EQ(card.Find(QStringLiteral("cardNumber"))->Text(), QStringLiteral("ТК--17"));
    box.BoxTypeCode = QStringLiteral(" fefco0427 ");
    card = TJsonValue::Object();
    WriteTechCardFields(card, FSession, box, QString());
    EXPECT_EQ(card.Find(QStringLiteral("cardNumber"))->Text(), QStringLiteral("ТК-0427-17"));
    EXPECT_EQ(card.Find(QStringLiteral("customer"))->Text(), FSession.Organization()->Name);
}

TEST_F(HandOffTest, TechCardTexts)
{
    TBoxResult box;
    box.LengthMm = 380;
    box.WidthMm = 280;
    box.HeightMm = 250;
    TJsonValue card = TJsonValue::Object();
    WriteTechCardFields(card, FSession, box, QStringLiteral("инженер"));
    EXPECT_EQ(card.Find(QStringLiteral("product"))->Text(), QStringLiteral("Гофроящик 380 × 280 × 250"));
    EXPECT_EQ(card.Find(QStringLiteral("cardNumber"))->Text(), QStringLiteral("ТК-0201-17"));
    EXPECT_EQ(card.Find(QStringLiteral("article"))->Text(), QStringLiteral("*0201-380-280-250"));
    EXPECT_EQ(card.Find(QStringLiteral("supplier"))->Text(), QStringLiteral("инженер"));

    FSession.BoxType()->Classification = QStringLiteral("Лотки · лоток");
    card = TJsonValue::Object();
    WriteTechCardFields(card, FSession, box, QString());
    EXPECT_TRUE(card.Find(QStringLiteral("product"))->Text().startsWith(QStringLiteral("Лоток ")));
    // Cyrillic letters are compared as they stand: "ЛОТОК" names no tray.
    FSession.BoxType()->Classification = QStringLiteral("ЛОТОК");
    EXPECT_EQ(TechCardKindWord(FSession), QStringLiteral("Гофроящик"));
    EXPECT_EQ(TechCardNumber(1.0 / 3), QStringLiteral("0.333333333333"));
}

TEST_F(HandOffTest, CandidatesFollowThePairsThenTheFolders)
{
    FEnvironment.Set("ProgramW6432", Path("w6432"));
    FEnvironment.Set("PROGRAMFILES(X86)", Path("x86"));
    FEnvironment.Set("QUORVIK_LOAD_CALCULATOR", QStringLiteral("Velinor/Load/load-a; Load B/load-b"));
    FEnvironment.Set("QUORVIK_ORDER_COST", QStringLiteral("Cost/cost"));
    FEnvironment.Set("QUORVIK_ORDER_COST_LOCAL", QStringLiteral("CostLocal/cost"));
    EXPECT_EQ(SiblingProgramCandidates(spLoadCalculator),
              QStringList({Path("local/Programs/Velinor/Load/load-a"), Path("w6432/Velinor/Load/load-a"),
                           Path("x86/Velinor/Load/load-a"), Path("local/Programs/Load B/load-b"),
                           Path("w6432/Load B/load-b"), Path("x86/Load B/load-b")}));
    EXPECT_EQ(SiblingProgramCandidates(spOrderCost),
              QStringList({Path("local/CostLocal/cost"), Path("local/Programs/Cost/cost"), Path("w6432/Cost/cost"),
                           Path("x86/Cost/cost")}));

    QString found;
    EXPECT_FALSE(LocateSiblingProgram(spLoadCalculator, found));
    EXPECT_TRUE(found.isEmpty());
    Touch("local/Programs/Load B/load-b");
    Touch("x86/Velinor/Load/load-a");
    ASSERT_TRUE(LocateSiblingProgram(spLoadCalculator, found));
    EXPECT_EQ(found, Path("x86/Velinor/Load/load-a"));
    // A folder of the same name is no program.
    ASSERT_TRUE(QDir().mkpath(Path("local/CostLocal/cost")));
    Touch("w6432/Cost/cost");
    ASSERT_TRUE(LocateSiblingProgram(spOrderCost, found));
    EXPECT_EQ(found, Path("w6432/Cost/cost"));
    // The default tech-card names: one folder, three executable names tried in order.
    Touch("local/Programs/Velinor/TechCard/techcard");
    ASSERT_TRUE(LocateSiblingProgram(spTechCard, found));
    EXPECT_EQ(found, Path("local/Programs/Velinor/TechCard/techcard"));
}

TEST_F(HandOffTest, PalletLoadingProgramNeedsItsSettings)
{
    struct TCase
    {
        const char *Settings; // null: no settings file
        bool Available;
    };
    const TCase cases[] = {
        {nullptr, false},
        {"{\"app\": \"Gravantel\", \"startup_json\": true}", true},
        {"{\"app\": \"GRAVANTEL\", \"startup_json\" :   true}", true},
        {"{\"app\": \"other\", \"startup_json\": true}", false},
        {"{\"app\": \"Gravantel\", \"startup_json\": false}", false},
        {"{\"app\": \"Gravantel\", \"startup_json\":                                    true}", false},
        {"{\"app\": \"Gravantel\", \"startup\": true}", false},
    };
    Touch("local/Gravantel/gravantel");
    for (const TCase &c : cases) {
        QFile::remove(Path("local/Gravantel/settings.json"));
        if (c.Settings)
            Touch("local/Gravantel/settings.json", c.Settings);
        QString executable;
        EXPECT_EQ(LocatePalletLoadingProgram(executable), c.Available) << (c.Settings ? c.Settings : "none");
        EXPECT_EQ(executable, Path("local/Gravantel/gravantel"));
    }
    QFile::remove(Path("local/Gravantel/gravantel"));
    QString executable;
    EXPECT_FALSE(LocatePalletLoadingProgram(executable));
}

TEST_F(HandOffTest, StartsTheProgramWithTheFileInItsFolder)
{
    const QString program = Path("Programs/Load/load");
    const QString record = Path("record.txt");
    QDir().mkpath(Path("Programs/Load"));
    QuorvikTest::WriteAll(program, QByteArray("#!/bin/sh\n{ pwd; printf '%s\\n' \"$@\"; } > \"") + record.toUtf8() +
                                       ".tmp\"\nmv \"" + record.toUtf8() + ".tmp\" \"" + record.toUtf8() + "\"\n");
    EXPECT_EQ(StartSiblingProgram(program, Path("data/a b.json")), 5); // not executable yet
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(StartSiblingProgram(Path("missing/load"), Path("data/a b.json")), 2);
    EXPECT_GT(StartSiblingProgram(program, Path("data/a b.json")), 32);

    // The program runs detached: wait for what it writes.
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(record) && waited.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_EQ(QString::fromUtf8(QuorvikTest::ReadAll(record)),
              QFileInfo(program).absolutePath() + QStringLiteral("\n") + Path("data/a b.json") + QStringLiteral("\n"));
}

} // namespace
