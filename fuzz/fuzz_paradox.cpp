// Paradox tables of the legacy database, read through the store's reading interface. The input
// is the .DB file; bytes after a line "--MB--" become the table's .MB file of memo texts, and
// bytes after a line "--PX--" (last, when both are there) its primary index, which is also read
// on its own from the root its header names.
#include "FuzzSupport.h"

#include "data/ParadoxFile.h"
#include "model/QuorvikError.h"

#include <QFile>

namespace {

// Writes the part of the input after Marker as the companion file Name (or removes the file when
// the input has no such part) and leaves the part before it in Bytes.
QString SplitCompanion(QByteArray &Bytes, const QByteArray &Marker, const QString &Name)
{
    const QString path = QuorvikFuzz::WorkFolder() + QLatin1Char('/') + Name;
    const qsizetype split = Bytes.indexOf(Marker);
    if (split < 0) {
        QFile::remove(path);
        return {};
    }
    QuorvikFuzz::WriteInput(Name, Bytes.mid(split + Marker.size()));
    Bytes.truncate(split);
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    QByteArray bytes = QuorvikFuzz::Bytes(Data, Size);
    const QString index = SplitCompanion(bytes, "\n--PX--\n", QStringLiteral("T.PX"));
    SplitCompanion(bytes, "\n--MB--\n", QStringLiteral("T.MB"));
    const QString table = QuorvikFuzz::WriteInput(QStringLiteral("T.DB"), bytes);
    try {
        Quorvik::ReadParadoxTable(table, QStringLiteral("T"));
    } catch (const Quorvik::EQuorvikError &) {
    }
    if (!index.isEmpty()) {
        try {
            Quorvik::ReadPrimaryIndex(index, QStringLiteral("T"));
        } catch (const Quorvik::EQuorvikError &) {
        }
    }
    return 0;
}
