#pragma once
// The component record: one fixed 3056-byte layout for every part of a pipe
// run (pipe, flange, bend, tee, ...). It is both what the database stores as
// the component's data block and what every calculation reads and writes, so
// the layout below is a file format: every offset is checked at compile time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "app/shortstring.h"

#pragma pack(push, 1)

// A stored array whose first index is Lo (VannMengd is numbered 1..4), so
// that code indexes it as the program's texts do. Same bytes as T[Hi-Lo+1].
template <typename T, int Lo, int Hi>
struct PArray {
  static_assert(Hi >= Lo);
  static constexpr int lo = Lo, hi = Hi, count = Hi - Lo + 1;
  T v[count];
  T& operator[](int i) { return v[i - Lo]; }
  const T& operator[](int i) const { return v[i - Lo]; }
};

// Item (article) data of a component, its ballast weight or its clamp.
struct Komponent {
  ShortString<19> Varenr;       // item number
  ShortString<79> Tekst;        // item text
  ShortString<79> Ekstratekst;  // extra text
  double Pris;                  // price
  double Kostpris;              // cost price
  double Hoyde;                 // height
  double lengde;                // length
  double bredde;                // width
};
static_assert(sizeof(Komponent) == 220);
static_assert(offsetof(Komponent, Tekst) == 20);
static_assert(offsetof(Komponent, Ekstratekst) == 100);
static_assert(offsetof(Komponent, Pris) == 180);
static_assert(offsetof(Komponent, Kostpris) == 188);
static_assert(offsetof(Komponent, Hoyde) == 196);
static_assert(offsetof(Komponent, lengde) == 204);
static_assert(offsetof(Komponent, bredde) == 212);

// Placement of one drawn element of the run schematic.
struct TegneObjekt {
  int32_t Tegn;
  int32_t x;
  int32_t y;
  int32_t lengde;
  int32_t hoyde;
  int32_t Layer;
  int32_t Rotering;
  int32_t Retning;
  int32_t Farge;         // colour
  int16_t Tykkelse;      // line width
  int16_t Fyllfarge;     // fill colour
  int16_t fylltykkelse;
  int16_t Font;          // font size
  int16_t Mode;
  uint8_t Vis;           // bool: shown
  uint8_t Stiplet;       // bool: dashed
  uint8_t Reserve[51];
};
static_assert(sizeof(TegneObjekt) == 99);
static_assert(offsetof(TegneObjekt, Farge) == 32);
static_assert(offsetof(TegneObjekt, Tykkelse) == 36);
static_assert(offsetof(TegneObjekt, Mode) == 44);
static_assert(offsetof(TegneObjekt, Vis) == 46);
static_assert(offsetof(TegneObjekt, Stiplet) == 47);
static_assert(offsetof(TegneObjekt, Reserve) == 48);

