#pragma once
// The Central European code page 1250 (Windows), as the help documents' \'xx escapes use it.

// The Unicode character of one byte; bytes the code page leaves undefined give U+FFFD.
char16_t CodePage1250ToUnicode(unsigned char byte);
