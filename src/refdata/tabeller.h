#pragma once
// The reference tables every calculation reads: materials, fluids, welding
// machines, tapping points and equipment, loaded from the XML data files at
// start-up (refdata/refdata.h) and replaced whole when the user opens
// another file. The record layouts are packed like the component record so
// that the editors and the reports see the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/shortstring.h"

#pragma pack(push, 1)

// One pipe material (materiale.xml, entry `materiale`).
struct MaterialRec {
  uint16_t MaterialType;                 // type code, see MaterialTyper
  ShortString<20> MaterialNavn;          // `navn`, short name in the material list
  ShortString<60> MaterialLangtNavn;     // `tekst`, long description
  double FT;                             // `fugetrykk`, joining-pressure factor P1
  double VT;                             // `varmetrykk`, heating-pressure factor P2
  double ST1;                            // `sveisetrykk1`, welding-pressure factor P3
  double ST2;                            // `sveisetrykk2`, welding-pressure factor P4
  double Emodul;                         // `emodul`, modulus of elasticity
  double Sigma;                          // `sigma`, design stress, MPa
  double Varmeledningstall;              // `varmeledningstall`, thermal conductivity
  double MRS;                            // `mrs`, minimum required strength, MPa
  double Densitet;                       // `densitet`, g/cm3
  double Ruhet;                          // `ruhet`, wall roughness, mm
  double Utvidelse;                      // `utvidelse`, mm per m and degree C
  double MinDiameter;                    // `mindiameter`
  double MaxDiameter;                    // `maxdiameter`
  double MaxHastighet;                   // `maxhastighet`
  int32_t MaterialTypeNr;                // `nr`, the entry's number (normally its position)
  int32_t Sveisbarhet;                   // `sveis`, weldability bits
  double SveisTemp;                      // `sveistemp`, heating-plate temperature, deg C
  int32_t SveisStandard;                 // `sveisstandard`
  int32_t Limes;                         // `lim`, gluability bits
  ShortString<30> Standard;              // `standard`, production standard
};
static_assert(sizeof(MaterialRec) == 251);
static_assert(offsetof(MaterialRec, MaterialNavn) == 2);
static_assert(offsetof(MaterialRec, MaterialLangtNavn) == 23);
static_assert(offsetof(MaterialRec, FT) == 84);
static_assert(offsetof(MaterialRec, Emodul) == 116);
static_assert(offsetof(MaterialRec, Sigma) == 124);
static_assert(offsetof(MaterialRec, MRS) == 140);
static_assert(offsetof(MaterialRec, MaxHastighet) == 188);
static_assert(offsetof(MaterialRec, MaterialTypeNr) == 196);
static_assert(offsetof(MaterialRec, Sveisbarhet) == 200);
static_assert(offsetof(MaterialRec, SveisTemp) == 204);
static_assert(offsetof(MaterialRec, SveisStandard) == 212);
static_assert(offsetof(MaterialRec, Limes) == 216);
static_assert(offsetof(MaterialRec, Standard) == 220);

// One fluid (vesker.xml, entry `medie`).
struct MedieRecord {
  ShortString<50> navn;   // display name: name + " " + temperature + "°C" when the temperature is not 0
  double densitet;        // kg/l
  double viskositet;      // kinematic viscosity, m2/s
  double temperatur;      // deg C
};
static_assert(sizeof(MedieRecord) == 75);
static_assert(offsetof(MedieRecord, densitet) == 51);
static_assert(offsetof(MedieRecord, viskositet) == 59);
static_assert(offsetof(MedieRecord, temperatur) == 67);

// One butt-welding machine (sveis.xml, entry `sveisemaskin`).
struct SveiseMaskinRec {
  ShortString<30> Navn;    // `navn`
  uint8_t Mekanisk;        // `mekanisk`, 1 = mechanical (not hydraulic)
  int32_t MinDim;          // `mindim`, smallest pipe diameter, mm
  int32_t MaxDim;          // `maxdim`, largest pipe diameter, mm
  double SylinderFlate;    // `sylinder`, hydraulic cylinder area
  int32_t MaskinNr;        // `nr`
};
static_assert(sizeof(SveiseMaskinRec) == 52);
static_assert(offsetof(SveiseMaskinRec, Mekanisk) == 31);
static_assert(offsetof(SveiseMaskinRec, MinDim) == 32);
static_assert(offsetof(SveiseMaskinRec, SylinderFlate) == 40);
static_assert(offsetof(SveiseMaskinRec, MaskinNr) == 48);