// One component. Booleans are single bytes (0/1) so that a byte from a file
// that holds another value is kept as it is; test them as `!= 0`.
// Units: mm, pipe lengths m, flows l/s, heads m water column, degrees.
struct RorRecord {
  Komponent Vare;                  // item data of the component
  double Diameter;                 // outer diameter D, mm
  int16_t NominellDia;             // DN, set by the dimensioning
  uint8_t StandardDim;             // bool: picked from the standard list
  int16_t DiameterValg;            // 0..35 into the dimension tables
  int16_t RorDelType;              // component type code (c_Ror ...)
  double VeggTykkelse;             // wall thickness s, mm
  double PN;                       // pressure class, bar
  double SDR;                      // D/s
  uint8_t BrukPN;                  // 0 S, 1 PN, 2 SDR
  ShortString<30> Material;        // material name
  int32_t MaterialNr;              // index into Materiale; -1 none
  int16_t UnderType;               // subtype within the type
  int16_t TapType;                 // carried
  double ByggeLengde;              // building length / cut length, mm
  double EnkeltMotstand;           // single resistance coefficient
  double Vekt;                     // item weight, kg
  double Kote;                     // elevation, m
  double Veskevolum;               // carried
  double BendRadius;               // mm
  double gangerD;                  // multiple of D
  double Vinkel;                   // bend or branch angle, degrees
  double RedDim;                   // reduced end / branch 1 outer diameter, mm
  int16_t RedNominell;
  uint8_t Sentrisk;                // bool: concentric reducer
  double RedVeggtykkelse;          // mm
  double StikkByggeLengde;         // mm
  double StikkMotstand;            // zeta of branch 1
  uint8_t RegulerBar;              // bool
  uint8_t Lukket;                  // bool
  double RedTrykk;                 // set pressure, m water column
  double Opning;                   // carried
  ShortString<25> VentilTekst;
  int16_t VentilType;              // valve design code
  int16_t Setetype;                // 0..3
  int16_t Spjeld;                  // 0..3
  int16_t Hus;                     // 0..3
  int16_t Manover;
  double KryssDim;                 // branch 2 outer diameter, mm
  int16_t KryssNominell;
  double KryssVeggtykkelse;        // mm
  double KryssMotstand;            // zeta of branch 2
  double KryssByggeLengde;         // mm
  double MaxVolum;                 // tank volume, l
  double MinVolum;
  double MinTrykkHoyde;            // m water column
  double Tankdiameter;
  double Tankhoyde;
  double Tankdybde;
  double Tankbredde;
  double Tankbunnkon;
  double Tanktoppkon;
  int32_t Tanktype;
  int32_t Tankutlop;
  double ElementKW;                // kW per heating element
  int32_t ElementAntall;
  ShortString<8> RorNr;
  ShortString<8> FraRor;
  ShortString<8> TilRor;
  int16_t InternRor[6];            // carried
  double RorLengde;                // L, m
  PArray<double, 1, 4> VannMengd;  // flows [1] in, [2] branch 1, [3] branch 2, [4] through
  double LofteHoyde;               // m
  double Dybde;                    // m
  double TrykkTilNaa;              // inlet head, m water column
  double TrykkOkning;              // pump head rise, m water column
  int32_t PumpeKurve;
  int32_t Effektforbruk;           // W
  int32_t Volt;
  int32_t Faser;
  int32_t MedieNr;                 // index into Medier; -1 none
  int32_t RespirentNr;             // surrounding fluid, index into Medier
  ShortString<8> VannType;
  uint8_t UnderVann;               // bool
  ShortString<8> UvannType;
  double ProsentB;                 // % of empty-pipe buoyancy
  double KiloBelastning;           // kg/m
  double LoddAvstand;              // m
  double LengdeUV;                 // m
  double TradVekt;                 // kg per m of wire
  int32_t BelastningMetode;        // 0 %, 1 kg/m, 2 distance
  int32_t BelastningType;          // 0 weights, 1 wire
  double Tid;
  double Timepris;
  double AntallPersoner;
  double Levert;
  double TorrVekt;                 // kg
  Komponent Vektvare;              // carried
  Komponent KlammerVare;           // carried
  double VaatVekt;                 // kg
  int16_t TypeKalk;                // carried
  TegneObjekt oObjekt;
  TegneObjekt oNummer;
  TegneObjekt oTekst;
  TegneObjekt oTrykk;
  TegneObjekt oDia;
  TegneObjekt oLengde;
  TegneObjekt oFlow;
  TegneObjekt oMotstand;
  TegneObjekt oVare;
  uint8_t Skjult;                  // bool
  uint8_t Kalkuler;                // bool: takes part in calculations
  int32_t KalkulerNr;              // calculation selection bits (kn_...)
  uint8_t NullObjekt;              // bool
  uint8_t Avbrudd;                 // bool
  double InnLopsFaktor;
  double Utlopsfaktor;
  uint8_t LagBoks;                 // bool, carried
  int32_t SveiseMetode;            // 0..4
  double SylinderFlate;
  int32_t SveisemaskinNr;
  double LuftTemp;                 // deg C
  double FyllingsGrad;             // %
  double MaxTemperatur;            // deg C
  double MinTemperatur;            // deg C
  double NedBoyning;               // % of D
  double Emodul;                   // MPa
  double KlammerAvst;              // carried
  double Innkoblingstrykk;
  double UtKoblingsTrykk;
  double Forkompresjon;
  double Tilrenningstrykk;
  double GangerAreal;
  double HullDiameter;             // mm
  double HullAvstand;              // mm
  double HullVinkel;               // degrees
  double PerforertDel;
  double HullRadius;
  double MotstandHull;
  double BoksX;
  double BoksY;
  double BoksZ;
  int16_t BoksInn;
  int16_t BoksUt;
  int16_t BoksKompassInn;
  int16_t BoksKompassUt;
  int16_t BoksPunkt;
  double BoksRotering;
  double OmgivelseTemperatur;      // deg C
  ShortString<9> Versjon;          // always RorVersjonTag
  TegneObjekt oKote;
  int32_t PosNr;
  int32_t SveiseNr;
  int32_t ProtokollNr;
  double NStall;
  int32_t DetaljertType;
  ShortString<29> TFM_Nr;
  uint8_t Reserve[497];
};
#pragma pack(pop)

