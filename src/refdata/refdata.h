#pragma once
// Loaders of the reference data files into the tables of refdata/tabeller.h,
// the item price search, and the start-up steps that install the shipped
// default files and load them in the program's order.
//
// Each loader reports through the warnings list (NyAdvarsel): 10 for a
// file that cannot be opened, 70 for a missing root element, 101 for the
// "Laster inn ..." line and 102 for each entry loaded.
#include <string>
#include <vector>

// The lists the editor shows, in file order (a position is the table index).
extern std::vector<std::string> MaterialListe;      // material names
extern std::vector<std::string> MedieListe;         // fluid names (both fluid lists)
extern std::vector<std::string> SveisemaskinListe;  // welding machine names

// Default file names in the "xml" program folder.
inline constexpr const char* MaterialFil = "materiale.xml";
inline constexpr const char* VeskeFil = "vesker.xml";
inline constexpr const char* SveiseFil = "sveis.xml";
inline constexpr const char* TappestedFil = "tappsted.xml";
inline constexpr const char* UtstyrFil = "utstyr.xml";
inline constexpr const char* FlensFil = "flens.xml";
inline constexpr const char* GjengeFil = "gjenger.xml";
inline constexpr const char* ReferanseFil = "referanser.xml";
inline constexpr const char* PrisFil = "priser.xml";

void HentMaterialer(const std::string& S);
void HentMedier(const std::string& S);
void HentSveisemaskin(const std::string& S);
void HentTappeSteder(const std::string& S);
void HentUtstyrSteder(const std::string& S);
// Replaces rows of the built-in flange table (Rorvar_dimensjon.h) whose ND
// matches the file's entry at the same position. Silent when the file is
// missing: the built-in table stays.
void HentFlensData(const std::string& S);

// The full file name the loaders use for S ("" stays "").
std::string FullFilNavn(const std::string& S);

// One entry of the price file.
struct PrisVare {
  std::string varenr, tekst, tekst2;
  double utpris = 0;  // price
  double vekt = 0;    // kg
};
// Searches SolvantaPath("xml") + "priser.xml" for the first entry whose
// varenr equals `varenr` exactly. Reports a missing file (8) and a number
// that is not there (11); true and `vare` filled when found.
bool FinnVare(const std::string& varenr, PrisVare& vare);

// ---- Start-up ----

// Copies each shipped default file from ShippedDataFolder() + "xml/" into
// SolvantaPath("xml") (the files of StandardDataFilNavn) when the user has
// no file of that name; never overwrites. Returns the number of files copied.
int InstallerStandardData();

// Makes the XML unit's messages reach the warnings list.
void InstallerXmlMelding();

// Called by the XML download when a later version of the program has one;
// while it is null, answering yes to the download question does nothing
// more than the no answer.
using XmlNedlastingFunc = void (*)();
extern XmlNedlastingFunc XmlNedlasting;

// The main window's creation steps that concern reference data:
// 1. the reference and thread file names (SisteReferanseFil, SisteGjengeFil)
void SettReferanseFilNavn();
// 7. the material file, asking "Vil du laste ned XML-data fra internett"
//    when it is missing
void LastMaterialData();
// 9. fluids, welding machines, tapping points, equipment;
// 10. flanges when LoadFlanges is set
void LastOvrigeReferanseData();
// Steps 1, 7, 9 and 10 in that order, for callers that have nothing to do
// between them.
void LastReferanseData();
