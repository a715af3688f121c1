#pragma once
// The start of a window test: the program started afresh in `appdata`, with
// the settings, log, warnings and current object cleared and `plat` as the
// platform the windows use.
#include <string>

class Platform;

void StartVindusProgram(const std::string& appdata, Platform* plat);