static_assert(sizeof(RorRecord) == 3056);
static_assert(std::is_trivially_copyable_v<RorRecord>);
static_assert(std::is_standard_layout_v<RorRecord>);
#define RORREC_AT(field, off) static_assert(offsetof(RorRecord, field) == (off), #field)
RORREC_AT(Vare, 0);
RORREC_AT(Diameter, 220);
RORREC_AT(NominellDia, 228);
RORREC_AT(StandardDim, 230);
RORREC_AT(DiameterValg, 231);
RORREC_AT(RorDelType, 233);
RORREC_AT(VeggTykkelse, 235);
RORREC_AT(PN, 243);
RORREC_AT(SDR, 251);
RORREC_AT(BrukPN, 259);
RORREC_AT(Material, 260);
RORREC_AT(MaterialNr, 291);
RORREC_AT(UnderType, 295);
RORREC_AT(TapType, 297);
RORREC_AT(ByggeLengde, 299);
RORREC_AT(EnkeltMotstand, 307);
RORREC_AT(Vekt, 315);
RORREC_AT(Kote, 323);
RORREC_AT(Veskevolum, 331);
RORREC_AT(BendRadius, 339);
RORREC_AT(gangerD, 347);
RORREC_AT(Vinkel, 355);
RORREC_AT(RedDim, 363);
RORREC_AT(RedNominell, 371);
RORREC_AT(Sentrisk, 373);
RORREC_AT(RedVeggtykkelse, 374);
RORREC_AT(StikkByggeLengde, 382);
RORREC_AT(StikkMotstand, 390);
RORREC_AT(RegulerBar, 398);
RORREC_AT(Lukket, 399);
RORREC_AT(RedTrykk, 400);
RORREC_AT(Opning, 408);
RORREC_AT(VentilTekst, 416);
RORREC_AT(VentilType, 442);
RORREC_AT(Setetype, 444);
RORREC_AT(Spjeld, 446);
RORREC_AT(Hus, 448);
RORREC_AT(Manover, 450);
RORREC_AT(KryssDim, 452);
RORREC_AT(KryssNominell, 460);
RORREC_AT(KryssVeggtykkelse, 462);
RORREC_AT(KryssMotstand, 470);
RORREC_AT(KryssByggeLengde, 478);
RORREC_AT(MaxVolum, 486);
RORREC_AT(MinVolum, 494);
RORREC_AT(MinTrykkHoyde, 502);
RORREC_AT(Tankdiameter, 510);
RORREC_AT(Tankhoyde, 518);
RORREC_AT(Tankdybde, 526);
RORREC_AT(Tankbredde, 534);
RORREC_AT(Tankbunnkon, 542);
RORREC_AT(Tanktoppkon, 550);
RORREC_AT(Tanktype, 558);
RORREC_AT(Tankutlop, 562);
RORREC_AT(ElementKW, 566);
RORREC_AT(ElementAntall, 574);
RORREC_AT(RorNr, 578);
RORREC_AT(FraRor, 587);
RORREC_AT(TilRor, 596);
RORREC_AT(InternRor, 605);
RORREC_AT(RorLengde, 617);
RORREC_AT(VannMengd, 625);
RORREC_AT(LofteHoyde, 657);
RORREC_AT(Dybde, 665);
RORREC_AT(TrykkTilNaa, 673);
RORREC_AT(TrykkOkning, 681);
RORREC_AT(PumpeKurve, 689);
RORREC_AT(Effektforbruk, 693);
RORREC_AT(Volt, 697);
RORREC_AT(Faser, 701);
RORREC_AT(MedieNr, 705);
RORREC_AT(RespirentNr, 709);
RORREC_AT(VannType, 713);
RORREC_AT(UnderVann, 722);
RORREC_AT(UvannType, 723);
RORREC_AT(ProsentB, 732);
RORREC_AT(KiloBelastning, 740);
RORREC_AT(LoddAvstand, 748);
RORREC_AT(LengdeUV, 756);
RORREC_AT(TradVekt, 764);
RORREC_AT(BelastningMetode, 772);
RORREC_AT(BelastningType, 776);
RORREC_AT(Tid, 780);
RORREC_AT(Timepris, 788);
RORREC_AT(AntallPersoner, 796);
RORREC_AT(Levert, 804);
RORREC_AT(TorrVekt, 812);
RORREC_AT(Vektvare, 820);
RORREC_AT(KlammerVare, 1040);
RORREC_AT(VaatVekt, 1260);
RORREC_AT(TypeKalk, 1268);
RORREC_AT(oObjekt, 1270);
RORREC_AT(oNummer, 1369);
RORREC_AT(oTekst, 1468);
RORREC_AT(oTrykk, 1567);
RORREC_AT(oDia, 1666);
RORREC_AT(oLengde, 1765);
RORREC_AT(oFlow, 1864);
RORREC_AT(oMotstand, 1963);
RORREC_AT(oVare, 2062);
RORREC_AT(Skjult, 2161);
RORREC_AT(Kalkuler, 2162);
RORREC_AT(KalkulerNr, 2163);
RORREC_AT(NullObjekt, 2167);
RORREC_AT(Avbrudd, 2168);
RORREC_AT(InnLopsFaktor, 2169);
RORREC_AT(Utlopsfaktor, 2177);
RORREC_AT(LagBoks, 2185);
RORREC_AT(SveiseMetode, 2186);
RORREC_AT(SylinderFlate, 2190);
RORREC_AT(SveisemaskinNr, 2198);
RORREC_AT(LuftTemp, 2202);
RORREC_AT(FyllingsGrad, 2210);
RORREC_AT(MaxTemperatur, 2218);
RORREC_AT(MinTemperatur, 2226);
RORREC_AT(NedBoyning, 2234);
RORREC_AT(Emodul, 2242);
RORREC_AT(KlammerAvst, 2250);
RORREC_AT(Innkoblingstrykk, 2258);
RORREC_AT(UtKoblingsTrykk, 2266);
RORREC_AT(Forkompresjon, 2274);
RORREC_AT(Tilrenningstrykk, 2282);
RORREC_AT(GangerAreal, 2290);
RORREC_AT(HullDiameter, 2298);
RORREC_AT(HullAvstand, 2306);
RORREC_AT(HullVinkel, 2314);
RORREC_AT(PerforertDel, 2322);
RORREC_AT(HullRadius, 2330);
RORREC_AT(MotstandHull, 2338);
RORREC_AT(BoksX, 2346);
RORREC_AT(BoksY, 2354);
RORREC_AT(BoksZ, 2362);
RORREC_AT(BoksInn, 2370);
RORREC_AT(BoksUt, 2372);
RORREC_AT(BoksKompassInn, 2374);
RORREC_AT(BoksKompassUt, 2376);
RORREC_AT(BoksPunkt, 2378);
RORREC_AT(BoksRotering, 2380);
RORREC_AT(OmgivelseTemperatur, 2388);
RORREC_AT(Versjon, 2396);
RORREC_AT(oKote, 2406);
RORREC_AT(PosNr, 2505);
RORREC_AT(SveiseNr, 2509);
RORREC_AT(ProtokollNr, 2513);
RORREC_AT(NStall, 2517);
RORREC_AT(DetaljertType, 2525);
RORREC_AT(TFM_Nr, 2529);
RORREC_AT(Reserve, 2559);
#undef RORREC_AT

