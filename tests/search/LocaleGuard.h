#pragma once
// Sets the locale whose decimal separator the program reads and writes, for one test.

#include <QLocale>

namespace QuorvikTest {

class TLocaleGuard
{
public:
    explicit TLocaleGuard(QLocale::Language Language) : FPrevious(QLocale()) { QLocale::setDefault(QLocale(Language)); }
    ~TLocaleGuard() { QLocale::setDefault(FPrevious); }
    TLocaleGuard(const TLocaleGuard &) = delete;
    TLocaleGuard &operator=(const TLocaleGuard &) = delete;

private:
    QLocale FPrevious;
};

} // namespace QuorvikTest
