#include "spectrumtool/CommandLine.h"

#include <QString>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

std::vector<std::string> Utf8Arguments(const std::vector<std::u16string>& wide) {
    std::vector<std::string> arguments;
    arguments.reserve(wide.size());
    for (const std::u16string& argument : wide)
        arguments.push_back(
            QString::fromUtf16(argument.data(), static_cast<qsizetype>(argument.size())).toStdString());
    return arguments;
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::u16string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i)
        arguments.emplace_back(reinterpret_cast<const char16_t*>(wide[i]));
    ::LocalFree(wide);
    return Utf8Arguments(arguments);
#else
    return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

std::optional<std::string> OutputDescriptorProblem(int fd) {
#ifdef _WIN32
    if (::_get_osfhandle(fd) == -1)
        return "it is closed";
    return std::nullopt;
#else
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0)
        return "it is closed";
    if ((flags & O_ACCMODE) == O_RDONLY)
        return "it is open for reading only";
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) {
        // A pipe whose reader has closed its end reports an error at once.
        pollfd poll{fd, POLLOUT, 0};
        if (::poll(&poll, 1, 0) == 1 && (poll.revents & POLLERR) != 0)
            return "it is a pipe whose reader has gone";
    }
    return std::nullopt;
#endif
}
