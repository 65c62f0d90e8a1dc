#pragma once
// What the monkey types into a box: texts every box must survive (empty, blanks, signs, hex forms,
// huge numbers, reals, letters, Hungarian letters, control characters, a long string) mixed with
// ordinary numbers that take the program into its interesting states (a region, a short preset).
#include <QString>

class MonkeyRandom;

// One text; long ones are meant to be pasted rather than typed key by key.
QString HostileText(MonkeyRandom& random);

// Texts longer than this are pasted (Ctrl+V) instead of typed.
inline constexpr int LongestTypedText = 64;
