// The report documents: golden documents of both reports for a fixed session, and the rules the
// golden files rest on (escaping, skipped products, picture numbering, gain and loss).

#include "OutputFixtures.h"
#include "output/ReportHtml.h"
#include "output/ReportWriter.h"

#include "model/Localization.h"
#include "search/LayoutDetails.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

namespace {

using namespace QuorvikOutputTest;

const QString WorkFolder = QStringLiteral("/tmp/Velinor Quorvik/Velinor-Quorvik-Report-0123456789abcdef");
const QDateTime Created(QDate(2026, 12, 13), QTime(14, 5, 9));

class ReportHtmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Numbers as under Russian settings: "300,5", "0,1235".
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        FillReportSession(FSession);
    }
    void TearDown() override { QLocale::setDefault(FPreviousLocale); }

    QLocale FPreviousLocale;
    TQuorvikSession FSession;
};

// The flat diagrams of a document (test_report_pictures.cpp looks at their 3D pictures).
std::vector<TReportPicture> FlatPictures(const TReportDocument &Document)
{
    std::vector<TReportPicture> pictures;
    for (const TReportPicture &picture : Document.Pictures)
        if (!picture.Solid)
            pictures.push_back(picture);
    return pictures;
}

QStringList PictureNames(const TReportDocument &Document)
{
    QStringList names;
    for (const TReportPicture &picture : FlatPictures(Document))
        names << QFileInfo(picture.FilePath).fileName();
    return names;
}

TEST(HtmlEscapeTest, EscapesTheFourCharactersOnly)
{
    EXPECT_EQ(HtmlEscape(QStringLiteral("a&b<c>d\"e'f &amp;")), QStringLiteral("a&amp;b&lt;c&gt;d&quot;e'f &amp;amp;"));
    EXPECT_EQ(LocalFileAddress(QStringLiteral("/tmp/a b/c.png")), QStringLiteral("file:///tmp/a b/c.png"));
    EXPECT_EQ(LocalFileAddress(QStringLiteral("C:\\Temp\\a b\\c.png")), QStringLiteral("file:///C:/Temp/a b/c.png"));
}

TEST_F(ReportHtmlTest, StandardReportMatchesGolden)
{
    const TReportDocument document = BuildStandardReportHtml(FSession, WorkFolder, Created);
    ExpectGolden("standard-report.html", document.Html.toUtf8());

    EXPECT_TRUE(document.Html.contains(QStringLiteral("<b>ООО &quot;Тара &amp; Ко&quot; &lt;Юг&gt;</b>")));
    EXPECT_TRUE(document.Html.contains(QStringLiteral("Сформирован: 13.12.2026 14:05</div>")));
    // The sum counts the pseudo result too: 0.123456 + 0.5 + 0.25.
    EXPECT_TRUE(document.Html.contains(QStringLiteral("Суммарный критерий найденных ящиков: <b>0,8735</b>")));
    // A snapshot without product ids: a row with 0 products and a section without rows.
    EXPECT_TRUE(document.Html.contains(
        QStringLiteral("<tr><td>3</td><td>ГОСТ 9142 / № 8</td><td>200 x 200 x 100</td><td>0</td>")));
    // Product 99 is gone from the session but still counts for the picture numbers.
    EXPECT_EQ(PictureNames(document),
              QStringList({QStringLiteral("layout-1-1.png"), QStringLiteral("layout-1-3.png")}));
    EXPECT_FALSE(document.Html.contains(QStringLiteral("№99")));
    EXPECT_TRUE(document.Html.contains(QStringLiteral(
        "<img src=\"file:///tmp/Velinor Quorvik/Velinor-Quorvik-Report-0123456789abcdef/layout-1-3.png\">")));
    EXPECT_TRUE(document.Html.endsWith(QStringLiteral("</body></html>\r\n")));
    EXPECT_FALSE(document.Html.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
}

TEST_F(ReportHtmlTest, LayerBoundsFollowTheCaptionsOnlyWithTheBestKnownPatterns)
{
    // The golden documents above are those of the legacy packers: no bound in them.
    const TReportDocument legacy = BuildStandardReportHtml(FSession, WorkFolder, Created);
    EXPECT_FALSE(legacy.Html.contains(QStringLiteral("Слой: ")));
    FSession.StandardParameters().BestLayerPatterns = true;
    const TReportDocument document = BuildStandardReportHtml(FSession, WorkFolder, Created);
    const TReportPicture &picture = FlatPictures(document).front();
    const QString bound = LayerBoundText(picture.Product, picture.Box, ELayerPatterns::lpBest, false);
    ASSERT_FALSE(bound.isEmpty());
    EXPECT_TRUE(document.Html.contains(QStringLiteral(". ") + HtmlEscape(bound) + QStringLiteral("</div>")));
}

TEST_F(ReportHtmlTest, ImprovementReportMatchesGolden)
{
    const TReportDocument document = BuildImprovementReportHtml(FSession, WorkFolder, Created);
    ExpectGolden("improvement-report.html", document.Html.toUtf8());

    // 0.1 against 0.123456: the new value is 81.00 % of the old one.
    EXPECT_TRUE(document.Html.contains(QStringLiteral("<span class=\"gain\">19,00%</span> &nbsp; Новое значение "
                                                      "составляет <b>81,00%</b> от исходного.</div>")));
    // The improved result's order of products; product 99 only counts for the numbering.
    EXPECT_EQ(PictureNames(document),
              QStringList({QStringLiteral("source-layout-1.png"), QStringLiteral("improved-layout-1.png"),
                           QStringLiteral("source-layout-3.png"), QStringLiteral("improved-layout-3.png")}));
    const std::vector<TReportPicture> pictures = FlatPictures(document);
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures[0].Box, FSession.SelectedStandardResult());
    EXPECT_EQ(pictures[1].Box, FSession.ImprovedResult());
    EXPECT_EQ(pictures[0].Product->Id, 12);
}

