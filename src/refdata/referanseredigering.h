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
// save never drops an entry the user did not delete. The file is read as
// elements, not lines, so entries sharing a line, tags in another order and
// tags the grid has no column for all survive a load and a save.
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

// An element of a reference file the grid has no column for, kept to be
// written back: its attribute text, its value (text, entities decoded) or
// its child elements.
struct XmlElement {
  std::string navn, attributter, verdi;
  std::vector<XmlElement> barn;
};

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

  // Empties every cell (keeping MinDataRader rows) and forgets the file.
  void Tom();
  // The file the grid was loaded from (empty before any load); a plain save
  // writes here and nowhere else.
  const std::string& Fil() const { return fil_; }
  // Loads `fil`: every entry, in file order, one row each, however the
  // file breaks its lines; each tag into its column wherever it stands in
  // the entry; tags without a column, attributes and other elements kept
  // for the save. A file that is not UTF-8 is taken as Windows-1252. False
  // when the file cannot be opened (the grid is then empty). The flange
  // grid also reads `flensinfo` into FlensStandard and FlensNavn.
  bool Hent(const std::string& fil);
  // Writes every row whose first cell is not empty, in row order, with the
  // kept tags and elements, through LagreTrygt. Does not reload.
  LagreUtfall Lagre(const std::string& fil, std::string* melding = nullptr) const;
  // What a save would leave out of what was read: text the grid cannot
  // hold, and rows that are skipped for an empty first cell though other
  // cells hold text. Empty when a save keeps everything.
  std::vector<std::string> Tap() const;
  // Tags and elements kept without a column (for the status line).
  int BevarteElementer() const;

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
  struct Rad {
    std::vector<std::string> celler, celleAttributter;
    std::string attributter;           // of the entry element
    std::vector<XmlElement> ekstra;    // tags without a column, in file order
  };
  Rad NyRad() const;

  const ReferanseFilSort* sort_;
  std::vector<Rad> rader_;
  std::string fil_;
  std::string rotAttributter_;
  std::vector<XmlElement> andre_;    // other elements of the root
  std::vector<std::string> tapVedLasting_;
};

// Checks that `fil` holds a reference file of kind `sort`: an XML file with
// the root element and at least one entry whose first tag has a value.
// Empty when it does, else why not (Norwegian).
std::string KontrollerReferansefil(const ReferanseFilSort& sort, const std::string& fil);
// The kind of reference file the update delivers under `navn`
// ("materiale.xml", "flens_ANSI_150.xml", ...); null for other names.
const ReferanseFilSort* ReferanseSortForFilnavn(const std::string& navn);

// True when the loaders read `tekst` as the number written, for column type
// `type` (Heltall: an optional sign and digits, blanks around; Desimal:
// the program's number rule, TallSomSkrevet in app/Felles.h).
bool GyldigTall(KolonneType type, const std::string& tekst);

// Loads the grid from the editor's file (the file-name variable; when it
// is empty, the file used last or the default file, which then becomes the
// variable), as every showing of an editor does.
bool HentReferanseFil(ReferanseGrid& grid);
// Saves the grid, then loads the saved file again into the grid. With `fil`
// empty ("Lagre") it writes the file the grid was loaded from (the
// file-name variable when it never was), and runs the kind's loader only
// when that is the file the program uses, so an editor never writes over
// or switches away from a file opened elsewhere meanwhile. With `fil`
// ("Lagre som") the new file becomes the one the program uses and the
// loader runs. The loaders of materials and fluids run too: what was saved
// is what the calculations read.
LagreUtfall LagreReferanseFil(ReferanseGrid& grid, const std::string& fil = {}, std::string* melding = nullptr);
// The Norwegian message for an outcome that is not Lagret; `grunn` is the
// writer's own message (what went wrong and what state the file is in).
std::string LagreFeilTekst(LagreUtfall utfall, const std::string& fil, const std::string& grunn = {});
// The window caption after a load: the full name of the grid's file; for
// the flange editor FlensStandard + " " + FlensNavn + " [" + file + "]".
std::string ReferanseTittel(const ReferanseGrid& grid);

// The flange report command of the flange editor ("Rapport", Ctrl+P): set
// by the reports when they are part of the program.
using FlensRapportFunc = void (*)(const ReferanseGrid& grid);
extern FlensRapportFunc FlensRapport;
