#pragma once
// The system drawing: a schematic of the current pipe run that the user lays
// out by hand. Every placement (the symbol and its labels) lives in the
// component's own record, so the layout is stored with the data; this unit
// reads and changes those placements through the editor's current object and
// writes every change to the database at once. The tool window only mirrors
// the tool state kept here.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Rorvar/Rorvar.h"

// The tools of the tool window: exactly one is active.
enum class TegneVerktoy { Peker, Posisjon, Tekst, Rornummer, Diameter, Lengde, Flow, Trykk, Vare, Kote };

// What the tool window holds besides the active tool: the colour picker and
// the texts of the font size and line width boxes.
struct TegneValg {
  TegneVerktoy verktoy = TegneVerktoy::Peker;
  int32_t Farge = 0;                // Windows colour value (0x00BBGGRR), black
  std::string FontSize = "6";
  std::string LinjeTykkelse = "3";  // thirds of a millimetre
};
extern TegneValg Tegneverktoy;

// The database position of the selected component (drawn highlighted).
extern int32_t ValgtPosisjon;
// The next "Posisjon" click on a pipe sets its start point.
extern bool Startpunkt;

// What the drawing asks of the windows that show it; all may be empty.
struct TegningVinduer {
  // The editor's main window is visible (it then reloads the object itself).
  std::function<bool()> HovedvinduSynlig;
  // The editor reloads the current object (HentData in the window).
  std::function<void()> HentData;
  // The preview should be drawn again.
  std::function<void()> Tegn;
  // The tool window should show the current object's colour, font size
  // and line width (oppdaterknapper).
  std::function<void()> oppdaterknapper;
};
extern TegningVinduer TegneVinduer;

// The label of `o` that a label tool places; nullptr for the pointer and
// "Posisjon" tools.
TegneObjekt* Etikett(RorRecord& o, TegneVerktoy v);
// The text a label shows for ValgtObjekt (empty for "Varedata", which is
// placed but never written).
std::string EtikettTekst(TegneVerktoy v);

// The highest Retning of a component type.
int32_t MaxRetning(int16_t type);
// Rotation buttons: Retning - 1 / + 1 of the symbol, wrapping within the
// type's range; stored at once.
void RoterMotKlokken();
void RoterMedKlokken();
// Nudge buttons: the symbol moved by (dx, dy) mm; stored at once.
void FlyttObjekt(int32_t dx, int32_t dy);
// The boxes and the colour picker: the symbol's Font, Tykkelse, Farge.
// A font size or line width that is not a number gives 6.
void SettFontSize(const std::string& tekst);
void SettLinjeTykkelse(const std::string& tekst);
void SettFarge(int32_t farge);

// oppdaterknapper: the tool state takes the current symbol's colour, font
// size and line width (a size or width never set, 0, leaves the box as is).
void VerktoyFraObjekt();
// A tool button: the tool becomes active; a label tool also switches its
// label on (stored at once).
void VelgVerktoy(TegneVerktoy v);
// A right click on a label tool button: the label is cleared and hidden.
void SlettEtikett(TegneVerktoy v);

// Stores a click (mm) into placement `o` of ValgtObjekt: absolute, or
// relative to the symbol for a label; colour, line width and font size from
// the tool state; then writes the object.
void SetOpos(int32_t x, int32_t y, bool Relativ, TegneObjekt& o);
// Clears placement `o` of ValgtObjekt (a right click on a label tool).
void SlettTegneObjekt(TegneObjekt& o);
// Selects the component whose symbol lies within 4 mm of (x, y) mm.
void FindKlikkObject(int32_t x, int32_t y);
// A left click in the preview, already converted to mm from the top-left
// corner of the printable area, handled by the active tool.
void TegneKlikk(int32_t x, int32_t y);

// Draws ValgtObjekt (symbol and labels); red with label markers when it is
// the selected component and the output is the preview.
void tegnobjekt();
// The page procedure of the drawing: the whole run, with the one-line
// header with the run's name when on paper.
void paintTheBox();
// The preview's click handler: (X, Y) in device units from the printable
// area's corner.
void TegneBoksMouseDown(int button, int shift, int X, int Y);

// The editor loaded an object or changed a field the drawing shows.
void updateobject(bool uthev);
// After a change from the tool window.
void updateinside(bool uthev);

// The components of the current run in drawing order with their database
// positions (the walk the drawing makes: home, down the line, the branches
// of every component after home). The editor's pointer is left unchanged.
std::vector<int32_t> TegneRekkefolge();

// The printable area the layout fits into, in mm: paper size by the stored
// orientation less the printer margins.
struct TegneOmraade {
  int32_t bredde = 0, hoyde = 0;
};
TegneOmraade Tegneomraade();

// "Plasser automatisk": lays out the components of the current run inside
// the printable area: each line left to right in rows that wrap back the
// other way, bends turning the line, branches at right angles, pipes in
// proportion to their lengths where the page allows, pipe number and
// diameter labels on the pipes. Without `alle` the components already placed
// (symbol not at 0, 0) are left where they are. Each new placement is written
// to the database as a click would write it. Returns the number placed.
int PlasserAutomatisk(const TegneOmraade& flate, bool alle = false);
// Components of the current run that have a placement.
int AntallPlassert();
// The button: asks first whether components already placed are to be laid
// out again too.
int PlasserAutomatiskSpor(const TegneOmraade& flate);
