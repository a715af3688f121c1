/*
 * Defines the reference tables, their counts, the data-file names, the flange header and the
 * constant tag, caption and name lists declared in tabeller.h. Each …XMLFelt array runs in
 * parallel with its …XMLAlias array, so entry n of both names the same field, and every pair is
 * sized Max…Felt + 1. NullstillTabeller zeroes the five record arrays and the three counts. It
 * empties every file name except the flange file, and it puts the flange file and flange header
 * back to the built-in defaults.
 */
#include "refdata/tabeller.h"

#include <cstring>

MaterialRec Materiale[MaterialTabellStr];
uint16_t MaxMaterial = 0;
MedieRecord Medier[MedieTabellStr];
SveiseMaskinRec Sveisemaskin[SveiseTabellStr];
TappeRec TappeSteder[TappeTabellStr];
TappeRec UtstyrSteder[TappeTabellStr];
int16_t MaxTappeSteder = 0;
int16_t MaxUtstyrSteder = 0;

// The flange table built into the program is DIN 2501 PN 10; the flange
// editor opens this bare name (relative to the working folder) until a
// flange file has been loaded.
static const char* const StdFlensStandard = "DIN 2501 PN10";
// A bare name with no folder. It is the initial value of FlenseFilNavn and is also restored by
// NullstillTabeller, so start-up and reset agree.
static const char* const StdFlenseFil = "flens_pp.xml";

// Only FlenseFilNavn starts non-empty; the other file names stay empty until something sets them.
std::string MaterialFilNavn, VeskeFilNavn, SveiseFilNavn, TappestedFilNavn, UtStyrFilNavn,
    FlenseFilNavn = StdFlenseFil, GjengeFilNavn, ReferanseFilNavn;
std::string FlensStandard = StdFlensStandard, FlensNavn;

// Indexed by the type code. Codes 7 to 11 and 14 to 17 have empty names, so MaterialTypeNavn
// returns an empty string for them, just as it does outside 0..20.
const char* const MaterialTyper[MaxMaterialType + 1] = {
    "Ukjent materiale", "Delkrystallinsk termoplast", "Amorf termoplast", "Herdeplast",
    "Glassfiberarmert herdeplast", "Duktilt støpejern", "Støpejern", "", "", "", "", "",
    "Betong", "Kobber", "", "", "", "", "Syrefast stål", "Rustfritt stål", "Sort stål"};

std::string MaterialTypeNavn(int type) {
  // The range check stops codes such as -1 or 21 from indexing outside MaterialTyper.
  if (type < 0 || type > MaxMaterialType) return {};
  return MaterialTyper[type];
}

// Entry n captions bit 1<<n of Sveisbarhet: index 0 "Buttsveis" is SveisButt (1) and index 5
// "Elektroder" is SveisElektroder (32).
const char* const SveisbarhetTekst[6] = {"Buttsveis",  "Tråd og ekstrudersveis",
                                         "Elektromuffe", "Muffesveis",
                                         "Gassveis",   "Elektroder"};
// Same rule for Limes: index 0 is LimLosemiddel (1) and index 1 is LimTokomponent (2).
const char* const LimesTekst[2] = {"Lim / løsemiddel", "Tokomponent"};

// The tags follow the file's order, not MaterialRec's field order. For example, `type` is index 2
// here, while MaterialType is the record's first field.
const char* const MaterialXMLFelt[MaxMaterialFelt + 1] = {
    "navn",        "ruhet",       "type",         "sigma",     "mrs",
    "densitet",    "utvidelse",   "emodul",       "mintemp",   "maxtemp",
    "varmeledningstall", "fugetrykk", "varmetrykk", "sveisetrykk1", "sveisetrykk2",
    "mindiameter", "maxdiameter", "maxhastighet", "nr",        "sveis",
    "sveistemp",   "sveisstandard", "lim",        "tekst",     "standard"};
// Must keep the length and order of MaterialXMLFelt. Entry n is the editor's column title for tag
// n, so `navn` is shown as "Rørmateriale".
const char* const MaterialXMLAlias[MaxMaterialFelt + 1] = {
    "Rørmateriale",  "Ruhet",          "Type",          "Strekkspenning",       "MRS",
    "Densitet",      "Utvidelse",      "Emodul",        "Min. brukstemperatur", "Max. brukstemperatur",
    "Varmeledningstall", "Fugetrykk",  "Varmetrykk",    "Sveisetrykk 1",        "Sveisetrykk 2",
    "Min. diameter", "Max. diameter",  "Max hastighet", "Nr",                   "Sveistall",
    "Sveistemperatur", "Sveisestandard", "Limtall",     "Tekst",                "Produksjonstandard"};

