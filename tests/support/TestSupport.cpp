#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <clocale>
#include <stdexcept>

namespace QuorvikTest {

QString SourceDir()
{
    return qEnvironmentVariable("QUORVIK_SOURCE_DIR", QStringLiteral(QUORVIK_TEST_SOURCE_DIR));
}

QString BinaryDir()
{
    return QCoreApplication::applicationDirPath();
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

TCNumericLocaleGuard::TCNumericLocaleGuard(const char *Name) : FPrevious(std::setlocale(LC_NUMERIC, nullptr))
{
    if (!std::setlocale(LC_NUMERIC, Name))
        throw std::runtime_error(std::string("the locale ") + Name +
                                 " is not installed; scripts/install-deps.sh generates it");
}

TCNumericLocaleGuard::~TCNumericLocaleGuard()
{
    std::setlocale(LC_NUMERIC, FPrevious.c_str());
}

TEnvironmentGuard::~TEnvironmentGuard()
{
    for (const auto &[name, value] : FSaved)
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
}

void TEnvironmentGuard::Set(const char *Name, const QString &Value)
{
    if (!FSaved.count(Name))
        FSaved[Name] = qEnvironmentVariableIsSet(Name) ? std::optional<QByteArray>(qgetenv(Name)) : std::nullopt;
    if (Value.isNull())
        qunsetenv(Name);
    else
        qputenv(Name, Value.toUtf8());
}

QByteArray WithoutTimestamp(const QByteArray &Bytes)
{
    // Latin-1 keeps every byte as it is, the byte order mark included.
    return QString::fromLatin1(Bytes)
        .replace(QRegularExpression(QStringLiteral(R"("savedAtLocal":"[^"]*")")),
                 QStringLiteral(R"("savedAtLocal":"")"))
        .toLatin1();
}

} // namespace QuorvikTest