TEST_F(ReportHtmlTest, ImprovementSummaryShowsGainOrLoss)
{
    struct TCase
    {
        double Source;
        double Improved;
        const char *Expected;
    };
    const TCase cases[] = {
        {0.5, 0.6, "Критерий ухудшился на: <span class=\"loss\">20,00%</span></div>"},
        {0.5, 0.5, "<span class=\"gain\">0,00%</span> &nbsp; Новое значение составляет <b>100,00%</b>"},
        {0, 0.4, "<span class=\"gain\">100,00%</span> &nbsp; Новое значение составляет <b>0,00%</b>"},
    };
    for (const TCase &c : cases) {
        FSession.SelectedStandardResult()->GroupCriterion = c.Source;
        FSession.ImprovedResult()->GroupCriterion = c.Improved;
        const QString html = BuildImprovementReportHtml(FSession, WorkFolder, Created).Html;
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.Expected))) << c.Source << " " << c.Improved;
    }
}

TEST_F(ReportHtmlTest, ImprovementUsesTheSourceProductsWhenTheImprovedBoxNamesNone)
{
    FSession.ImprovedResult()->LayoutSnapshotJson.clear();
    const TReportDocument document = BuildImprovementReportHtml(FSession, WorkFolder, Created);
    EXPECT_EQ(PictureNames(document),
              QStringList({QStringLiteral("source-layout-1.png"), QStringLiteral("improved-layout-1.png"),
                           QStringLiteral("source-layout-3.png"), QStringLiteral("improved-layout-3.png")}));
    EXPECT_EQ(FlatPictures(document)[0].Product->Id, 11);
}