constexpr size_t RorRecordStr = sizeof(RorRecord);  // data block size in the database

// The version tag every record the program writes carries.
inline constexpr const char* RorVersjonTag = "fluxa6102";
// True when the stored tag (length byte and characters) is exactly the tag.
bool HarRiktigVersjon(const RorRecord& r);

// ---- Component types (RorDelType) ----
constexpr int16_t c_Ror = 0, c_Flens = 1, c_Bend = 2, c_Tror = 3, c_Kryss = 4, c_Muffe = 5,
                  c_Reduksjon = 6, c_Filter = 7, c_Ventil = 8, c_Tank = 9, c_Armatur = 10,
                  c_Pumpe = 11;
constexpr int MaxRorDelType = 11;
extern const char* const RorDelNavn[MaxRorDelType + 1];
// The editor's type list: the twelve names and "-- ikke valgt --".
extern const char* const RorDelListe[MaxRorDelType + 2];

// ---- Subtypes (UnderType), one table per type ----
constexpr int MaxRorType = 2, MaxFlensType = 2, MaxBendType = 4, MaxTrorType = 4,
              MaxKryssType = 4, MaxMuffeType = 6, MaxReduksjonType = 4, MaxFilterType = 4,
              MaxVentilType = 12, MaxTankType = 9, MaxPumpeType = 5;
