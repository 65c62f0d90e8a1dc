// The file calls on Windows, through the C runtime's wide-character calls (a path in any script,
// not only the ANSI code page's) and the Win32 API where the runtime falls short.
#include "platform/SystemFiles.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

std::wstring Wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// The C runtime's errno for a Win32 error code of the calls below.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return EINVAL;
    default:
        return EIO;
    }
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Windows says "not found" (ENOENT) for a path that leads through a file, as "Pictures\1.jpg"
// where Pictures is a file; Linux says ENOTDIR, the truer reason, which is given here too.
int OpenedOrWhy(int fd, const QString& path) {
    if (fd >= 0 || errno != ENOENT)
        return fd;
    QString folder = QFileInfo(path).absolutePath();
    for (;;) {
        const QFileInfo info(folder);
        if (info.exists()) {
            if (!info.isDir())
                errno = ENOTDIR;
            break;
        }
        const QString parent = info.absolutePath(); // a drive's or a share's root is its own
        if (info.isRoot() || parent == folder)
            break;
        folder = parent;
    }
    return fd;
}

} // namespace

// _O_BINARY: the runtime's default text mode would write every "\n" as "\r\n" (inside a JPEG,
// too) and read "\r\n" back as "\n". _O_NOINHERIT is the Windows form of O_CLOEXEC. The 0666 of
// Linux becomes read and write permission: Windows keeps no permission bits, a new file takes
// its folder's access rules.
int CreateNewFile(const QString& path) {
    return OpenedOrWhy(::_wopen(Wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                _S_IREAD | _S_IWRITE),
                       path);
}

// Windows has no controlling terminal, so no O_NOCTTY.
int OpenFileForWriting(const QString& path) {
    return OpenedOrWhy(::_wopen(Wide(path).c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT), path);
}

// Windows has no FIFOs in the file system that an open could wait on, so no O_NONBLOCK.
int OpenSpecialFileForWriting(const QString& path) {
    return OpenFileForWriting(path);
}

int OpenFileForReading(const QString& path) {
    return OpenedOrWhy(::_wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT), path);
}

namespace {

// A device (NUL, CON, COM1) has no attributes to read: opened without asking for any access, it
// tells its type, which is no disk file.
bool IsDevice(const std::wstring& path) {
    const HANDLE handle =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const DWORD type = ::GetFileType(handle);
    ::CloseHandle(handle);
    return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

} // namespace

FileStatus StatusOfPath(const QString& path) {
    const std::wstring wide = Wide(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
        FileStatus result;
        if (IsDevice(wide))
            result.Kind = FileKind::Special;
        return result;
    }
    FileStatus result;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        result.Kind = FileKind::Folder;
    else if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE)
        result.Kind = FileKind::Special;
    else
        result.Kind = FileKind::Regular;
    result.ReadOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    result.Size = (int64_t(data.nFileSizeHigh) << 32) | int64_t(data.nFileSizeLow);
    // Windows' own 100 ns ticks since 1601, as they are: only compared, never shown.
    result.ModifiedNs =
        (int64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | int64_t(data.ftLastWriteTime.dwLowDateTime);
    return result;
}

// A console or the NUL device opened as a file is a character device: Special.
FileStatus StatusOfOpenFile(int fd) {
    struct _stat64 status {};
    if (::_fstat64(fd, &status) != 0)
        return {};
    FileStatus result;
    if ((status.st_mode & _S_IFMT) == _S_IFREG)
        result.Kind = FileKind::Regular;
    else
        result.Kind = (status.st_mode & _S_IFMT) == _S_IFDIR ? FileKind::Folder : FileKind::Special;
    result.Size = int64_t(status.st_size);
    // The descriptor's handle gives the write time in 100 ns ticks; _fstat64 only to the second.
    FILETIME written{};
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle != INVALID_HANDLE_VALUE && ::GetFileTime(handle, nullptr, nullptr, &written))
        result.ModifiedNs = (int64_t(written.dwHighDateTime) << 32) | int64_t(written.dwLowDateTime);
    else
        result.ModifiedNs = int64_t(status.st_mtime);
    return result;
}

// No permission bits to keep: the replacing file takes its folder's access rules, as the
// replaced one had.
void KeepPermissions(int, unsigned) {}

int MayWriteTo(const QString& path) {
    return ::_waccess(Wide(path).c_str(), 2) == 0 ? 0 : errno;
}

// Windows has no fsync: _commit is FlushFileBuffers on the descriptor's handle.
int FlushToDisk(int fd) {
    return ::_commit(fd) == 0 ? 0 : errno;
}

// rename() on Windows refuses a target that exists, which would break every replacing save:
// MoveFileExW with MOVEFILE_REPLACE_EXISTING replaces it in one step, and
// MOVEFILE_WRITE_THROUGH returns only when the move is on the disk. A folder of that name is
// refused with ERROR_ACCESS_DENIED, told here as EISDIR, as rename() tells it on Linux.
int ReplaceWithFile(const QString& from, const QString& to) {
    const std::wstring target = Wide(to);
    if (::MoveFileExW(Wide(from).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    const DWORD error = ::GetLastError();
    if (error == ERROR_ACCESS_DENIED && IsFolder(target))
        return EISDIR;
    return ErrnoOf(error);
}

// MoveFileExW without MOVEFILE_REPLACE_EXISTING refuses a taken name (ERROR_ALREADY_EXISTS) in
// the same step as the move, so a file another program writes under that name at the same moment
// is never replaced: the Windows form of renameat2's RENAME_NOREPLACE. A folder of that name
// gives ERROR_ACCESS_DENIED, which is a taken name too.
int MoveFileWithoutReplacing(const QString& from, const QString& to) {
    const std::wstring source = Wide(from);
    const std::wstring target = Wide(to);
    if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
        return 0;
    const DWORD error = ::GetLastError();
    if (error == ERROR_ACCESS_DENIED && IsFolder(target))
        return EEXIST;
    return ErrnoOf(error);
}

int RemoveFile(const QString& path) {
    return ::_wunlink(Wide(path).c_str()) == 0 ? 0 : errno;
}

long ProcessNumber() {
    return long(::_getpid());
}

// The C runtime opens the standard streams in text mode, turning every "\n" into "\r\n":
// binary mode leaves the bytes as written, so CSV keeps its "\n" and SPE its own "\r\n".
void KeepStreamBytes(std::FILE* stream) {
    std::fflush(stream);
    (void)::_setmode(::_fileno(stream), _O_BINARY);
}

// Qt gives the program's folder with '/', as "C:/Program Files/Velorin"; Windows writes it with
// '\', and a folder path ends with one: "C:\Program Files\Velorin\".
QString FolderWithSeparator(const QString& folder) {
    const QString native = QDir::toNativeSeparators(folder);
    return native.endsWith(u'\\') ? native : native + u'\\';
}
