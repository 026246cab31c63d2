#pragma once
// Small helpers shared by the tests of every layer.

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <map>
#include <optional>

namespace QuorvikTest {

// The source tree, for reading shipped files (examples/, data/, assets/).
QString SourceDir();
// The folder of the built programs (quorvik-cli and the data beside it).
QString BinaryDir();

QByteArray ReadAll(const QString &path);
void WriteAll(const QString &path, const QByteArray &bytes);

// Sets the locale whose decimal separator the program reads and writes, for one test.
class TLocaleGuard
{
public:
    explicit TLocaleGuard(const QLocale &Locale) : FPrevious(QLocale()) { QLocale::setDefault(Locale); }
    explicit TLocaleGuard(QLocale::Language Language) : TLocaleGuard(QLocale(Language)) {}
    ~TLocaleGuard() { QLocale::setDefault(FPrevious); }
    TLocaleGuard(const TLocaleGuard &) = delete;
    TLocaleGuard &operator=(const TLocaleGuard &) = delete;

private:
    QLocale FPrevious;
};

// Sets environment variables for one test and puts them back afterwards.
class TEnvironmentGuard
{
public:
    TEnvironmentGuard() = default;
    TEnvironmentGuard(const TEnvironmentGuard &) = delete;
    TEnvironmentGuard &operator=(const TEnvironmentGuard &) = delete;
    ~TEnvironmentGuard();
    // A null text removes the variable.
    void Set(const char *Name, const QString &Value);

private:
    std::map<QByteArray, std::optional<QByteArray>> FSaved;
};

} // namespace QuorvikTest
