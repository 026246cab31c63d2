// quorvik-cli demo-project FILE [--fixture FILE]: writes the demonstration project (the shipped
// examples/demo.quorvik.json is made with it). The task is the one a user would put together on
// the demonstration data: the first organization of the demonstration database with all its
// products, read back through the legacy store as the wizard reads them; the ice-cream and the
// demonstration standards as the standards program answers them; box 0201 of the box-type
// catalogue; and a three-layer B-flute board. The wizard opens it on the standard search step.

#include "CliArguments.h"
#include "CliCommand.h"

#include "data/BoxTypeCatalog.h"
#include "data/DemoDatabase.h"
#include "data/Integration.h"
#include "data/LegacyData.h"
#include "model/FileIO.h"
#include "model/MessageFormat.h"
#include "model/Models.h"
#include "model/ProjectIO.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace Quorvik {
namespace {

const char *const DemoStandards = "gost-16535-95,demo-1";
const char *const DemoBoxType = "0201";

// The organization and its products as the demonstration database holds them.
void TakeDemoProducts(TQuorvikSession &Session, const QString &Fixture, const QString &ScratchFolder)
{
    const QString folder = QDir(ScratchFolder).filePath(QStringLiteral("database"));
    CreateDemoDatabase(folder, Fixture);
    TLegacyDataStore store(folder);
    TOwningList<TOrganizationSnapshot> organizations;
    store.LoadOrganizations(organizations);
    if (organizations.empty())
        throw ELegacyDataError(QStringLiteral("В демонстрационной базе нет организаций."));
    Session.SetOrganization(organizations.front()->Clone());
    store.LoadProducts(organizations.front()->Id, Session.Products());
}

// The standards as the standards program answers the standards step.
void TakeDemoStandards(TQuorvikSession &Session, const QString &ScratchFolder)
{
    const QString answer = QDir(ScratchFolder).filePath(QStringLiteral("standards.json"));
    QProcess picker;
    picker.start(StandardsPickerPath(), {QStringLiteral("--select-standards-json=") + answer,
                                         QStringLiteral("--select=") + QLatin1String(DemoStandards)});
    if (!picker.waitForFinished(60000) || picker.exitStatus() != QProcess::NormalExit || picker.exitCode() != 0)
        throw EVelinorIntegrationError(
            FormatMessage(QStringLiteral("Программа стандартов %s не выбрала стандарты %s: %s"),
                          {StandardsPickerPath(), QString::fromLatin1(DemoStandards),
                           QString::fromUtf8(picker.readAllStandardError()).trimmed()}));
    QString text = QString::fromUtf8(ReadWholeFile(answer));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    Session.Standards() = ReadStandardsAnswer(text);
}

void TakeDemoBoxType(TQuorvikSession &Session)
{
    for (auto &entry : LoadBoxTypeCatalog(BoxTypeCatalogPath()))
        if (entry.BoxType->Code == QLatin1String(DemoBoxType)) {
            Session.SetBoxType(std::move(entry.BoxType));
            return;
        }
    throw EVelinorIntegrationError(FormatMessage(QStringLiteral("В каталоге типов ящиков %s нет конструкции %s."),
                                                 {BoxTypeCatalogPath(), QString::fromLatin1(DemoBoxType)}));
}

void SetDemoBoard(TCardboardParameters &Board)
{
    Board.PricePerSquareMeter = 0.42;
    Board.ReturnPricePerSquareMeter = 0.05;
    Board.ThicknessMm = 3;
    Board.CorrugatorWidthMm = 2200;
    Board.WastePercent = 1.5;
    Board.LayerCount = 3;
    Board.FluteProfile = QStringLiteral("B");
    Board.BoardGrade = QStringLiteral("Т-23");
    Board.SheetFormatsJson = QStringLiteral("[2100,1700,1400]");
    Board.AutoSelectSheetFormat = false;
}

int RunDemoProject(const QStringList &Args)
{
    QString target;
    QString fixture = DemoDatabaseFixturePath();
    if (!ParseFolderWithOption(Args, QStringLiteral("--fixture"), target, fixture,
                               "demo-project FILE [--fixture FILE]"))
        return 2;
    try {
        QTemporaryDir scratch;
        if (!scratch.isValid())
            throw EQuorvikFileError(QStringLiteral("Не удалось создать временную папку."));
        // The search parameters keep the values of a new task started in the wizard.
        TQuorvikSession session;
        session.StartNewTask();
        TakeDemoProducts(session, fixture, scratch.path());
        TakeDemoStandards(session, scratch.path());
        TakeDemoBoxType(session);
        SetDemoBoard(session.Cardboard());
        session.SetCurrentStep(wsStandardSearch);
        SaveProjectFile(session, target);
        CliOut() << "Demo project written: " << target << ": " << session.Organization()->Name << ", "
                 << session.Products().size() << " products, " << session.Standards().size() << " standards.\n";
    } catch (const EQuorvikError &error) {
        CliErr() << error.Message() << '\n';
        return 1;
    }
    return 0;
}

const TCliCommandRegistration
    registration("demo-project",
                 "demo-project FILE [--fixture FILE]\n"
                 "                           write the demonstration project (the task of\n"
                 "                           examples/demo.quorvik.json) from the shipped data",
                 RunDemoProject);

} // namespace
} // namespace Quorvik
