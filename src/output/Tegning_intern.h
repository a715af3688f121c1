#pragma once
// The walk over the run that the drawing's units share.
#include <cstdint>
#include <string>

#include "Rorvar/Rorvar.h"

// Told of each component of the walk (ValgtObjekt holds it) and of the
// branches entered and left (side 1 right, 2 left).
struct TegneBesok {
  virtual ~TegneBesok() = default;
  // True stops the walk of this line (a hit).
  virtual bool besok(int32_t pos) = 0;
  virtual void inn(int side) {}
  virtual void ut() {}
};

// Walks the current run in drawing order, loading each component into
// ValgtObjekt; the pointer and ValgtObjekt are as before afterwards.
void GaaTegning(TegneBesok& b);
// Reads the pointer's component into ValgtObjekt without warnings; false
// (and a cleared ValgtObjekt) when the block is no component.
bool LesTegneObjekt();
// The click (mm) lies within 4 mm of the symbol's anchor.
bool Treffer(const RorRecord& r, int32_t x, int32_t y);
// A whole number as typed in a box; `ellers` when it is not one (or does not
// fit the stored 16-bit field).
int16_t TallEllers(const std::string& tekst, int16_t ellers);
