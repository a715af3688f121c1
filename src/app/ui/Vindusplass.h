#pragma once
// Window places kept between runs. What is saved and put back is the
// window's inside (its client area): before a window is shown its frame is
// not known on X11, so a frame position put back would be taken for the
// inside, and the window would climb by its title bar at every start. A
// window never saved is left where the window manager puts it.
#include <string>

#include "app/hs_reg.h"

class QWidget;

// Whether a place was ever saved under `navn` (the name given SaveWindow).
bool VindusplassLagret(const std::string& navn);

// Puts the inside of `w` at (x, y); the size stays. A place that would put
// the title bar above or left of the screen puts the frame at the edge.
void PlasserInnside(QWidget* w, int x, int y);

// Puts the inside of `w` at the place `wp` read by LoadWindow when a place
// was saved under `navn`; returns whether it was.
bool PlasserSomLagret(QWidget* w, const std::string& navn, const WindowPlacement& wp);

// The place and size of the inside of `w`, for SaveWindow.
WindowPlacement Vindusplass(const QWidget* w, bool maksimert = false);

// "Alltid fremst" on or off for `w`. Changing the flags makes the window
// anew; it comes back visible if it was, with its inside where it was.
void SettAlltidFremst(QWidget* w, bool paa);
