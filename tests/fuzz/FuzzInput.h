#pragma once
// What every harness shares: turning the fuzzer's bytes into text, and stopping the run with a
// readable message when an invariant does not hold (libFuzzer then saves the input as a crash).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

// The bytes as UTF-8 text; malformed sequences become U+FFFD, as they would when typed text
// arrives from the window system.
QString TextFromBytes(const uint8_t* data, size_t size);

// The text split at U+000A into exactly count parts: missing parts are empty, and the last part
// keeps any further line feeds.
QStringList SplitIntoParts(const QString& text, int count);

// True when the text is well-formed UTF-16: every high surrogate is followed by a low one and
// no low surrogate stands alone.
bool IsWellFormedUtf16(const QString& text);

// Prints what failed, with the values involved, and aborts.
[[noreturn]] void InvariantFailed(const char* invariant, const QString& detail);

// Checks an invariant of the code under test; the detail is only built on failure.
#define FUZZ_REQUIRE(condition, detail)                                                                      \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            InvariantFailed(#condition, (detail));                                                           \
    } while (false)
