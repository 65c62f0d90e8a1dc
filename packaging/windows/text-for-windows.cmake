# cmake -DIN=<file> -DOUT=<file> -P text-for-windows.cmake: a UTF-8 text file made into one that
# Notepad opens right on every Windows 10: CRLF line ends, and the UTF-8 byte order mark, without
# which Notepads before Windows 10 1903 read the Hungarian letters in the local code page.
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 utf8_bom)
file(WRITE "${OUT}" "${utf8_bom}${text}")
