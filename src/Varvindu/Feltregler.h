#pragma once
// The rules of the component panel without its window: how the panel is
// filled from the current object (ComboTypeChange, loaddata, with the
// display defaults they write into the record), and what every input box
// writes back into ValgtObjekt when its text changes. The window only holds
// controls named after the boxes; it asks here what to show and hands every
// change here, so a window test and a core test run the same rule.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "refdata/materialvalg.h"

// What a box does with its text.
enum class Regel : uint8_t {
  Tall,        // StrToDouble into the field
  Heltall,     // a signed whole number; unreadable text keeps the field
  Tekst,       // text cut to the field's capacity
  Undertype,   // UnderType := list position, then the panel is rebuilt
  Flagg,       // check box state into a boolean field
  Valg,        // list position into the field
  Radio,       // the radio button's own value into the field when checked
  RorStrekk,   // the run name (SetRorStrekkNavn), no calculation
  Torrvekt,    // TorrVekt and the wet weight derived from it
  BendRadius,  // coupled pair, radius in mm (bend panel)
  BendGangerD, // coupled pair, xD (bend panel)
  BoyRadius,   // coupled pair, radius in metres (page "Bøying")
  BoyGangerD,  // coupled pair, xD (page "Bøying")
  Diameter2,   // reducer outlet diameter and its nominal diameter
  SveiseMetode,// welding method; the panel is rebuilt
  UnderVann,   // flag, and the under-water panel follows it
  VareNr,      // item number; the lookup button follows it
  KalkBit,     // a bit of KalkulerNr (page "Innstillinger")
  Kalkuler,    // the Kalkuler flag
  VisTegning,  // Skjult := not the box
  Avbrudd,     // Avbrudd; stored without calculating
  NullObjekt,  // NullObjekt; stored without calculating
  TrorStikk,   // the tee's branch diameter; nothing typed means the main diameter
};

// What follows a box's change.
enum class Etter : uint8_t { Ingen, LagKalk, ComboTypeChange, LagreData };

// One input box of the panel or of a calculation page.
struct FeltRegel {
  const char* boks;     // component name (the widget's objectName)
  Regel regel;
  const char* felt;     // RorRecord field (Rorvar_felt.h name); "" when the rule knows it
  int indeks;           // element of an array field (VannMengd[1]); value for Radio/KalkBit
  bool tegning;         // the drawing shows this text: tell it after the change
  bool ikkeNegativ;     // a negative number is warned about (lengths, volumes, ...)
};

// Every box in one table; the window makes its controls from these names.
const std::vector<FeltRegel>& FeltRegler();
const FeltRegel* FinnFeltRegel(const std::string& boks);

// The result of one change: what follows and which other boxes now show
// another text (the coupled bend boxes, the wet weight, ...). The window sets
// those texts without running their rules again.
struct RegelSvar {
  bool kjent = false;     // a box of the table
  bool skrevet = false;   // the record was changed
  Etter etter = Etter::Ingen;
  bool tegning = false;   // tell the drawing that the object's texts changed
  std::vector<std::pair<std::string, std::string>> vis;      // box, text
  std::vector<std::pair<std::string, bool>> synlig;          // control, visible
};

// Writes box `boks` holding `tekst` into ValgtObjekt by its rule. For a list
// box (Undertype, Valg, SveiseMetode) the text is the list position; for a
// check box or radio button "1" or "0". `pos` is the list entry the text
// matches in a list with typing (-1 none); only Diameter2Combo uses it.
// Nothing else is run: see BoksEndret.
RegelSvar BoksRegel(const std::string& boks, const std::string& tekst, int pos = -1);

// The whole change: BoksRegel, then what follows it (LagKalk, ComboTypeChange
// or LagreData of the editor), then the warnings about the typed text (they
// are added after the calculation, which clears the list).
RegelSvar BoksEndret(const std::string& boks, const std::string& tekst, int pos = -1);

// Hook that runs what follows a change; null runs the editor's LagKalk,
// ComboTypeChange and LagreData directly.
extern std::function<void(Etter)> FeltEtterHandling;
// Told after a change of a text the drawing shows ("+ drawing" boxes).
extern std::function<void()> TegningOppdater;
// The caption the user sees beside a box ("rørlengd meter"); the window
// installs it so that warnings name the box as the screen does. Null or an
// empty answer: the component name.
extern std::function<std::string(const std::string& boks)> BoksLedetekst;

// The text a box shows for the current record (default form of DoubleToStr,
// whole numbers as integers, texts as stored, list boxes their position).
std::string BoksTekst(const std::string& boks);