extern const char* const RorType[MaxRorType + 1];
extern const char* const FlensType[MaxFlensType + 1];
extern const char* const BendType[MaxBendType + 1];
extern const char* const TrorType[MaxTrorType + 1];
extern const char* const KryssType[MaxKryssType + 1];
extern const char* const MuffeType[MaxMuffeType + 1];
extern const char* const ReduksjonType[MaxReduksjonType + 1];
extern const char* const FilterType[MaxFilterType + 1];
extern const char* const VentilType[MaxVentilType + 1];
extern const char* const TankType[MaxTankType + 1];
extern const char* const PumpeType[MaxPumpeType + 1];
// Valve detail code bounds.
constexpr int MaxVentilSete = 3, MaxVentilSpjeld = 3, MaxVentilHus = 3, MaxVentilHusType = 1;

// The subtype table of a type and its highest code; nullptr / -1 for a type
// without subtypes (Armatur) or outside 0..11.
const char* const* UnderTypeTabell(int type, int& maks);
// The subtype name, or "" when the type or subtype is outside its table.
std::string UnderTypeNavn(int type, int undertype);

// ---- Wall thickness source (BrukPN) ----
constexpr uint8_t bp_S = 0, bp_PN = 1, bp_SDR = 2;
extern const char* const BrukPNNavn[3];  // "S", "PN", "SDR"

// ---- Calculation selection bits (KalkulerNr) ----
constexpr int32_t kn_Rordata = 1, kn_Mekanisk = 2, kn_Hydraulikk = 4, kn_Vektbelastning = 8,
                  kn_Sveising = 16, kn_Filter = 32, kn_Klammer = 64, kn_Boying = 128;
constexpr int AntallKalkulerBit = 8;
// Bit value and check-box caption, in bit order.
struct KalkulerBit {
  int32_t bit;
  const char* tekst;
};
extern const KalkulerBit KalkulerBits[AntallKalkulerBit];

// ---- Ballast codes ----
constexpr int32_t bm_Prosent = 0, bm_Kilo = 1, bm_Avstand = 2;  // BelastningMetode
constexpr int32_t bt_Lodd = 0, bt_Trad = 1;                     // BelastningType

// ---- Butt-welding methods (SveiseMetode) ----
constexpr int MaxSveiseMetode = 4;
extern const char* const SveiseMetodeNavn[MaxSveiseMetode + 1];

// ---- The current object ----
extern RorRecord ValgtObjekt;

// A new component made from `fra` (normally ValgtObjekt): everything carries
// over except the version tag, the type and subtype, Vekt, ByggeLengde and
// LofteHoyde (a new component starts level).
RorRecord NyttObjekt(const RorRecord& fra, int16_t type, int16_t undertype);
// Sets the version tag (length byte 9, the nine characters).
void SettVersjon(RorRecord& r);
// The defaults a record gets the first time it is calculated (Kalkuler flag false).
void SettStandardVerdier(RorRecord& r);

// ---- Result variables ----
// Calculations that produce more than the record holds leave their results
// here. They are overwritten by each calculation and are not stored.
// Units as in the comments; mm unless stated.

