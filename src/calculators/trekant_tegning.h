#pragma once
// The drawing of the "Pytagoras" window: the triangle in a box, flat or
// isometric, with the worked formulas beside it. Drawn through the print
// engine's drawing target, so the same routine draws the window and the
// printed page.
#include "calculators/trekant.h"
#include "output/tegneflate.h"

// View options and drawn sizes in device units (pixels on screen).
struct TrekantVisning {
  bool proporsjonal = false;  // Y in proportion to X
  bool isometrisk = false;
  bool farger = false;        // filled faces (isometric only)
  bool diagonalt = false;     // the triangle through the box diagonal (isometric only)
  bool kube = false;          // the whole box
  int XB = 200, YH = 200, ZD = 150, YS = 100;
  int DX = 250, DY = 250;     // corner D, the origin of the figure
  int TY = 100;               // top of the formula panel
};
// The window's view; it lives until the program ends.
extern TrekantVisning PytagorasVisning;

// The corners of the box: A, B, C the triangle (C the right angle), D the
// origin; AI..DI the back face.
struct TrekantHjorner {
  TegnePunkt A, B, C, D, AI, BI, CI, DI;
};
// beregn steps 2 to 5: YH, ZD and the corners for the view (YH and ZD are
// written back into `v`).
TrekantHjorner TrekantGeometri(const Trekant& t, TrekantVisning& v);

// Calculates the triangle and draws it with its labels and the formula
// panel on `c`.
void TegnTrekant(TegneFlate& c, Trekant& t, TrekantVisning& v);

// The zoom commands: the drawn sizes grow or shrink by 50, never below 50.
void TrekantZoom(TrekantVisning& v, bool inn);

// The printed page: the figure sized to the page width (a sixth of it for X).
TrekantVisning TrekantUtskrift(const TrekantVisning& v, int sidebredde);
