#include "CompoundFile.h"

#include <QtEndian>
#include <vector>

namespace Quorvik {

namespace {

constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 LastRegularSector = 0xFFFFFFFA;
constexpr qsizetype HeaderSize = 512;
constexpr qsizetype EntrySize = 128;
constexpr int HeaderFatSectors = 109;

class TCompoundFile
{
public:
    explicit TCompoundFile(const QByteArray &File) : FFile(File) {}

    quint16 U16(qsizetype At) const { return qFromLittleEndian<quint16>(FFile.constData() + At); }
    quint32 U32(qsizetype At) const { return qFromLittleEndian<quint32>(FFile.constData() + At); }

    bool ReadHeader()
    {
        if (FFile.size() < HeaderSize)
            return false;
        const quint16 shift = U16(30);
        if (shift != 9 && shift != 12)
            return false;
        FSectorSize = qsizetype(1) << shift;
        return true;
    }

    qsizetype SectorSize() const { return FSectorSize; }
    // Sector numbers count from the end of the header sector.
    qsizetype SectorOffset(quint32 Sector) const { return (qsizetype(Sector) + 1) * FSectorSize; }
    // The allocation tables and the directory are read only from whole sectors.
    bool InFile(quint32 Sector) const
    {
        return Sector <= LastRegularSector && SectorOffset(Sector) + FSectorSize <= FFile.size();
    }
    qsizetype SectorLimit() const { return FFile.size() / FSectorSize + 1; }

    // The sector allocation table, gathered from the sectors the header and the DIFAT chain name.
    bool ReadFat(std::vector<quint32> &Fat) const
    {
        const quint32 fatCount = U32(44);
        if (fatCount > quint32(SectorLimit()))
            return false;
        std::vector<quint32> fatSectors;
        for (int i = 0; i < HeaderFatSectors && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(U32(76 + 4 * i));
        const qsizetype perSector = FSectorSize / 4;
        quint32 difat = U32(68);
        for (qsizetype steps = 0; fatSectors.size() < fatCount && difat != EndOfChain && difat != FreeSector; ++steps) {
            if (!InFile(difat) || steps > SectorLimit())
                return false;
            const qsizetype at = SectorOffset(difat);
            for (qsizetype i = 0; i < perSector - 1 && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(U32(at + 4 * i));
            difat = U32(at + 4 * (perSector - 1));
        }
        for (const quint32 sector : fatSectors) {
            if (!InFile(sector))
                return false;
            for (qsizetype i = 0; i < perSector; ++i)
                Fat.push_back(U32(SectorOffset(sector) + 4 * i));
        }
        return true;
    }

private:
    const QByteArray &FFile;
    qsizetype FSectorSize = 0;
};

} // namespace

bool ReadCompoundFileNames(const QByteArray &File, QStringList &Names)
{
    Names.clear();
    TCompoundFile file(File);
    std::vector<quint32> fat;
    if (!file.ReadHeader() || !file.ReadFat(fat))
        return false;
    std::vector<bool> visited(fat.size(), false);
    for (quint32 sector = file.U32(48); sector != EndOfChain; sector = fat[sector]) {
        if (sector >= fat.size() || visited[sector] || !file.InFile(sector))
            return false;
        visited[sector] = true;
        const qsizetype begin = file.SectorOffset(sector);
        for (qsizetype entry = begin; entry < begin + file.SectorSize(); entry += EntrySize) {
            // The name is UTF-16 with its terminator, at most 32 characters in all.
            const quint16 nameSize = file.U16(entry + 64);
            if (nameSize > 64 || nameSize % 2 != 0)
                return false;
            if (nameSize < 2)
                continue; // an unused entry
            QString name;
            for (qsizetype at = entry; at < entry + nameSize - 2; at += 2)
                name.append(QChar(file.U16(at)));
            Names.append(name);
        }
    }
    return true;
}

} // namespace Quorvik
