#pragma once
// The walk over the run that the drawing's units share.
#include <algorithm>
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

// Room the automatic layout keeps free on every page, in mm of the printable
// area: at the top, and at the foot, where on paper the header's two lines
// push the drawing down.
constexpr int32_t TegneToppRom = 3, TegneFotRom = 13;
// A drawing taller than the printable area continues on further pages: page
// p (from 0) holds what lies from p × the printable height down. More pages
// than this are not drawn (a damaged record may hold any height).
constexpr int TegneMaksSider = 500;
// The page of the drawing that a placement at height y (mm) lies on.
inline int TegneSide(int64_t y, int32_t hoyde) {
  if (y <= 0 || hoyde <= 0) return 0;
  return static_cast<int>(std::min<int64_t>(y / hoyde, TegneMaksSider));
}
// The page the preview shows, and the printable height it was drawn with:
// a click there lies that many pages down.
extern int TegneVistSide;
extern int32_t TegneSideHoyde;
