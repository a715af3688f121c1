#pragma once
// The grid behind the eight reference file editors (materials, fluids,
// welding machines, tapping points, equipment, threads, flanges and
// references): one row per entry of the file, one column per tag of the
// file's tag list, every cell the tag's text exactly as it stands. Loading,
// saving, the row commands and the flange table fill live here; the editor
// windows only show the grid.
//
// The grid holds every entry of the file however many there are, with
// empty rows after them to add to (never fewer than 49 data rows), so a
// save never drops an entry the user did not delete.
#include <string>
#include <vector>

#include "app/trygglagring.h"

enum class ReferanseFilType {
  Materialer, Vesker, Sveisemaskiner, Tappesteder, Utstyr, Gjenger, Flenser, Referanser,
};
constexpr int AntallReferanseFilTyper = 8;

// What a cell of a column must hold for the loaders to read it.
enum class KolonneType { Tekst, Heltall, Desimal };

// One kind of reference file and its editor.
struct ReferanseFilSort {
  ReferanseFilType type;
  const char* vindu;        // window name for SaveWindow/LoadWindow
  const char* gridSeksjon;  // settings section of the column widths
  const char* rot;          // root element
  const char* indreRot;     // element around the entries inside the root, or ""
  const char* post;         // entry element
  const char* const* felt;  // tags, in column order
  const char* const* titler;
  int kolonner;
  const KolonneType* typer;
  std::string* filNavn;     // the file-name variable the editor edits
  void (*last)(const std::string&);  // the loader run after a save, or null
  const char* lagreSomTekst;         // "Lagre som ..." ("Lagre som .." for tapping points)
  bool snarveier;       // Ctrl+O, Ctrl+S, Ctrl+Q
  bool radKommandoer;   // "Rediger": "Sett inn linje", "Slett linje"
  bool flyttRader;      // rows can be dragged to another place
  bool flensinfo;       // the flange header (FlensStandard, FlensNavn)
  const char* sisteFil;     // setting of the file used last, when the variable is empty
  const char* standardFil;  // else this file of the "xml" folder
};

const ReferanseFilSort& ReferanseSort(ReferanseFilType type);

// Data rows a grid never has fewer of, and empty rows kept after the last entry.
constexpr int MinDataRader = 49;
constexpr int LedigeRader = 20;

class ReferanseGrid {
 public:
  explicit ReferanseGrid(const ReferanseFilSort& sort);

  const ReferanseFilSort& Sort() const { return *sort_; }
  int Kolonner() const { return sort_->kolonner; }
  // Data rows, numbered 1..DataRader() as in the editor (row 0 is the titles).
  int DataRader() const { return static_cast<int>(rader_.size()); }
  const std::string& Celle(int rad, int kol) const;
  void SettCelle(int rad, int kol, const std::string& tekst);
  std::string Tittel(int kol) const { return sort_->titler[kol]; }

  // Empties every cell (keeping MinDataRader rows).
  void Tom();
  // Loads `fil`: every entry, in file order, one row each. A value that is
  // not UTF-8 is taken as Windows-1252. False when the file cannot be
  // opened (the grid is then empty). The flange grid also reads `flensinfo`
  // into FlensStandard and FlensNavn when the file has it.
  bool Hent(const std::string& fil);
  // Writes every row whose first cell is not empty, in row order, through
  // LagreTrygt. Does not reload.
  LagreUtfall Lagre(const std::string& fil, std::string* melding = nullptr) const;

  // Row commands (r is a data row, 1-based). Inserting grows the grid by one
  // row, so nothing moves out of it; deleting moves the rows below up and
  // leaves an empty row at the end.
  void SettInnRad(int r);
  void SlettRad(int r);
  // Moves row `fra` to the place of row `til`, the rows between shifting.
  void FlyttRad(int fra, int til);
  // Adds empty rows so that at least LedigeRader follow the last filled one.
  void SikreLedigeRader();
  // Number of data rows up to the last one with any text.
  int BrukteRader() const;

  // The flange editor's "Lag ny": rows 1..36 from the built-in flange table.
  void LagNyFlens();

  // A cell of a number column whose text the loaders cannot read as a
  // number (an empty cell is fine: it reads as 0 without complaint).
  bool UgyldigTall(int rad, int kol) const;
  struct CelleRef { int rad, kol; };
  // Every such cell of a row that will be saved, in row then column order.
  std::vector<CelleRef> UgyldigeTall() const;

 private:
  const ReferanseFilSort* sort_;
  std::vector<std::vector<std::string>> rader_;
};

// True when the loaders read `tekst` as a number of column type `type`
// (Heltall: an optional sign and digits; Desimal: also a fraction with
// point or comma and an exponent; blanks allowed around).
bool GyldigTall(KolonneType type, const std::string& tekst);

// Loads the grid from the editor's file (the file-name variable; when it
// is empty, the file used last or the default file, which then becomes the
// variable), as every showing of an editor does.
bool HentReferanseFil(ReferanseGrid& grid);
// Saves the grid to `fil` (the file-name variable when empty), then loads
// the saved file again into the grid and runs the kind's loader so that the
// program uses the new values at once. The loaders of materials and fluids
// run too: what was saved is what the calculations read.
LagreUtfall LagreReferanseFil(ReferanseGrid& grid, const std::string& fil = {}, std::string* melding = nullptr);
// The Norwegian message for an outcome that is not Lagret; `grunn` is the
// writer's own message (what went wrong and what state the file is in).
std::string LagreFeilTekst(LagreUtfall utfall, const std::string& fil, const std::string& grunn = {});
// The window caption after a load: the file's full name; for the flange
// editor FlensStandard + " " + FlensNavn + " [" + file + "]".
std::string ReferanseTittel(const ReferanseGrid& grid);

// The flange report command of the flange editor ("Rapport", Ctrl+P): set
// by the reports when they are part of the program.
using FlensRapportFunc = void (*)(const ReferanseGrid& grid);
extern FlensRapportFunc FlensRapport;
