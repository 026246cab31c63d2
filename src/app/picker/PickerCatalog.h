#pragma once
// The standards that quorvik-standards-picker offers: the standards of the standard size
// catalogue, and the answer file it writes for the wizard.

#include "model/Json.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace Quorvik {

// One standard of the catalogue as the answer carries it: the catalogue's object without its
// list of box sizes.
struct TPickerStandard
{
    QString Id;
    TJsonValue Entry;
    // A member of the entry as text (a string without quotes, a number as written).
    QString Text(const char *Member) const;
};

// The standards of the catalogue file, in file order. Throws EQuorvikError when the file cannot be
// read or holds no "standards" array.
std::vector<TPickerStandard> LoadPickerStandards(const QString &CatalogPath);

// The standards whose identifiers are listed, in catalogue order. Throws EQuorvikError naming the
// first identifier the catalogue does not have.
std::vector<const TPickerStandard *> FindPickerStandards(const std::vector<TPickerStandard> &Standards,
                                                         const QStringList &Ids);

// {"standards":[…]} with the chosen entries, written whole (an interrupted write leaves no half
// answer behind). Throws EQuorvikFileError.
void WriteStandardsAnswer(const QString &AnswerPath, const std::vector<const TPickerStandard *> &Chosen);

} // namespace Quorvik
