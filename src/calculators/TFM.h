#pragma once
// TFM marking codes (TverrFaglig Merkesystem): composing a code from
// location, system, component and running numbers, taking a stored code
// apart again, the running-number increment, and the five list files in the
// "data\tfm" folder.
#include <string>
#include <vector>

// The inputs of a code, as the window's boxes hold them.
struct TFMFelt {
  std::string Lokalisering, System, Nr1 = "01", Produkt, Nr2 = "01", IDNr, Tekst;
  bool Unik = false;
};

// "+" location "=" system "." Nr1 "-" component Nr2 suffix: the location up to
// its first blank, the first three characters of the system, the first two of
// the component (one when the second is a blank), the suffix "T" for a
// type-unique mark or else the ID number.
std::string TFMKode(const TFMFelt& f);

// "Hent fra liste": a marking-list line "code,text" back into the fields.
// The "T" mark or an ID number that follows the type number is taken apart
// from it (a stored code of this program never has letters in Nr2).
TFMFelt TFMFraLinje(const std::string& linje);

// "+": the field's whole number plus one, padded with "0" to its old length.
// False (field unchanged) when the text is empty or not a whole number.
bool TFMPluss(std::string& felt);

// The list files and their built-in contents.
enum class TFMListe { Lokalisering, System, SystemGruppe, Produkt, Tekst };
inline constexpr int AntallTFMLister = 5;
const char* TFMFilNavn(TFMListe l);  // "tfm-lokalisering.txt", ...
std::string TFMMappe();               // SolvantaPath("data\tfm")
// The fixed filter lists of the window: main system groups and component groups.
const std::vector<std::string>& TFMHovedgrupper();
const std::vector<std::string>& TFMProduktgrupper();
// The built-in system and component lists ("code description" lines).
const std::vector<std::string>& TFMSystemer();
const std::vector<std::string>& TFMProdukter();

// Writes each list file that does not exist: a copy of the program's
// shipped file, or the built-in list when the shipped file is missing too.
// Never overwrites the user's file. Returns the number of files written.
int InstallerTFMLister();

// The lines of a list file, trimmed, empty lines left out (Windows-1252 on
// disk, UTF-8 here). False when the file cannot be read.
bool LesTFMListe(TFMListe l, std::vector<std::string>& linjer);
// The same for a group filter, read with the text-file routines, which tell
// the user in their own words when the file cannot be opened or read.
bool LesTFMFilterliste(TFMListe l, std::vector<std::string>& linjer);
// The lines whose first `n` characters equal those of `prefiks`.
std::vector<std::string> TFMFiltrer(const std::vector<std::string>& linjer, const std::string& prefiks, size_t n);

// Search: the index of the first entry from `fra` whose upper-case text
// contains `sok` (already upper case); -1 when none.
int TFMSok(const std::vector<std::string>& liste, const std::string& sok, int fra);
std::string TFMStore(const std::string& s);  // upper case, Norwegian letters too

// FixSystem: which filter entries belong to the chosen system and component
// (-1 keeps the filter's selection).
struct TFMFilterValg {
  int hovedgruppe = -1, systemgruppe = -1, produktgruppe = -1;
};
TFMFilterValg TFMFixSystem(const std::string& system, const std::string& produkt,
                           const std::vector<std::string>& systemgrupper);

// The marking list file: "code,text" lines.
// Through the safe writer; `melding` receives why a save failed.
bool LagreTFMMerkeliste(const std::string& fil, const std::vector<std::string>& linjer,
                        std::string* melding = nullptr);
bool LesTFMMerkeliste(const std::string& fil, std::vector<std::string>& linjer);
