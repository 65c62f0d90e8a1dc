#pragma once
// Files saved under numbers ("7.jpg", "12.n42"): the highest number a folder already holds, and
// the move that gives a finished file its name without ever replacing one.
#include <QRegularExpression>
#include <QString>
#include <cstdint>

// The highest n among the names in folder (files, folders, links alike) that name matches with n
// as its first captured group, counting only n from 1 to 2147483647; 0 when there is none. A name
// with a number beyond 32 bits does not count: one stray "9999999999.jpg" would otherwise use
// up every number at once.
int32_t HighestFileNumber(const QString& folder, const QRegularExpression& name);

// The number to save under next: one above the highest that folder holds and above taken (a
// number this run has used), but never past 2147483647, where the move then finds the name taken.
int32_t NextFileNumber(const QString& folder, const QRegularExpression& name, int32_t taken = 0);

// Gives the file at from the name to, unless a file of that name exists: then nothing changes.
// Atomic where the file system allows (on Linux renameat2 with RENAME_NOREPLACE, or link and
// unlink; on Windows MoveFileExW without MOVEFILE_REPLACE_EXISTING), so a file another program
// writes under that name at the same moment is never replaced. Returns 0,
// or the system's error number (EEXIST for a name that is taken).
int MoveWithoutReplacing(const QString& from, const QString& to);
