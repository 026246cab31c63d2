// quorvik-standards-picker: the standards catalogue program of the installation. It lists the
// standards of the standard size catalogue with check boxes and writes the user's choice to the
// answer file named on its command line:
//
//   quorvik-standards-picker --select-standards-json="PATH"
//
// Options for scripts and tests, which answer without showing the window:
//   --select=ID,ID   writes the standards with these identifiers (catalogue order) and exits
//   --cancel         writes nothing and exits, as the Cancel button does
//   --catalog=PATH   the size catalogue to list (default: the one the standard search reads)
//
// Exit codes: 0 answered or cancelled, 1 the catalogue or the answer failed, 2 wrong command line.

#include "PickerCatalog.h"
#include "StandardsPickerForm.h"
#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "model/QuorvikError.h"
#include "search/StandardCatalog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTextStream>
#include <memory>
#include <optional>

namespace {

using namespace Quorvik;

struct TPickerOptions
{
    QString AnswerPath;
    QString CatalogPath;
    std::optional<QStringList> SelectIds;
    bool Cancel = false;
    bool Help = false;
    QString Error;
};

// A value may arrive with the double quotes of the command-line form still around it.
QString Unquoted(QString Value)
{
    if (Value.size() >= 2 && Value.startsWith(QLatin1Char('"')) && Value.endsWith(QLatin1Char('"')))
        Value = Value.mid(1, Value.size() - 2);
    return Value;
}

TPickerOptions ParseOptions(int argc, char **argv)
{
    TPickerOptions options;
    const auto valueOf = [](const QString &Argument, const char *Name, QString &Value) {
        const QString prefix = QStringLiteral("--") + QLatin1String(Name) + QLatin1Char('=');
        if (!Argument.startsWith(prefix))
            return false;
        Value = Unquoted(Argument.mid(prefix.size()));
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        QString value;
        if (valueOf(argument, "select-standards-json", value))
            options.AnswerPath = value;
        else if (valueOf(argument, "catalog", value))
            options.CatalogPath = value;
        else if (valueOf(argument, "select", value))
            options.SelectIds = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (argument == QLatin1String("--cancel"))
            options.Cancel = true;
        else if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            options.Help = true;
        else
            options.Error = QStringLiteral("unknown argument: ") + argument;
    }
    if (options.Error.isEmpty() && !options.Help && options.AnswerPath.isEmpty())
        options.Error = QStringLiteral("the answer file is missing (--select-standards-json=\"PATH\")");
    if (options.Error.isEmpty() && options.Cancel && options.SelectIds)
        options.Error = QStringLiteral("--select and --cancel exclude each other");
    return options;
}

void PrintUsage(QTextStream &Out)
{
    Out << "Usage: quorvik-standards-picker --select-standards-json=\"PATH\" [--catalog=PATH]\n"
           "                                [--select=ID,ID | --cancel]\n";
}

int Answer(const TPickerOptions &Options, const std::vector<TPickerStandard> &Standards)
{
    WriteStandardsAnswer(Options.AnswerPath, FindPickerStandards(Standards, *Options.SelectIds));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const TPickerOptions options = ParseOptions(argc, argv);
    QTextStream err(stderr);
    if (options.Help || !options.Error.isEmpty()) {
        if (!options.Error.isEmpty())
            err << "quorvik-standards-picker: " << options.Error << '\n';
        PrintUsage(err);
        return options.Help ? 0 : 2;
    }

    // Answering without the window needs no display.
    const bool interactive = !options.Cancel && !options.SelectIds;
    std::unique_ptr<QCoreApplication> application;
    if (interactive)
        application = std::make_unique<QApplication>(argc, argv);
    else
        application = std::make_unique<QCoreApplication>(argc, argv);
    UseInvariantCNumbers();
    if (options.Cancel)
        return 0;

    try {
        const QString catalogPath = options.CatalogPath.isEmpty() ? StandardCatalogPath() : options.CatalogPath;
        const std::vector<TPickerStandard> standards = LoadPickerStandards(catalogPath);
        if (!interactive)
            return Answer(options, standards);

        InitLanguage();
        TStandardsPickerForm form(standards, options.AnswerPath);
        form.exec();
        return 0;
    } catch (const EQuorvikError &Error) {
        err << "quorvik-standards-picker: " << Error.Message() << Qt::endl;
        if (interactive)
            QMessageBox::critical(nullptr, Translate(QStringLiteral("Выбор ГОСТов")), Error.Message());
        return 1;
    }
}