TEST_F(ReportHtmlTest, PalletFiguresAndDiagramsAppearOnlyForBoxesFoundWithThem)
{
    TTransportFigures figures;
    figures.HasPallet = true;
    figures.BoxesPerLayer = 8;
    figures.Layers = 6;
    figures.BoxesPerPallet = 48;
    figures.AreaUsePercent = 96.5;
    figures.VolumeUsePercent = 80.25;
    figures.Pallet = QStringLiteral("1200 × 800");
    figures.MaxPalletHeightMm = 1800;
    figures.Products = {{11, 480, 0}, {12, 960, 0}};
    FSession.StandardResults().front()->Transport = figures;
    FSession.SelectedStandardResult()->Transport = figures;
    FSession.StandardParameters().OptimizePallet = true;
    FSession.StandardParameters().PalletId = QStringLiteral("1200 × 800");

    const TReportDocument standard = BuildStandardReportHtml(FSession, WorkFolder, Created);
    EXPECT_TRUE(
        standard.Html.contains(QStringLiteral("Ящиков в слое на поддоне: 8<br>Слоёв на поддоне: 6<br>"
                                              "Ящиков на поддоне: 48<br>Изделий на поддоне (Банка &lt;мёд&gt;): "
                                              "480<br>Изделий на поддоне (Флакон 0,5 л): 960<br>"
                                              "Использование поддона: площадь 96,5 %, объём 80,3 %")));
    EXPECT_EQ(PictureNames(standard), QStringList({QStringLiteral("layout-1-1.png"), QStringLiteral("layout-1-3.png"),
                                                   QStringLiteral("pallet-1.png")}));
    EXPECT_TRUE(FlatPictures(standard).back().Pallet);
    EXPECT_EQ(FlatPictures(standard).back().Box, FSession.StandardResults().front().get());
    EXPECT_EQ(standard.Html.count(QStringLiteral("Ящиков на поддоне:")), 1) << "only the box with figures";
    // The overview gets the pallet columns, with "-" for the boxes found without figures.
    EXPECT_TRUE(standard.Html.contains(QStringLiteral("<th>Ящиков на поддоне</th><th>Использование поддона, %</th>")));
    EXPECT_TRUE(standard.Html.contains(QStringLiteral("<td>48</td><td>96,5</td></tr>")));
    EXPECT_TRUE(standard.Html.contains(QStringLiteral("<td>-</td><td>-</td></tr>")));

    // The improved box was found without them: only the source's card.
    const TReportDocument improvement = BuildImprovementReportHtml(FSession, WorkFolder, Created);
    EXPECT_TRUE(improvement.Html.contains(QStringLiteral("<h2>Поддон и контейнер</h2>")));
    EXPECT_EQ(improvement.Html.count(QStringLiteral("Ящиков на поддоне:")), 1);
    EXPECT_TRUE(PictureNames(improvement).contains(QStringLiteral("source-pallet.png")));
    EXPECT_FALSE(PictureNames(improvement).contains(QStringLiteral("improved-pallet.png")));

    // The report's working folder receives the pallet picture.
    const QTemporaryDir out;
    const auto files = PrepareReport(EReportKind::Standard, FSession, out.filePath(QStringLiteral("r.pdf")), Created);
    const QImage picture(files->Folder() + QStringLiteral("/pallet-1.png"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 760) << "drawn finer for print than on the screen";
}

// Boxes found with the strength checked get a strength section, and a margin below 1 is marked with
// a class of its own, whose style the report then carries.
TEST_F(ReportHtmlTest, TheStrengthOfTheBoxesHasItsSectionAndAWeakBoxIsMarked)
{
    const QString weakStyle = QStringLiteral(".weak{");
    EXPECT_FALSE(BuildStandardReportHtml(FSession, WorkFolder, Created).Html.contains(weakStyle));

    FSession.StandardResults().front()->Transport = WarehouseFigures();
    FSession.SelectedStandardResult()->Transport = WarehouseFigures();
    FSession.Cardboard().ThicknessMm = 3;
    const TReportDocument standard = BuildStandardReportHtml(FSession, WorkFolder, Created);
    EXPECT_TRUE(standard.Html.contains(weakStyle));
    EXPECT_TRUE(standard.Html.contains(QStringLiteral("Наружные размеры ящика: 406 × 306,5 × 256 мм<br>")));
    EXPECT_EQ(standard.Html.count(QStringLiteral("<h3>Прочность ящика</h3>")), 1) << "only the box checked";
    EXPECT_TRUE(standard.Html.contains(QStringLiteral("<td>11</td><td>Банка &lt;мёд&gt;</td><td>2093</td><td>213</td>"
                                                      "<td>0,50</td><td>1046</td><td>1308</td><td class=\"weak\">"
                                                      "0,80</td><td>масса</td></tr>")));
    EXPECT_TRUE(standard.Html.contains(QStringLiteral("<td>1,50</td><td>высота</td></tr>")));
    // The overview and the product list carry the rules' figures.
    EXPECT_TRUE(standard.Html.contains(QStringLiteral("<td class=\"weak\">0,80 / 1,50</td>")));
    EXPECT_TRUE(standard.Html.contains(QStringLiteral("<td>с перевязкой</td>")));

    EXPECT_FALSE(standard.Html.contains(QStringLiteral("Коэффициенты условий:")))
        << "the factors of the parameters now are not those the load was counted with";

    // Where the search's conditions give the factor the load was counted with, each factor is named:
    // 30 days under load 0.60, 80 % humidity 0.68, interlocked layers 0.50, no overhang.
    TStandardOptimizationParameters &parameters = FSession.StandardParameters();
    parameters.StorageDays = 30;
    parameters.HumidityPercent = 80;
    parameters.PalletStacking = EPalletStacking::Interlocked;
    for (TProductTransportItems &items : FSession.StandardResults().front()->Transport.Products)
        items.PermittedLoadN = items.BctN * 0.60 * 0.68 * 0.50;
    EXPECT_TRUE(
        BuildStandardReportHtml(FSession, WorkFolder, Created)
            .Html.contains(QStringLiteral("Коэффициенты условий: срок хранения 30 сут. - 0,60, влажность 80 % - "
                                          "0,68, укладка - 0,50, свес - 1,00; произведение 0,20.")));

    const TReportDocument improvement = BuildImprovementReportHtml(FSession, WorkFolder, Created);
    EXPECT_TRUE(improvement.Html.contains(QStringLiteral("<h3>Прочность исходного стандартного ящика</h3>")));
    EXPECT_FALSE(improvement.Html.contains(QStringLiteral("<h3>Прочность улучшенного нестандартного ящика</h3>")));
}

// The reports in the interface language: the shipped language files, loaded as the window loads them.
class ReportLanguageTest : public ReportHtmlTest
{
protected:
    void SetUp() override
    {
        ReportHtmlTest::SetUp();
        ASSERT_TRUE(FUserFolder.isValid());
        FEnvironment.Set("QUORVIK_LANG_DIR", QuorvikTest::SourceDir() + QStringLiteral("/lang"));
        FEnvironment.Set("LOCALAPPDATA", FUserFolder.path());
    }
    void TearDown() override
    {
        UnloadLanguage();
        ReportHtmlTest::TearDown();
    }

    QTemporaryDir FUserFolder;
    TEnvironmentGuard FEnvironment;
};

TEST_F(ReportLanguageTest, RussianInterfaceWritesTheRussianReport)
{
    ASSERT_TRUE(LoadLanguage(QStringLiteral("Russian.lng")));
    ExpectGolden("standard-report.html", BuildStandardReportHtml(FSession, WorkFolder, Created).Html.toUtf8());
    ExpectGolden("improvement-report.html", BuildImprovementReportHtml(FSession, WorkFolder, Created).Html.toUtf8());
}

TEST_F(ReportLanguageTest, TheReportStaysOneRussianDocumentUnderTheEnglishInterface)
{
    // Pallet and container figures on both boxes, so that their texts are in the documents too.
    TTransportFigures figures;
    figures.HasPallet = true;
    figures.BoxesPerLayer = 8;
    figures.Layers = 1;
    figures.BoxesPerPallet = 8;
    figures.AreaUsePercent = 96.5;
    figures.VolumeUsePercent = 80.25;
    figures.Pallet = QStringLiteral("1200 × 800");
    figures.MaxPalletHeightMm = 1800;
    figures.HasContainer = true;
    figures.Container = QStringLiteral("40' HC");
    figures.BoxesPerContainer = 160;
    figures.Products = {{11, 480, 9600}, {12, 960, 19200}};
    FSession.StandardResults().front()->Transport = figures;
    FSession.SelectedStandardResult()->Transport = figures;
    FSession.ImprovedResult()->Transport = figures;
    ASSERT_TRUE(LoadLanguage(QStringLiteral("English.lng")));

    // The report is the Russian document whatever the interface language; only the type names come
    // from the interface. Its pallet card is written in the document's language as well, not half
    // in the interface's.
    const QString standard = BuildStandardReportHtml(FSession, WorkFolder, Created).Html;
    EXPECT_TRUE(standard.contains(QStringLiteral("<h1>Отчёт по унификации стандартных ящиков</h1>")));
    EXPECT_TRUE(standard.contains(QStringLiteral("Поддон и контейнер")));
    EXPECT_TRUE(standard.contains(QStringLiteral("Ящиков на поддоне: 8<br>")));
    EXPECT_TRUE(standard.contains(QStringLiteral("Контейнер: 40' HC")));
    EXPECT_FALSE(standard.contains(QStringLiteral("Boxes per pallet")));
    const QString improvement = BuildImprovementReportHtml(FSession, WorkFolder, Created).Html;
    EXPECT_TRUE(improvement.contains(QStringLiteral("Слоёв на поддоне: 1")));
    EXPECT_FALSE(improvement.contains(QStringLiteral("Layers on the pallet")));
}

TEST(ReportPictureTest, DiagramIsA760By420PngWithoutAlpha)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TQuorvikSession session;
    FillReportSession(session);
    const QString path = folder.filePath(QStringLiteral("layout-1-1.png"));
    RenderLayoutPng(session.StandardResults().front().get(), session.Products().front().get(), path);
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(760, 420));
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_EQ(QuorvikTest::ReadAll(path).left(8), QByteArray("\x89PNG\r\n\x1a\n"));
}

TEST(ReportFileNameTest, ProposedNamesAndPreconditions)
{
    EXPECT_EQ(ReportFileName(EReportKind::Standard, QDate(2026, 3, 4)), QStringLiteral("Отчёт Quorvik 2026-03-04.pdf"));
    EXPECT_EQ(ReportFileName(EReportKind::Improvement, QDate(2026, 3, 4)),
              QStringLiteral("Отчёт случайного поиска 2026-03-04.pdf"));
    TQuorvikSession session;
    EXPECT_FALSE(HasReportResults(session, EReportKind::Standard));
    EXPECT_FALSE(HasReportResults(session, EReportKind::Improvement));
    FillReportSession(session);
    EXPECT_TRUE(HasReportResults(session, EReportKind::Standard));
    EXPECT_TRUE(HasReportResults(session, EReportKind::Improvement));
    session.SetImprovedResult(nullptr);
    EXPECT_FALSE(HasReportResults(session, EReportKind::Improvement));
}

} // namespace
