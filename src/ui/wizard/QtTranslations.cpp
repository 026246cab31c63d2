#include "ui/wizard/QtTranslations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace Quorvik {

namespace {

std::unique_ptr<QTranslator> &InstalledTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

// The language whose English name is the file's base name ("Russian"), or AnyLanguage.
QLocale::Language LanguageOfFile(const QString &LanguageFile)
{
    const QString name = QFileInfo(LanguageFile).completeBaseName();
    for (int value = QLocale::C + 1; value <= QLocale::LastLanguage; ++value) {
        const auto language = QLocale::Language(value);
        if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0)
            return language;
    }
    return QLocale::AnyLanguage;
}

} // namespace

bool InstallQtTranslations(const QString &LanguageFile)
{
    std::unique_ptr<QTranslator> &installed = InstalledTranslator();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const QLocale::Language language = LanguageOfFile(LanguageFile);
    if (language == QLocale::AnyLanguage || language == QLocale::English)
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

} // namespace Quorvik
