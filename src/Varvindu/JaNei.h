#pragma once
// The yes/no question and the one-line input every part of the program uses.
// The dialogs themselves are the platform's (the Qt windows TJaNeiForm and
// TInputForm); the rules around them live here.
#include <string>

// Asks `sporsmal`; true for "Ja". Closing the window any other way gives
// `standard`.
bool AskJaNei(const std::string& sporsmal, bool standard);

// The text of the last InputStr (empty when cancelled), also kept in the
// per-user setting "LastInputStr".
extern std::string LastInputStr;
// True when every character of LastInputStr is a comma, a full stop or a
// digit (an empty input counts as numeric).
extern bool NumericInput;

// One line of input with caption "Input:". An empty `standard` proposes the
// user's last input. Returns the text, empty when cancelled.
std::string InputStr(const std::string& ledetekst, const std::string& standard);