// One tapping point or piece of equipment (tappsted.xml / utstyr.xml, entry `tappested`).
struct TappeRec {
  ShortString<51> navn;    // `navn`
  double Vannmengde;       // `kaldtvann`, cold-water flow, l/s
  double Varmtvann;        // `varmtvann`, hot-water flow, l/s
  double Avlop;            // drain flow; not in either data file
  double Antall;           // `antall`
};
static_assert(sizeof(TappeRec) == 84);
static_assert(offsetof(TappeRec, Vannmengde) == 52);
static_assert(offsetof(TappeRec, Avlop) == 68);
static_assert(offsetof(TappeRec, Antall) == 76);

#pragma pack(pop)

// Table sizes: entries 0..100 and 0..29.
constexpr int MaterialTabellStr = 101;
constexpr int MedieTabellStr = 101;
constexpr int SveiseTabellStr = 101;
constexpr int TappeTabellStr = 30;

extern MaterialRec Materiale[MaterialTabellStr];
extern uint16_t MaxMaterial;          // entries loaded into Materiale
extern MedieRecord Medier[MedieTabellStr];
extern SveiseMaskinRec Sveisemaskin[SveiseTabellStr];
extern TappeRec TappeSteder[TappeTabellStr];
extern TappeRec UtstyrSteder[TappeTabellStr];
extern int16_t MaxTappeSteder;        // entries loaded into TappeSteder
extern int16_t MaxUtstyrSteder;       // entries loaded into UtstyrSteder

// Names of the material type codes 0..20 (empty for unused codes).
constexpr int MaxMaterialType = 20;
extern const char* const MaterialTyper[MaxMaterialType + 1];
// The type name for any code; empty outside 0..20.
std::string MaterialTypeNavn(int type);

// Weldability bits (Sveisbarhet) and gluability bits (Limes) with their captions.
constexpr int SveisButt = 1, SveisTraadEkstruder = 2, SveisElektromuffe = 4, SveisMuffe = 8,
              SveisGass = 16, SveisElektroder = 32;
constexpr int LimLosemiddel = 1, LimTokomponent = 2;
extern const char* const SveisbarhetTekst[6];
extern const char* const LimesTekst[2];

// Full names of the data files in use.
extern std::string MaterialFilNavn, VeskeFilNavn, SveiseFilNavn, TappestedFilNavn,
    UtStyrFilNavn, FlenseFilNavn, GjengeFilNavn, ReferanseFilNavn;
// Header of the flange table in use (shown in the flange report and panel).
extern std::string FlensStandard, FlensNavn;

// Tag lists of the data files in file order, with the editors' column titles.
constexpr int MaxMaterialFelt = 24;
extern const char* const MaterialXMLFelt[MaxMaterialFelt + 1];
extern const char* const MaterialXMLAlias[MaxMaterialFelt + 1];
constexpr int MaxVeskeFelt = 4;
extern const char* const VeskeXMLFelt[MaxVeskeFelt + 1];
extern const char* const VeskeXMLAlias[MaxVeskeFelt + 1];
constexpr int MaxSveiseFelt = 5;
extern const char* const SveiseXMLFelt[MaxSveiseFelt + 1];
extern const char* const SveiseXMLAlias[MaxSveiseFelt + 1];
constexpr int MaxTappestedFelt = 3;
extern const char* const TappestedXMLFelt[MaxTappestedFelt + 1];
extern const char* const TappestedXMLAlias[MaxTappestedFelt + 1];
constexpr int MaxUtstyrFelt = 3;
extern const char* const UtstyrXMLFelt[MaxUtstyrFelt + 1];
extern const char* const UtstyrXMLAlias[MaxUtstyrFelt + 1];
constexpr int MaxFlenseFelt = 9;
extern const char* const FlenseXMLFelt[MaxFlenseFelt + 1];
extern const char* const FlenseXMLAlias[MaxFlenseFelt + 1];
constexpr int MaxGjengeFelt = 7;
extern const char* const GjengeXMLFelt[MaxGjengeFelt + 1];
extern const char* const GjengeXMLAlias[MaxGjengeFelt + 1];
constexpr int MaxReferanseFelt = 4;
extern const char* const ReferanseXMLFelt[MaxReferanseFelt + 1];
extern const char* const ReferanseXMLALias[MaxReferanseFelt + 1];

// Empties every table and count and sets the file names and flange header
// to their start values (start-up and tests).
void NullstillTabeller();
