#pragma once
// Conversion between the program's inner text (UTF-8) and the single-byte
// Windows-1252 text of stored records, settings, log and list files.
#include <string>
#include <string_view>

// UTF-8 to Windows-1252; a letter the code page cannot hold becomes '?'.
// Invalid UTF-8 bytes are taken as Windows-1252 bytes, so text that was never
// UTF-8 passes through unharmed.
std::string Utf8ToCp1252(std::string_view utf8);
// Windows-1252 to UTF-8. The five unassigned bytes map to U+0081 etc. so that
// a round trip keeps every byte.
std::string Cp1252ToUtf8(std::string_view cp);
// A whole plain text file from the program's UTF-8 text: Windows-1252 when
// every character fits (as older versions wrote), otherwise the UTF-8 byte
// order mark followed by the text in UTF-8, so that nothing becomes "?".
std::string TekstTilFil(std::string_view utf8);
// The contents of such a file as UTF-8: after a byte order mark UTF-8,
// otherwise Windows-1252.
std::string TekstFraFil(std::string_view bytes);
// Number of characters (code points) in a UTF-8 text.
size_t Utf8Length(std::string_view utf8);
// True when every byte of `s` belongs to a whole UTF-8 character.
bool HeltUtf8(std::string_view s);
// Upper case of a UTF-8 text, including the Norwegian letters.
std::string Utf8Upper(std::string_view utf8);
std::string Utf8Lower(std::string_view utf8);
// Length of the valid UTF-8 sequence at utf8[i]; 0 when the byte there does
// not begin one.
size_t Utf8SequenceLength(std::string_view utf8, size_t i);
// Compares two texts without regard to letter case, also for the letters
// of Windows-1252 beyond ASCII (æ and Æ, ø and Ø, å and Å, ...).
bool SameTextIgnoreCase(std::string_view a, std::string_view b);
