#include "support/TableFileReader.h"

#include "support/TestSupport.h"

#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace QuorvikTest {

namespace {

// The first python that has openpyxl; empty when none has.
QString Python()
{
    static const QString found = [] {
        for (const QString &candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            QProcess process;
            process.start(candidate, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
            if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
                process.exitCode() == 0)
                return candidate;
        }
        return QString();
    }();
    return found;
}

QJsonObject RunReader(const QStringList &Args)
{
    const QString python = Python();
    if (python.isEmpty()) {
        ADD_FAILURE() << "python3 with openpyxl is missing (scripts/install-deps.sh installs python3-openpyxl)";
        return {};
    }
    QProcess process;
    process.start(python, QStringList{SourceDir() + QStringLiteral("/tests/support/read_table_file.py")} + Args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "the reader failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(process.readAllStandardOutput(), &error);
    if (!document.isObject())
        ADD_FAILURE() << "the reader's answer is no JSON object: " << error.errorString().toStdString();
    return document.object();
}

} // namespace

QJsonObject ReadCsvWithPython(const QString &Path, QChar Delimiter)
{
    return RunReader({QStringLiteral("csv"), Path, QString(Delimiter)});
}

QJsonObject ReadXlsxWithPython(const QString &Path)
{
    return RunReader({QStringLiteral("xlsx"), Path});
}

} // namespace QuorvikTest