// Dimensioning (Rorvar_dimensjon.cpp)
extern double SRD;               // D/s to one decimal
extern double RorSerie;          // pipe series S
extern double Omkrets;           // outer circumference, mm
extern double YRadius;           // outer radius, mm
extern double YAreal;            // outer cross-section, mm2
extern double YtreAreal;         // outer surface, m2 per m
extern double YtreArealTotal;    // outer surface, m2
extern double IRadius;           // inner radius, mm
extern double Idia;              // inner diameter, mm
extern double Mdia;              // mean diameter, mm
extern double MOmkrets;          // mean circumference, mm
extern double Iareal;            // inner cross-section, mm2
extern double IndreAreal;        // inner surface, m2 per m
extern double IndreArealTotal;   // inner surface, m2
extern double StikkIRadius;      // inner radius of branch 1 / reduced end, mm
extern double StikkIareal;       // inner cross-section of branch 1, mm2
extern double KryssIRadius;      // inner radius of branch 2, mm
extern double KryssIAreal;       // inner cross-section of branch 2, mm2
extern double SnittFlate;        // wall cross-section, cm2
extern double RorVekt;           // pipe weight, kg/m
extern double FyltRorVekt;       // weight of the full pipe, kg/m
extern double Volum;             // inner volume, l/m
extern double YVolum;            // displaced volume, l/m
extern double StikkVolum;        // l/m
extern double KryssVolum;        // l/m
extern double TotalVolum;        // l
extern double TotalRorvekt;      // kg
extern double AntallRor;         // number of pipe lengths (not rounded)
extern double VektPrRor;         // kg per pipe length
extern double ProsentRor;        // wall share, %
extern double RorBoy1, RorBoy2, RorBoy3;              // minimum bending radii, m
extern double StigningsVInkel, Stigningsvinkel2;      // slope angles, degrees
extern double RorDiagonal;       // slope length, m
extern int32_t NokkelVidde;      // wrench size, mm
extern double BoltLengde;        // mm
extern double D4;                // D^4 - d^4, m4
extern double PolarMoment;       // pi * D4, m4

// Hydraulics
extern double Hastighet, StikkHastigHet, Krysshastighet;  // m/s
extern double Hdia;              // hydraulic diameter, mm
extern double LdivD;
extern double Reynold, Reynold2;
extern double SingulerF, StikkSingulerF, KryssSingulerF;  // velocity heads, m
extern double f;                 // argument of the friction formula
extern double FriksjonsFaktor;   // lambda
extern double FriksjonsTap;      // m
extern double TapiStikk, TapIStikk2;  // m
extern double TetthetsTap;       // m
extern double innlopstap, utlopstap;  // m
extern double TotalTap;          // m
extern double resttrykk, RestTrykkStikk, RestTrykkKryss;  // m

// Butt-fusion welding
extern double luftgap, eksenter, Vulst;  // mm
extern double Fugetrykk, Varmetrykk, sveisetrykk1, sveisetrykk2;
extern double Varmetid;          // s
extern double minutt, sekund;
extern double omstid, trykktid;  // s
extern double Kjoletid1, kjoletid2, kjoletid3;  // min
extern double temp;              // heating plate, deg C

// Ballast, clamps, filter
extern double OppDrift, OppDriftTomtRor;  // kg/m
extern double AntallLodd, AvstandxD, TradVind, blyprm, TotalBelastning;
extern double KlammerVekt, KlammerVekt2, FyltRorVekt2;  // kg/m
extern double KlammerLengde, KlammerAvstand;            // mm
extern double AntallKlammer, AntallKlammer2;
extern double VektPrKlammer, VektPrKlammer2;            // kg
extern double InnleggBredde;                            // mm
extern double Ekspansjon, TotalEkspansjon;              // mm
extern double BoyeRadius, BoyeAvstand, LoopLengde, LoopHoyde;
extern double HullAreal;                                // mm2
extern double AntallHull, HullPaRekke, HullRekker, TotalHull;
extern double HullLengde, SilLengde;                    // mm
extern double SilAreal, PerfPros;                       // cm2, %
extern double HullVannmengd, HullHastighet;             // l/s, m/s
extern double TapPrHull, HullTap;                       // m

// Tank heating
extern double KWHtank, tankvarmetid, varmevannmengde, varmetap, varmetapprkvadrat,
    deltatemperatur, DeltaT, TankRorlengde;

// Exported but computed by no routine (always 0).
extern double Akselerasjontap, Kontraksjontap, DeleMotstand, minresttrykk, MaxUnderTrykk,
    EnergiHoyde, Aksestivhet, Ringstivhet, Yvekt, FyllVekt, TreghetsMoment, MotstandsMoment,
    Vridningsmoment;
extern int32_t antallsveiser;

// Sets every result variable to 0 (start-up and tests).
void NullstillResultater();
