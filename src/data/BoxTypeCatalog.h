#pragma once
// The catalogue file of the box-type catalogue program: an INI file with one section per box
// construction (FEFCO code, name, family, box or tray, blank formulas), and the folder of its
// preview pictures, one "<code>.png" per construction.

#include "model/Models.h"

#include <QString>
#include <memory>
#include <vector>

namespace Quorvik {

class TIniFile;

// One construction of the catalogue: the snapshot the session takes when it is chosen, and the
// two blank formulas as the file writes them, for display.
struct TBoxTypeCatalogEntry
{
    std::unique_ptr<TBoxTypeSnapshot> BoxType;
    QString LengthFormula;
    QString WidthFormula;
    // The key "StrengthFactor": the compression strength of the construction against that of the
    // regular slotted box (a number above 0 written with "."); 0 when the catalogue gives none,
    // and the strength then counts the construction as a regular slotted box.
    double StrengthFactor = 0;
};

// Setting "Paths/BoxTypeCatalog" (environment QUORVIK_BOX_TYPE_CATALOG), by default
// data/box-types.ini beside the executable.
QString BoxTypeCatalogPath();
// Setting "Paths/BoxTypePreviews" (environment QUORVIK_BOX_TYPE_PREVIEWS), by default the folder
// "box-type-previews" beside the catalogue file.
QString BoxTypePreviewFolder();
// The preview picture of a construction code in the preview folder; empty for a code that is no
// plain file name (a catalogue entry must not lead the program to other folders).
QString BoxTypePreviewPath(const QString &Code);

// The constructions of the catalogue in section order ("Type.0" … "Type.<Count − 1>"); sections
// with an empty code are skipped. Reading a missing file gives an empty catalogue; the caller
// checks that it exists.
std::vector<TBoxTypeCatalogEntry> LoadBoxTypeCatalog(const QString &Path);
std::vector<TBoxTypeCatalogEntry> ReadBoxTypeCatalog(const TIniFile &Catalog);
// The construction Code of the catalogue (compared without regard to case), or null.
const TBoxTypeCatalogEntry *FindBoxTypeCatalogEntry(const std::vector<TBoxTypeCatalogEntry> &Catalog,
                                                    const QString &Code);
// The strength factor of a construction: its "StrengthFactor", else (none given, no entry) 1.
double BoxStyleStrengthFactor(const TBoxTypeCatalogEntry *Entry);

} // namespace Quorvik
