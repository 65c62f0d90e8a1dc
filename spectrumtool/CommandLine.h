#pragma once
// The batch tool's command line as UTF-8, on every system: on Windows from the wide command line
// (the narrow argv holds the ANSI code page, in which "C:\Mérések ő\" has no spelling), and
// elsewhere argv as it is. And a check of standard output before a long run.
#include <optional>
#include <string>
#include <vector>

// The arguments in UTF-8, from UTF-16 ones (Windows' wide command line); an unpaired surrogate
// becomes '?'.
std::vector<std::string> Utf8Arguments(const std::vector<std::u16string>& wide);

// The program's arguments without its own name, in UTF-8.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Why the descriptor cannot take the spectrum, found before a run rather than after it: closed,
// open for reading only, or a pipe whose reader has gone. Nothing when it can be written to.
std::optional<std::string> OutputDescriptorProblem(int fd);
