#pragma once
// The unified catalogue of standard box sizes: where it lies, and a line-oriented reader that
// takes the sizes of the standards the user chose. The catalogue is JSON written one member per
// line; the reader relies on that form and does not parse JSON in general.

#include "model/Models.h"

#include <QString>
#include <vector>

namespace Quorvik {

// One standard box size.
struct TStandardBoxCandidate
{
    QString StandardCode; // designation number of the standard, without the word "ГОСТ"
    QString NumberText;   // the size's number within the standard
    double LengthMm = 0;  // inner sizes as the file gives them (length may be below width)
    double WidthMm = 0;
    double HeightMm = 0;
};

// data/standards-seed.json beside the executable when it exists; otherwise data/seed.json in
// the standards catalogue program's installation folder (setting "Paths/StandardsCatalogFolder",
// environment QUORVIK_STANDARDS_CATALOG_FOLDER), returned without checking that it exists. With
// no installation folder configured the second path is empty.
QString StandardCatalogPath();

// Whether a standard of the session has this code as its designation ("ГОСТ " + code, or the
// bare code; Latin letters compared without regard to case).
bool IsStandardSelected(const TQuorvikSession &Session, const QString &Code);

// The sizes of the selected standards, in file order, from StandardCatalogPath() or from Path.
// The caller checks that the file exists; a read failure throws EQuorvikFileError.
std::vector<TStandardBoxCandidate> LoadStandardBoxCandidates(const TQuorvikSession &Session);
std::vector<TStandardBoxCandidate> LoadStandardBoxCandidates(const TQuorvikSession &Session, const QString &Path);
// The reader over catalogue text already in memory (UTF-8 decoded, a byte-order mark allowed).
std::vector<TStandardBoxCandidate> ReadStandardBoxCandidates(const TQuorvikSession &Session, const QString &Text);

// The value of a member line: after the first ":", trimmed, one trailing "," removed, and the
// surrounding double quotes of a string removed. Escapes stay as written.
QString ReadCatalogValue(const QString &Line);
// The value read as a number written with "."; 0 when it is not a number.
double ReadCatalogNumber(const QString &Line);

} // namespace Quorvik