const char* const VeskeXMLFelt[MaxVeskeFelt + 1] = {"medienavn", "medieviskositet", "mediedensitet",
                                                    "medietemperatur", "datablad"};
const char* const VeskeXMLAlias[MaxVeskeFelt + 1] = {"Navn", "Viskositet", "Densitet", "Temperatur",
                                                     "Datablad"};

const char* const SveiseXMLFelt[MaxSveiseFelt + 1] = {"navn", "mekanisk", "mindim",
                                                      "maxdim", "sylinder", "nr"};
const char* const SveiseXMLAlias[MaxSveiseFelt + 1] = {"Navn",          "Mekanisk",      "Min. diameter",
                                                       "Max. diameter", "Sylinderflate", "Nr"};

const char* const TappestedXMLFelt[MaxTappestedFelt + 1] = {"navn", "kaldtvann", "varmtvann", "antall"};
const char* const TappestedXMLAlias[MaxTappestedFelt + 1] = {"Utstyr", "Kaldtvann", "Varmtvann", "Antall"};
// Uses the same tags as the tapping-point file, but the captions differ: `kaldtvann` is titled
// "Vannmengde" and `varmtvann` is marked unused.
const char* const UtstyrXMLFelt[MaxUtstyrFelt + 1] = {"navn", "kaldtvann", "varmtvann", "antall"};
const char* const UtstyrXMLAlias[MaxUtstyrFelt + 1] = {"Utstyr", "Vannmengde", "*ubrukt*", "Antall"};

const char* const FlenseXMLFelt[MaxFlenseFelt + 1] = {"ND",     "dia",   "di",         "dy",      "boltdia",
                                                      "boltant", "hoyde", "hullsirkel", "hulldia", "vekt"};
const char* const FlenseXMLAlias[MaxFlenseFelt + 1] = {
    "ND",            "rørdiameter Ø", "innerdiameter d1", "ytterdiameter D", "boltdiameter",
    "antall bolter", "høyde b",       "hullsirkel k",     "hulldiameter d2", "vekt"};

const char* const GjengeXMLFelt[MaxGjengeFelt + 1] = {"ND", "PD", "TD", "stigning", "OD", "KD", "KH", "BOR"};
const char* const GjengeXMLAlias[MaxGjengeFelt + 1] = {"ND",        "Rørdia.",    "Tommer",       "Stigning",
                                                       "Utv. dia.", "Kjernedia.", "Klaringshull", "Gjengebor"};

const char* const ReferanseXMLFelt[MaxReferanseFelt + 1] = {"kode", "firma", "lokalinfo", "wwwinfo",
                                                            "produktinfo"};
const char* const ReferanseXMLALias[MaxReferanseFelt + 1] = {
    "kode", "firma", "lokalt lagret informasjon", "internettside", "produktinfofmasjon"};

void NullstillTabeller() {
  // Clears every byte of the five record arrays, whatever was loaded before.
  std::memset(Materiale, 0, sizeof Materiale);
  std::memset(Medier, 0, sizeof Medier);
  std::memset(Sveisemaskin, 0, sizeof Sveisemaskin);
  std::memset(TappeSteder, 0, sizeof TappeSteder);
  std::memset(UtstyrSteder, 0, sizeof UtstyrSteder);
  MaxMaterial = 0;
  MaxTappeSteder = 0;
  MaxUtstyrSteder = 0;
  MaterialFilNavn.clear();
  VeskeFilNavn.clear();
  SveiseFilNavn.clear();
  TappestedFilNavn.clear();
  UtStyrFilNavn.clear();
  GjengeFilNavn.clear();
  ReferanseFilNavn.clear();
  // The flange file and header go back to the built-in defaults rather than to empty, so the
  // flange editor still has a file to open.
  FlenseFilNavn = StdFlenseFil;
  FlensStandard = StdFlensStandard;
  FlensNavn.clear();
}
