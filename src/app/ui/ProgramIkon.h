#pragma once
// The program's icon (the one the desktop entry shows), built into the
// program so that windows can show it wherever the program runs from.
#include <QIcon>

QIcon ProgramIkon();