// A value the editor computed into a number box is stored as the box shows
// it, as if the user had typed that text (field := StrToDouble(BoksTekst)).
// No calculation and no warning; boxes of other rules are left alone.
void LagreSomVist(const std::string& boks);

// A typed text that is not a clean number ("1O0", "12 kg") is read by
// StrToDouble; the box then shows this text of what was stored (every digit
// that was kept, so reading it again gives the same value). Empty when the
// text is clean, empty, or the box is no number box. A whole-number box
// whose text was refused shows the value it kept.
std::string RensetTall(const std::string& boks, const std::string& tekst);

// ---- The coupled bend boxes ----

// Which box of a coupled pair leads: true after the user entered a radius box
// (or pressed the radius button), false after an xD box. One for the program.
extern bool RadiusKAlk;
// The user entered box `boks`; sets RadiusKAlk for the coupled boxes.
void BoksInn(const std::string& boks);

// ---- Boxes that act on Enter or on a choice ----

// DiameterCombo: entry `pos` (-1 when typed) with text `tekst` was chosen.
// A position outside the tables leaves DiameterValg as it was (the
// calculation then finds the nearest row for a typed diameter).
void DiameterComboValg(int pos, const std::string& tekst);
// editND on Enter. False when the text names no nominal diameter (warning
// given); `vis` is the text the box shows afterwards. `pos` is the entry of
// DiameterCombo to select (when true).
bool EditNDEnter(const std::string& tekst, std::string& vis, int& pos);
// sType clicked at `pos`: BrukPN and the new sTypeList.
std::vector<std::string> sTypeValg(int pos);
// sTypeList clicked or Enter with `tekst`; sTypePos is sType's position (-1 none).
void sTypeListValg(int sTypePos, const std::string& tekst);
// EditBueLengde on Enter (metres): the bend radius from the arc length.
void BueLengdeEnter(const std::string& tekst);
// EditTilKote on Enter. False (box to be emptied) for an object under water.
bool TilKoteEnter(const std::string& tekst);
// EditmSec on Enter: the velocity turned into an inflow; returns the flow
// text for EditVannmengde.
std::string mSecEnter(const std::string& tekst);
// VektKalk ("Bruk beregnet rørvekt"): Vekt := the calculated pipe weight,
// kept as calculated; returns the text for EditVekt.
std::string VektKalkClick();
// ComboType chosen at `pos`: the record takes the type, and the panel is
// rebuilt and the object calculated and stored (ComboTypeChange).
void ComboTypeValgt(int pos);
// MaterialCombo chosen at `pos`: MaterialComboChange, then the calculation.
MaterialValg MaterialValgt(int pos);

// ---- Filling the panel (ComboTypeChange without its LagKalk, and loaddata) ----

struct PanelFyll {
  int typePanel = -1;                 // index into TypePanelNavn, -1 none
  std::vector<std::pair<std::string, std::string>> tekster;   // box, text
  std::vector<std::pair<std::string, int>> posisjoner;        // list box, position
  std::vector<std::pair<std::string, bool>> avkrysset;        // check / radio, state
  std::vector<std::pair<std::string, bool>> synlig;           // control, visible
  MaterialValg material;              // lists and texts of the material
  int materialPos = -1;               // entry of MaterialCombo
  std::vector<std::string> sTypeListe;
  std::string bilde;                  // picture file; "" keeps the previous one
  std::string rorStrekk;              // RorStrekkEdit
};

// Status bar panel 0: the reference numbers of the current object. Shown
// after the calculation, since they name the calculated series.
std::string ReferanseStatus();

// The twelve type panels, index = RorDelType.
extern const char* const TypePanelNavn[12];

// The inputs of the calculation pages (wall series, hydraulics, ballast,
// welding, clamps, filter holes), added to `p`.
void loaddata(PanelFyll& p);

// The record part of ComboTypeChange: the defaults a component gets when it
// is shown (material name, diameter, wall, the type's own values). The
// editor core runs it on every arrival, with or without a window, so a
// batch walk stores what the editor stores.
void ComboTypeChangeStandard();

// Writes the display defaults into ValgtObjekt and returns everything the
// panel shows. Runs no calculation (the editor's ComboTypeChange follows it
// with LagKalk).
PanelFyll ComboTypeChangeFyll();

// ---- Pictures ----

// The picture of the current object in the "images" folder: its own
// picture, subtype 00 of its type, then "default.bmp"; "" when none exists.
std::string ObjektBilde();
// Copies the shipped pictures (ShippedDataFolder() + "images/") into the
// user's "images" folder when a file of that name is missing there; never
// overwrites. Returns the number copied.
int InstallerStandardBilder();
