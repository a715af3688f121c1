#pragma once
// The pipe system editor without its window: the one open database and its
// cursor, the current object, loading and storing it, creating components,
// the tree commands, the calculation driver and the run totals. The main
// window holds only controls; it forwards each click here and answers the
// refresh calls of EditorVisning. Command-line tools and tests drive the same
// functions with no window at all.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "arbapi/arbapi.h"

// What the editor asks of the window that shows it. Every call has a
// do-nothing default, so the core runs the same with or without a window.
class EditorVisning {
 public:
  virtual ~EditorVisning() = default;
  // The panel part of ComboTypeChange: fill every box from ValgtObjekt
  // (the window may write its display defaults into the record here).
  // The core calculates and stores right after.
  virtual void FyllPanel() {}
  // oppdater: show the results of the calculation just made.
  virtual void VisResultater() {}
  // The enabled states of the navigation and edit buttons changed.
  virtual void VisKnapper() {}
  virtual void VisTittel(const std::string& tittel) {}
  // The run name box (RorStrekkEdit).
  virtual void VisRorStrekkNavn(const std::string& navn) {}
  // A run walk starts (true) or ends (false): in between the window may
  // hold back what the walk shows of each component on its way.
  virtual void RundeGaar(bool paa) {}
};

// ---- Editor state (one for the program) ----
extern tDataArk DataArk;
extern int32_t RorStrekkNr;
extern std::string SisteObjektFilNavn;
extern std::string SisteLetStr;
// The window that shows the editor; nullptr when none (tools, tests).
extern EditorVisning* Visning;
// Whether Kalkuler ran through in the last LagKalk.
extern bool SisteKalkulerOk;

inline constexpr const char* ProgramTittel = "Varnholt 6.18";
inline constexpr const char* StandardDatabase = "pipes.fluxa";

// ---- Object store ----

// Opens (or creates) the database, makes sure it holds the default tree and
// stands on the first component of the last run. True when the file is a
// database the editor can use; otherwise nothing was written into it and the
// warning "<file> ER IKKE EN GYLDIG ARBOLINK-DATABASE" was given.
bool opendatabase(const std::string& fil);
// True when the open database can be shown and calculated: a database the
// editor stands in, writable or write-protected.
bool DatabaseBrukbar();
// True when it can also be written (every command that stores asks this).
bool DatabaseSkrivbar();
// True when it is open but write-protected: shown, walked and calculated on
// screen, nothing stored (what would have been is kept until it is closed).
bool DatabaseSkrivebeskyttet();
// The status-bar text for a write-protected database; empty otherwise.
std::string SkrivebeskyttetTekst();
// What a command-line tool says when it could store nothing in `fil`.
std::string SkrivebeskyttetMelding(const std::string& fil);
// Why the last open left no usable database, for the user (the file name
// `fil` first): cannot be opened, not a regular file, damaged, foreign.
std::string AapneFeilTekst(const std::string& fil);
// Where the current object is stored: the database file and its pointer
// record. A window that keeps a copy of the object to put back compares
// this first, so the copy never lands on another component.
struct ObjektSted {
  std::string fil;
  int32_t pos = 0;
  bool operator==(const ObjektSted&) const = default;
};
ObjektSted GjeldendeObjektSted();
// Reads the current pointer's record into ValgtObjekt; false when there was
// no 3056-byte record to read (ValgtObjekt is then left as it was).
bool LesData();
// Stores ValgtObjekt at the current pointer when its version tag is right.
bool LagreData();
// Brings the editor to the current position: read, buttons, panel,
// calculate and store.
void HentData();
// A copy of the current object as a new component in direction `retning`.
void nyttobjekt(tDirection retning, int16_t type, int16_t undertype);
// Menu "Ny": a new database file (after the window's save dialog).
bool NyDatabase(const std::string& fil);
// Menu "Åpne ...": another database file (after the window's open dialog).
bool AapneDatabase(const std::string& fil);
// The start-up steps of the main window that are not about controls:
// reference data, command line (database or ".pobj" file), database.
void EditorStart(const std::vector<std::string>& parametre);
// First display: fill the panel, calculate, store.
void FormShow();
// Closing: the database is closed and the end logged.
void EditorSlutt();

std::string GetRorStrekkNavn();
void SetRorStrekkNavn(const std::string& navn);

// ---- Navigation and structure commands ----

// Enabled states of the buttons and menu items, from the current pointer.
struct KnappTilstand {
  bool oButton = false, nButton = false, TopButton = false, BottomButton = false;
  bool hButton = false, vButton = false, MostRightButton = false, MostLeftButton = false;
  bool HomeKnapp = false, PushKnapp = false, PopKnapp = false;
  bool DocButton = false, MemoButton = false;
  bool PasteButton = false, PastePButton = false;
  bool SlettKnapp = false;
  // Commands that need a usable database at all (new object, copy, ...).
  bool Rediger = false;
  bool Merket = false;  // state of the "Merk dette objektet" box
};
KnappTilstand OppdaterKnapper();
const KnappTilstand& Knapper();  // as last computed

