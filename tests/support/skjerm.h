#pragma once
// A screen of its own for the window tests that need real frames: Xvfb on a
// free display number with the openbox window manager on it. Call before
// the QApplication is made; it sets DISPLAY and QT_QPA_PLATFORM=xcb. Both
// programs are stopped when the test program ends.
#include <string>

// True when Xvfb and the window manager run; otherwise `feil` says why and
// the environment is left as it was (the tests then skip).
bool StartSkjermMedVindusbehandler(std::string& feil);
