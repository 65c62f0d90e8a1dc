#pragma once
// The binary files of the two big makers of multichannel analyzers, read from the layouts their
// public descriptions give (tests/spectrumfile/fixtures/README.md names them): ORTEC's CHN
// (MAESTRO, GammaVision, the digiBASE) and integer and real SPC, and Canberra's CNF (Genie 2000,
// Osprey, Lynx). Every field is read only after its bytes are known to lie in the file.
#include <QByteArrayView>
#include <optional>

#include "spectrumfile/SpectrumFileReader.h"

// Which of these layouts the bytes begin like, or nothing: CHN by its type word -1, SPC by its
// words 1 and 1 (integer) or 5 (real), CNF by a directory entry of its acquisition parameters or
// channel data at byte 0x70. Text never begins like any of them.
std::optional<SpectrumFileLayout> BinaryLayoutOf(QByteArrayView bytes);

// A 32-byte header (type -1, the MCA and segment, the start's seconds, the real and live times
// in 20 ms ticks, the start as DDMMMYY* and HHMM, the first channel and the number of channels),
// one 32-bit count per channel, then a trailer (-101 or -102) whose sample description becomes
// the title. Refused: a file cut short, no channels, counts that do not begin at channel 0.
bool ReadChn(QByteArrayView bytes, LoadedSpectrum& spectrum, SpectrumFileMessage* why);

// Records of 128 bytes: the first holds pointers to the others, the channel count and the real
// and live times in seconds (32-bit reals); the spectrum's records hold one 32-bit count (integer
// SPC) or real number (real SPC) per channel; the acquisition record the start as text. A real
// SPC's counts come as FractionalCounts with a note. Refused: a pointer outside the file, a file
// cut short, no channels, a negative or infinite count.
bool ReadSpc(QByteArrayView bytes, LoadedSpectrum& spectrum, SpectrumFileMessage* why);

// A directory of blocks at 0x70, 48 bytes an entry (the block's type, its place at +10); the
// acquisition parameters' block (0x12000) holds the start (100 ns ticks since 17 Nov 1858) and the
// real and live times (negative 100 ns ticks) at the offset its header gives; the channel data's
// block (0x12005) the channel count and one 32-bit count per channel. Refused: either block
// missing, a place outside the file or where the block does not begin, a file cut short.
bool ReadCnf(QByteArrayView bytes, LoadedSpectrum& spectrum, SpectrumFileMessage* why);
