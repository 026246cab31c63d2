#pragma once
// Small helpers shared by the tests of every layer.

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <map>
#include <optional>
#include <string>

namespace QuorvikTest {

// The source tree, for reading shipped files (examples/, data/, assets/).
QString SourceDir();
// The folder of the built programs (quorvik-cli and the data beside it).
QString BinaryDir();

QByteArray ReadAll(const QString &path);
void WriteAll(const QString &path, const QByteArray &bytes);

// A project file's bytes with its save time ("savedAtLocal") emptied, so that two saves compare.
QByteArray WithoutTimestamp(const QByteArray &Bytes);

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

// Sets the C library's numeric locale (what strtod and the JSON parser's lexer follow) for one
// test. Throws when the locale is not installed: the setup generates ru_RU.UTF-8 and en_US.UTF-8,
// and a test that silently ran under "C" would prove nothing.
class TCNumericLocaleGuard
{
public:
    explicit TCNumericLocaleGuard(const char *Name);
    ~TCNumericLocaleGuard();
    TCNumericLocaleGuard(const TCNumericLocaleGuard &) = delete;
    TCNumericLocaleGuard &operator=(const TCNumericLocaleGuard &) = delete;

private:
    std::string FPrevious;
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
