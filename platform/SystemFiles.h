#pragma once
// The few calls on files that the savers and readers make to the operating system themselves,
// so that they keep the system's own error numbers and control how a finished file gets its
// name. One implementation per system: SystemFilesPosix.cpp (Linux) and SystemFilesWindows.cpp.
// Paths are Qt's (either separator); every call returns -1 or an errno value on failure, with
// the system's reason translated into the C runtime's errno numbers.
#include <QString>

#include <cstdint>
#include <cstdio>

// What a path names now.
enum class FileKind { Missing, Regular, Folder, Special };

struct FileStatus {
    FileKind Kind = FileKind::Missing;
    unsigned Permissions = 0; // the permission bits where the system has them (Linux), else 0
    // Marked read-only by its owner: no write bit at all (Linux), or the read-only attribute
    // (Windows). The mark, not whether this process could write anyway (root can).
    bool ReadOnly = false;
    int64_t Size = 0; // bytes, for a regular file
    // The last change of the file's content in the system's own finest unit (nanoseconds on
    // Linux, 100 ns ticks on Windows): only ever compared with another status of one file.
    int64_t ModifiedNs = 0;
};

// A new file, made for writing and refused when the name exists (O_CREAT | O_EXCL), with the
// usual 0666 less the umask; not handed on to programs this one starts, and written byte for
// byte. Its descriptor, or -1 with errno set.
int CreateNewFile(const QString& path);
// An existing file (or device, FIFO) opened for writing without truncating; as CreateNewFile.
int OpenFileForWriting(const QString& path);
// An existing device or FIFO opened for writing without waiting: a FIFO that no program reads is
// refused at once with ENXIO instead of blocking until a reader comes; the descriptor then blocks
// on writes as usual. As OpenFileForWriting otherwise.
int OpenSpecialFileForWriting(const QString& path);
// An existing file opened for reading, byte for byte; opening a FIFO does not wait for a writer.
int OpenFileForReading(const QString& path);

// What path names (links followed), or of an open descriptor.
FileStatus StatusOfPath(const QString& path);
FileStatus StatusOfOpenFile(int fd);
// Gives the open file the permission bits of the file it replaces; nothing where there are none.
void KeepPermissions(int fd, unsigned permissions);
// 0 when this process may write to the file at path, else errno.
int MayWriteTo(const QString& path);

// Writes the file's data through to the disk before its name is given; 0 or errno.
int FlushToDisk(int fd);
// Gives the file at from the name to, replacing a file of that name at once; 0 or errno.
int ReplaceWithFile(const QString& from, const QString& to);
// Gives the file at from the name to unless a file (or folder) of that name exists: then nothing
// changes and the result is EEXIST. Atomic where the system allows. 0 or errno.
int MoveFileWithoutReplacing(const QString& from, const QString& to);
// Removes a file; 0 or errno.
int RemoveFile(const QString& path);

// This process's number, for temporary names.
long ProcessNumber();

// Makes a standard stream pass its bytes through unchanged ("\n" stays "\n"), so that a file
// format's own line ends reach a file or a pipe as the format has them.
void KeepStreamBytes(std::FILE* stream);

// The program's folder as the system writes a path, ending with exactly one separator
// ("/usr/bin/" on Linux, "C:\Program Files\Velorin\" on Windows).
QString FolderWithSeparator(const QString& folder);
