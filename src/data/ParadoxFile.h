#pragma once
// Paradox table files on disk, read and checked with pxlib.
//
// Writing never patches a table in place (the library's own writing reuses deleted slots out
// of key order and leaves the primary index stale): the whole table is written as new files,
// records in key order, the header copied with only its counters brought up to date, and a
// fresh primary index (.PX) when the table has one. The new files are then read back and
// compared record by record before anyone may swap them in.

#include "ParadoxTable.h"

#include <QString>

namespace Quorvik {

// The .PX file that belongs to a .DB file ("Org.DB" → "Org.PX"). An existing file is found
// without regard to case; a new one takes the case of the .DB file's extension.
QString PrimaryIndexPath(const QString &DataPath);
// The .MB file of memo texts that belongs to a .DB file, found the same way.
QString MemoFilePath(const QString &DataPath);

// The secondary index files of a table (".Xnn", ".Ynn", ".XGn", ".YGn"), which a rewrite
// could not keep up to date.
QStringList SecondaryIndexFiles(const QString &DataPath);

// Reads a whole table, with the memo texts that lie in its .MB file (ParadoxMemo.h). TableName
// names it in messages. A missing file, a file that is not a Paradox table, or a damaged one
// (a memo text the .MB file does not hold names its field and record) raises ELegacyDataError
// naming it. A table whose last block ends early in the file is read as long as every record is
// whole. The primary index is not needed for reading: one that cannot be read (cut short, not
// an index, made for another key) is passed over as if it were missing, and the next save
// writes it whole.
TParadoxTable ReadParadoxTable(const QString &DataPath, const QString &TableName);

// One entry of the bottom level of a primary index: the key of the first record of a data
// block, the block's number and the number of records in it.
struct TPrimaryIndexEntry
{
    QByteArray Key;
    int Block = 0;
    int Records = 0;
};

// The bottom level of a primary index file, in key order, reached from the root block that the
// header names (which need not be the first block of the file) through the levels the header
// gives. A file that is not a primary index, or whose blocks do not make such a tree, raises
// ELegacyDataError naming TableName.
std::vector<TPrimaryIndexEntry> ReadPrimaryIndex(const QString &IndexPath, const QString &TableName);
// The signature of the table's files as they are on disk now.
TTableSignature ReadTableSignature(const QString &DataPath);

// Writes Table as the files DataPath and, for a keyed table, IndexPath; then reads them back
// with pxlib and compares them with Table. Table's records must already be in their final
// order (TParadoxTable::SortByKey). Raises ELegacyDataError; the caller removes the files.
void WriteParadoxTable(const TParadoxTable &Table, const QString &DataPath, const QString &IndexPath);

// A new, empty table: the header as pxlib lays it out for these fields, with the given block
// size (in KiB), DOS code page and number of key fields (0 for a table without key). A keyed
// table gets an index header as well. Used to create the demonstration database.
TParadoxTable NewParadoxTable(const QString &TableName, const std::vector<TParadoxField> &Fields, int KeyFieldCount,
                              int BlockSizeKiB, int CodePage);

} // namespace Quorvik