void oButtonClick();
void nButtonClick();
void TopButtonClick();
void BottomButtonClick();
void hButtonClick();
void vButtonClick();
void MostRightButtonClick();
void MostLeftButtonClick();
void HomeKnappClick();
void PushKnappClick();
void PopKnappClick();

struct NyMenyTilstand {
  bool Nyttobjekt = true, Nyttstikk1 = false, NyttStikk2 = false;
};
NyMenyTilstand NyMenyPopup();
struct RedigerTilstand {
  bool Angre = false, LimInn = false, LimInnPeker = false, Slett = false, KlippUt = false;
};
RedigerTilstand Rediger2Click();
// "Søk videre etter neste" enabled.
bool FindClick();

void NyKnappClick();
void Nyttstikk1Click();
void NyttStikk2Click();
void Nyttrrstrekk1Click();
void CopyButtonClick();
void CutButtonClick();
void PasteButtonClick();
void PastePButtonClick();
void SlettKnappClick();
void SpeedButton5Click();  // "Flytt opp"
void SpeedButton6Click();  // "Flytt ned"
void Angre1Click();
void MerketClick(bool merket);
void Sketterrrnr1Click();
void Finnnesteforekomst1Click();

// Documents and notes of the current pointer.
std::string DokumentNavn();  // "" when there is no link
void DocButtonClick();
void Nydokumenttilknytning(const std::string& fil);
void Slettdokumenttilknytning1Click();
// The note of the current pointer as text (up to its first zero byte).
std::string LesNotat();
// Stores `tekst` (Windows-1252, cut to 8192 bytes, zero-filled) as the note.
bool LagreNotat(const std::string& tekst);
// "Nytt notat": adds an empty note; true when added.
bool Nyttnotat1Click();

// The names of the runs of the current system, in tree order.
std::vector<std::string> RorStrekkListe();
// Run list double click: go to the first component of the run of that name.
bool VelgRorStrekk(const std::string& navn);

// ---- Calculation driver ----

// Calculates the current object, shows the results and stores it.
void LagKalk();
// The panel refresh (ComboTypeChange): fill the panel, then LagKalk.
void ComboTypeChange();
// "Kalkuler alt": the whole current run, then back to where the user was.
void KalkulerKnappClick();
// Walks the run down from the current position with inherited values.
void summer();
// The automatic values of the settings on the current record.
void SjekkReg();
// Calculation selection of the page "Innstillinger".
void SettKalkulerBit(int32_t bit, bool paa);
void SettAvbrudd(bool paa);
void SettNullObjekt(bool paa);
void SettSkjult(bool skjult);

// ---- Run totals ("Sum") ----
struct RorSum {
  int antall = 0;
  double pris = 0, timer = 0, vekt = 0, lengde = 0, volum = 0, effekt = 0;
  double timepris = 0, arbeid = 0, total = 0;
};
// Sums the current run (records read only, nothing calculated or stored)
// and returns the user to where the totals were asked for.
RorSum rorfilsum();
// The rows of the "Sum" window: caption, value text, unit.
struct SumLinje {
  std::string tekst, verdi, enhet;
};
std::vector<SumLinje> SumLinjer(const RorSum& s);

// ---- Batch run for the command-line calculator ----

// Opens `fil` as the editor does (never creating it) and stands on the first
// component of the run named `rorstrekk` (the run the editor would open when
// empty). 0, or 2 (no file), 3 (no database, closed again) or 4 (no such run,
// closed again) with a Norwegian message in `feil`.
int AapneRorstrekk(const std::string& fil, const std::string& rorstrekk, std::string& feil);

// Opens `fil` for a command-line tool as the editor does, never creating it,
// with the reference data loaded. 0; 2 when the file is missing, 3 when it
// is no database the editor can use (closed again, untouched); `feil` says why.
// A write-protected database opens (0): check DatabaseSkrivebeskyttet().
int AapneForVerktoy(const std::string& fil, std::string& feil);

// Why the last run walk ("Kalkuler alt", summer) stopped at damage in the
// file, naming the component; empty when it did not. Nothing past the
// damage was calculated or stored.
const std::string& RundeSkade();

// Opens `fil` as the editor does (never creating it), walks the run named
// `rorstrekk` (the run the editor would open when empty) exactly as
// "Kalkuler alt", and writes one line per component in walking order, then
// the run totals. Returns 0, or non-zero with a Norwegian message in `feil`:
// 3 when the walk stopped at damage in the file (RundeSkade; no totals),
// 6 when the database is write-protected (the walk is printed, nothing is
// stored).
int KjorKalkulatorRunde(const std::string& fil, const std::string& rorstrekk, std::ostream& ut,
                        std::string& feil);
