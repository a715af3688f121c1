#pragma once
// The HTML reports: the frame every report shares (head with the company
// letterhead, closing line, the three row writers), the pipe report of the
// current object and the list reports of the current run. Reports are
// written line by line through the text-file routines in Windows-1252 and
// opened in the user's browser; the Qt side can also render one to PDF.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/textfil.h"

// ---- The frame ----

// A text from a record, a setting or a panel made safe for the report:
// & < > " as entities, control characters as blanks, and every character
// that Windows-1252 cannot hold as a numeric character reference, so that
// nothing of it turns into "?" or into markup.
std::string HtmlTekst(std::string_view utf8);

// Creates (or overwrites) the report file and writes the head and the
// letterhead; returns the result of closing it.
int32_t CreateHTMLfile(const std::string& FilNavn);
// Appends the closing line; returns the result of closing the file.
int32_t EndHTMLfile(const std::string& S);

// The report file while a report writes its body (open for appending).
extern TextFile RapportFil;
// One line into RapportFil.
void RapportLinje(const std::string& linje);
// Row writers: label S (HTML, the program's own labels), value, unit e.
// TL writes N with DoubleToStr(0, x, N); TN the integer; TS the text e.
void TL(const std::string& S, double N, int x, const std::string& e);
void TN(const std::string& S, int32_t N, const std::string& e);
void TS(const std::string& S, const std::string& e);

// The style sheet teknisk.css: copied from the shipped files into the
// user's "xml" folder when missing there, never over the user's copy.
// True when the user's folder has it afterwards.
bool InstallerStilark();

// ---- The reports ----

// The boxes and settings of the report dialog.
struct RapportValg {
  bool objekt = true;       // "Objektdata"
  bool ror = true;          // "Rørdata"
  bool materiale = false;   // "Materialdata"
  bool mekanisk = false;    // "Mekanisk"
  bool hydraulikk = false;  // "Hydraulikk"
  bool tappesteder = false; // "Tappesteder"
  bool klammer = false;     // "Klammer"
  bool vekt = false;        // "Vektbelastning"
  bool sveising = false;    // "Sveising"
  bool filter = false;      // "Filter"
  bool vare = false;        // "Varedata"
  bool minimal = false;     // "Begrens detaljer i rapport"
  bool rekalkuler = true;   // "Rekalkuler før rapport genereres"
};

// ClearCheck: "Rørdata" and "Objektdata" on; "Mekanisk", "Hydraulikk",
// "Sveising", "Vektbelastning", "Filter" and "Klammer" off; the others kept.
void ClearCheck(RapportValg& v);
// Ticks the section of the editor's calculation tab `fane` (its caption:
// "Mekanisk", "Hydraulikk", "Klammer", "Vektbelastning", "Sveising",
// "Filter"); any other tab ticks nothing.
void VelgFane(RapportValg& v, const std::string& fane);
// The dialog is shown: returns "Sett som forvalgt rapport" (SavePipeReport)
// and, when it is set, loads the five remembered choices into `v`.
bool LesRapportOppsett(RapportValg& v);
// The dialog closes: SavePipeReport always, the five choices only when
// `forvalgt` is set.
void LagreRapportOppsett(const RapportValg& v, bool forvalgt);

enum class RapportType {
  Objekt,            // the pipe report of the current object
  Rorstrekk,         // "Liste over rørstrekk"
  Hydraulikk,        // "Hydraulisk rørliste"
  Sveisetabell,      // "Sveisetabell"
  Sveiseparametere,  // "Sveiseparametere"
  Vareliste,         // "Vareliste"
  Flensemaal,        // "Flensemål"
};

// Command-line name of a report ("objekt", "rorstrekk", ...), and back
// (false for an unknown name).
std::string RapportNavn(RapportType t);
bool RapportFraNavn(const std::string& navn, RapportType& t);
// The button caption, used as the PDF title ("Hydraulisk rørliste", ...).
std::string RapportTittel(RapportType t);
// "fluxenta.html" or "fluxentalist.html" in the temporary folder.
std::string RapportFilNavn(RapportType t);

// Writes report `t` into `fil` from the editor's current position and puts
// the position back. False, with a Norwegian message in `feil`, when there
// is nothing to report (no usable database) or the pipe report met a table
// index out of range.
// The file is written beside `fil` and put in place whole: a report that
// fails or is stopped by the user leaves the last complete file (feil is
// then RapportAvbrutt).
bool SkrivRapport(RapportType t, const RapportValg& valg, const std::string& fil, std::string& feil);
extern const char* const RapportAvbrutt;

// The pipe report alone ("Lag rapport"), into `fil`.
bool RapportKnappClick(const RapportValg& valg, const std::string& fil, std::string& feil);

// The dialog's way: writes `t` into its file in the temporary folder and
// opens it with the desktop's program. On failure a "FEIL" box says why.
// Returns the file written ("" on failure).
std::string LagRapport(RapportType t, const RapportValg& valg);

// The command line's way in: opens `db` as the editor does (never creating
// it), stands on the first component of the run `ror` (the run the editor
// would open when empty) and, when `pos` is not 0, on the component there.
// 0 with the database left open for SkrivRapport; 2 (no file), 3 (no
// database) or 4 (no such run or component) with `feil` saying why.
int AapneForRapport(const std::string& db, const std::string& ror, int32_t pos, std::string& feil);

// The texts the editor's panel shows for the current object.
struct PanelTekster {
  std::string ComboType, DiameterCombo, editND, sType, sTypeList;
  std::string ComboBoxVann, ComboBoxRespirent, SveiseMetodeCombo;
};
PanelTekster LesPanelTekster();

// The flange table of the report: row 0 the column titles, then one row per
// entry of the flange file in use (all of them), cells as the file holds them.
std::vector<std::vector<std::string>> FlensGrid();

// The flange editor's "Rapport": the flange report of the table as the
// editor shows it (edits not yet saved included), opened in the browser.
class ReferanseGrid;
void FlensRapportAvGrid(const ReferanseGrid& grid);
