#pragma once
// The names the searches give their box results ("ГОСТ 16535-95 / № 5", "Нет подходящего ящика",
// "Нестандартный ящик") are kept with the task as they were written, in Russian; lists, texts and
// reports show them in the interface language.

#include <QString>

namespace Quorvik {

// The stored name in the interface language; a name the searches did not make comes back as it is.
QString StandardNameText(const QString &StoredName);

} // namespace Quorvik
