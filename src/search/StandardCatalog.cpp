#include "StandardCatalog.h"

#include "model/AppPaths.h"
#include "model/FileIO.h"
#include "model/NumberFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace Quorvik {

namespace {

// Latin letters compared without regard to case, every other character exactly.
bool SameCodeText(const QString &A, const QString &B)
{
    if (A.size() != B.size())
        return false;
    for (qsizetype i = 0; i < A.size(); ++i) {
        const char16_t a = A[i].unicode();
        const char16_t b = B[i].unicode();
        if (a == b)
            continue;
        auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; };
        const char16_t la = lower(a);
        if (la < u'a' || la > u'z' || la != lower(b))
            return false;
    }
    return true;
}

bool StartsWith(const QString &Line, const char *Prefix)
{
    return Line.startsWith(QLatin1String(Prefix));
}

bool IsOneOf(const QString &Line, const char *A, const char *B)
{
    return Line == QLatin1String(A) || Line == QLatin1String(B);
}

} // namespace

QString StandardCatalogPath()
{
    const QString beside = QDir(ProgramFolder()).filePath(QStringLiteral("data/standards-seed.json"));
    if (QFileInfo::exists(beside))
        return beside;
    const QString installation = ReadSetting(QStringLiteral("Paths"), QStringLiteral("StandardsCatalogFolder"),
                                             "QUORVIK_STANDARDS_CATALOG_FOLDER");
    if (installation.isEmpty())
        return QString();
    return QDir(installation).filePath(QStringLiteral("data/seed.json"));
}

bool IsStandardSelected(const TQuorvikSession &Session, const QString &Code)
{
    static const QString word = QStringLiteral("ГОСТ ");
    for (const auto &standard : Session.Standards()) {
        QString gost = standard->Gost.trimmed();
        if (gost.startsWith(word))
            gost.remove(0, word.size());
        if (SameCodeText(gost, Code))
            return true;
    }
    return false;
}

QString ReadCatalogValue(const QString &Line)
{
    QString value = Line.mid(Line.indexOf(QLatin1Char(':')) + 1).trimmed();
    if (value.endsWith(QLatin1Char(',')))
        value.chop(1);
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return value;
}

double ReadCatalogNumber(const QString &Line)
{
    QString value = ReadCatalogValue(Line);
    value.replace(QLatin1Char('.'), LocaleDecimalSeparator());
    double number = 0;
    return TryParseLocalNumber(value, number) ? number : 0;
}

std::vector<TStandardBoxCandidate> ReadStandardBoxCandidates(const TQuorvikSession &Session, const QString &Text)
{
    std::vector<TStandardBoxCandidate> candidates;
    QString code;
    bool inArray = false;
    bool inSize = false;
    TStandardBoxCandidate size;

    QString text = Text;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (!inArray) {
            if (StartsWith(line, "\"code\":")) {
                code = ReadCatalogValue(line);
            } else if (StartsWith(line, "\"boxes\": [")) {
                // An empty array written on its opening line closes at once; left open, it would
                // take the next standard's sizes under this standard's code.
                inArray = !IsOneOf(line, "\"boxes\": []", "\"boxes\": [],");
                inSize = false;
            }
        }
        if (!inArray)
            continue;
        if (!inSize) {
            if (line == QLatin1String("{")) {
                size = TStandardBoxCandidate();
                size.StandardCode = code;
                inSize = true;
            } else if (IsOneOf(line, "]", "],")) {
                inArray = false;
            }
            continue;
        }
        if (StartsWith(line, "\"number\":")) {
            size.NumberText = ReadCatalogValue(line);
        } else if (StartsWith(line, "\"length\":")) {
            size.LengthMm = ReadCatalogNumber(line);
        } else if (StartsWith(line, "\"width\":")) {
            size.WidthMm = ReadCatalogNumber(line);
        } else if (StartsWith(line, "\"height\":")) {
            size.HeightMm = ReadCatalogNumber(line);
        } else if (IsOneOf(line, "}", "},")) {
            if (!size.NumberText.isEmpty() && size.LengthMm > 0 && size.WidthMm > 0 && size.HeightMm > 0 &&
                IsStandardSelected(Session, size.StandardCode))
                candidates.push_back(size);
            inSize = false;
        }
    }
    return candidates;
}

std::vector<TStandardBoxCandidate> LoadStandardBoxCandidates(const TQuorvikSession &Session, const QString &Path)
{
    return ReadStandardBoxCandidates(Session, QString::fromUtf8(ReadWholeFile(Path)));
}

std::vector<TStandardBoxCandidate> LoadStandardBoxCandidates(const TQuorvikSession &Session)
{
    return LoadStandardBoxCandidates(Session, StandardCatalogPath());
}

} // namespace Quorvik
