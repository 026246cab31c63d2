#pragma once
// Qt's own texts (the file dialogs, Yes and No, OK and Cancel) in the interface language: the
// translations Qt ships for the language whose name the language file carries ("Russian.lng").

#include <QString>

namespace Quorvik {

// Replaces the Qt translations in force by those of the language of LanguageFile. English, a
// language Qt has no translations for, or an empty name leaves Qt's own English texts. True when
// translations were found and installed.
bool InstallQtTranslations(const QString &LanguageFile);

} // namespace Quorvik
