/*
 * Defines the current record ValgtObjekt, the name tables indexed by the type, subtype, method and
 * bit codes of the header, and the global result variables the calculations fill. The functions
 * here look up a subtype name through UnderTypeTabell, stamp and check the version tag, build a
 * new record from an existing one, set defaults and zero the results. Each table's order is its
 * code order, so a name's position is the number stored in the record.
 */
#include "Rorvar/Rorvar.h"

#include <cstring>

// Value-initialized, so every byte is zero until a record is loaded into it or given defaults.
RorRecord ValgtObjekt{};

// Position equals the RorDelType code: index 3 is c_Tror and index 11 is c_Pumpe.
const char* const RorDelNavn[MaxRorDelType + 1] = {
    "Rør", "Flens", "Bend", "T-rør", "Kryss", "Muffe",
    "Reduksjon", "Filter", "Ventil", "Tank", "Armatur", "Pumpe"};
// The same twelve names at the same positions, plus one extra entry at index MaxRorDelType + 1.
const char* const RorDelListe[MaxRorDelType + 2] = {
    "Rør", "Flens", "Bend", "T-rør", "Kryss", "Muffe", "Reduksjon",
    "Filter", "Ventil", "Tank", "Armatur", "Pumpe", "-- ikke valgt --"};

// Each subtype table is indexed by UnderType and sized by its Max constant in the header, so
// adding a name also means raising that constant; a longer list does not compile.
const char* const RorType[MaxRorType + 1] = {"Glatte rør", "Mufferør", "Flenserør"};
const char* const FlensType[MaxFlensType + 1] = {"Krage/Løsflens", "Sveiseflens", "Krageflens"};
const char* const BendType[MaxBendType + 1] = {"Standard", "Albu", "Segmentsveist", "Flensebend",
                                               "Flensealbu"};
const char* const TrorType[MaxTrorType + 1] = {"Støpt", "Sveiset", "Uttrekt", "Sadel", "Flenset"};
const char* const KryssType[MaxKryssType + 1] = {"Støpt", "Sveiset", "Uttrekt", "Sadel", "Flenset"};
const char* const MuffeType[MaxMuffeType + 1] = {"Sveisemuffe",      "Elektromuffe", "Glidemuffe",
                                                 "Dobbelmuffe",      "Ekspansjonsmuffe",
                                                 "Gjengemuffe",      "Flensemuffe"};
const char* const ReduksjonType[MaxReduksjonType + 1] = {
    "Sentrisk kort", "Eksentrisk kort", "Flens", "Sentrisk lang", "Eksentrisk lang"};
const char* const FilterType[MaxFilterType + 1] = {"Grovfilter", "Dobbelt grovfilter", "Finfilter",
                                                   "Dobbelt Finfilter", "Trommelfilter"};
const char* const VentilType[MaxVentilType + 1] = {
    "Spjeldventil",      "Sluseventil",       "Seteventil",         "Skråseteventil",
    "Sikkerhetsventil",  "Reduksjonsventil",  "Tilbakeslagsventil", "Skyvespjeldventil",
    "Kuleventil",        "Rørbruddsventil",   "Lufteventil",        "Stormklaffventil",
    "Brannventil"};
const char* const TankType[MaxTankType + 1] = {
    "Trykkløs tank", "Trykktank",     "Rundt kar",    "Firkantet kar", "Hydrofortank",
    "Oljeutskiller", "Fettutskiller", "Sandfangkum",  "Spillvannskum", "Overvannskum"};
const char* const PumpeType[MaxPumpeType + 1] = {"Sentrifugalpumpe", "Stempelpumpe", "Skruepumpe",
                                                 "Belgpumpe",        "Ejektorpumpe", "Slangepumpe"};

// Indexed by the BrukPN codes bp_S, bp_PN and bp_SDR.
const char* const BrukPNNavn[3] = {"S", "PN", "SDR"};

// Listed in bit order: entry i carries the value 1 << i, from kn_Rordata (1) to kn_Boying (128).
const KalkulerBit KalkulerBits[AntallKalkulerBit] = {
    {kn_Rordata, "Rørdata"},          {kn_Mekanisk, "Mekanisk"},
    {kn_Hydraulikk, "Hydraulikk"},    {kn_Vektbelastning, "Vektbelastning"},
    {kn_Sveising, "Sveising"},        {kn_Filter, "Filter"},
    {kn_Klammer, "Klammer/ekspansjon"}, {kn_Boying, "Bøying"}};

// Indexed by SveiseMetode; SettStandardVerdier picks entry 3.
const char* const SveiseMetodeNavn[MaxSveiseMetode + 1] = {
    "Solvanta sveisemetode med enkelt sveisetrykk", "Solvanta sveisemetode med todelt sveisetrykk",
    "Solvanta forenklet sveisemetode", "DS/INF 70", "Mest Økonomisk Fordelaktige Sveisemetode"};

// c_Armatur has no case and falls to default together with any code outside 0..11; maks = -1 then
// makes every subtype fail a range check.
const char* const* UnderTypeTabell(int type, int& maks) {
  switch (type) {
    case c_Ror: maks = MaxRorType; return RorType;
    case c_Flens: maks = MaxFlensType; return FlensType;
    case c_Bend: maks = MaxBendType; return BendType;
    case c_Tror: maks = MaxTrorType; return TrorType;
    case c_Kryss: maks = MaxKryssType; return KryssType;
    case c_Muffe: maks = MaxMuffeType; return MuffeType;
    case c_Reduksjon: maks = MaxReduksjonType; return ReduksjonType;
    case c_Filter: maks = MaxFilterType; return FilterType;
    case c_Ventil: maks = MaxVentilType; return VentilType;
    case c_Tank: maks = MaxTankType; return TankType;
    case c_Pumpe: maks = MaxPumpeType; return PumpeType;
    default: maks = -1; return nullptr;
  }
}

std::string UnderTypeNavn(int type, int undertype) {
  int maks;
  const char* const* t = UnderTypeTabell(type, maks);
  // Rejects a missing table, a negative subtype or one above maks. UnderTypeNavn(c_Bend, 2) gives
  // "Segmentsveist"; UnderTypeNavn(c_Flens, 3) gives "" because maks is 2.
  if (!t || undertype < 0 || undertype > maks) return "";
  return t[undertype];
}

bool HarRiktigVersjon(const RorRecord& r) {
  const size_t n = std::strlen(RorVersjonTag);
  // Compares the stored length byte first, then exactly that many characters; bytes past the
  // length are not looked at, and a matching prefix with another length fails.
  return r.Versjon.len == n && std::memcmp(r.Versjon.data, RorVersjonTag, n) == 0;
}

void SettVersjon(RorRecord& r) { r.Versjon.setRaw(RorVersjonTag); }

RorRecord NyttObjekt(const RorRecord& fra, int16_t type, int16_t undertype) {
  RorRecord r = fra;
  // Stamping here means a copy of a record with an old or unset tag still leaves with the current
  // one.
  SettVersjon(r);
  r.RorDelType = type;
  r.UnderType = undertype;
  // Weight and building length belong to the component being copied from, so the new one starts at
  // zero for both.
  r.Vekt = 0;
  r.ByggeLengde = 0;
  // A new component starts level: the rise of the one before is that one's.
  r.LofteHoyde = 0;
  return r;
}

// Touches only the fields below; every other field keeps what the record already held. Setting
// Kalkuler to 1 marks the record as already given its defaults.
void SettStandardVerdier(RorRecord& r) {
  r.Kalkuler = 1;
  // 1 | 2 | 4 = 7: pipe data, mechanics and hydraulics are selected.
  r.KalkulerNr = kn_Rordata | kn_Mekanisk | kn_Hydraulikk;
  // D 110 with SDR 11 and BrukPN = bp_SDR gives a wall of 110 / 11 = 10 mm by the SDR definition.
  r.Diameter = 110;
  r.PN = 10;
  r.SDR = 11;
  r.BrukPN = bp_SDR;
  r.MaterialNr = 3;
  r.MedieNr = 5;
  r.RespirentNr = 0;
  r.RorLengde = 100;
  // PArray index 1 is the inlet flow and maps to the first stored element.
  r.VannMengd[1] = 10;
  r.TrykkTilNaa = 100;
  r.LofteHoyde = 0;
  r.Dybde = 0;
  r.SylinderFlate = 1;
  r.LuftTemp = 10;
  r.SveiseMetode = 3;
  r.ProsentB = 30;
  r.TorrVekt = 11;
  // Ballast by percentage, which reads ProsentB (30 %).
  r.BelastningMetode = bm_Prosent;
  r.LengdeUV = 100;
  r.UnderVann = 0;
  r.NedBoyning = 3;
  r.Emodul = 200;
  r.FyllingsGrad = 100;
  r.GangerAreal = 4;
  r.HullDiameter = 10;
  r.HullAvstand = 20;
  r.HullVinkel = 60;
  r.HullRadius = 3;
  r.PerforertDel = 1;
  r.MotstandHull = 0.2;
  r.AntallPersoner = 1;
}

// ---- Result variables ----
double SRD, RorSerie, Omkrets, YRadius, YAreal, YtreAreal, YtreArealTotal, IRadius, Idia, Mdia,
    MOmkrets, Iareal, IndreAreal, IndreArealTotal, StikkIRadius, StikkIareal, KryssIRadius,
    KryssIAreal, SnittFlate, RorVekt, FyltRorVekt, Volum, YVolum, StikkVolum, KryssVolum,
    TotalVolum, TotalRorvekt, AntallRor, VektPrRor, ProsentRor, RorBoy1, RorBoy2, RorBoy3,
    StigningsVInkel, Stigningsvinkel2, RorDiagonal;
// Integer results are kept apart from the doubles, so NullstillResultater resets them on their
// own.
int32_t NokkelVidde;
double BoltLengde, D4, PolarMoment;

double Hastighet, StikkHastigHet, Krysshastighet, Hdia, LdivD, Reynold, Reynold2, SingulerF,
    StikkSingulerF, KryssSingulerF, f, FriksjonsFaktor, FriksjonsTap, TapiStikk, TapIStikk2,
    TetthetsTap, innlopstap, utlopstap, TotalTap, resttrykk, RestTrykkStikk, RestTrykkKryss;

double luftgap, eksenter, Vulst, Fugetrykk, Varmetrykk, sveisetrykk1, sveisetrykk2, Varmetid,
    minutt, sekund, omstid, trykktid, Kjoletid1, kjoletid2, kjoletid3, temp;

double OppDrift, OppDriftTomtRor, AntallLodd, AvstandxD, TradVind, blyprm, TotalBelastning,
    KlammerVekt, KlammerVekt2, FyltRorVekt2, KlammerLengde, KlammerAvstand, AntallKlammer,
    AntallKlammer2, VektPrKlammer, VektPrKlammer2, InnleggBredde, Ekspansjon, TotalEkspansjon,
    BoyeRadius, BoyeAvstand, LoopLengde, LoopHoyde, HullAreal, AntallHull, HullPaRekke,
    HullRekker, TotalHull, HullLengde, SilLengde, SilAreal, PerfPros, HullVannmengd,
    HullHastighet, TapPrHull, HullTap;

double KWHtank, tankvarmetid, varmevannmengde, varmetap, varmetapprkvadrat, deltatemperatur,
    DeltaT, TankRorlengde;

double Akselerasjontap, Kontraksjontap, DeleMotstand, minresttrykk, MaxUnderTrykk, EnergiHoyde,
    Aksestivhet, Ringstivhet, Yvekt, FyllVekt, TreghetsMoment, MotstandsMoment, Vridningsmoment;
int32_t antallsveiser;

// Walks an initializer list of pointers to every double result and zeroes each one. A new double
// result variable has to be added to this list, or it keeps its last value across a reset.
void NullstillResultater() {
  for (double* p : {&SRD, &RorSerie, &Omkrets, &YRadius, &YAreal, &YtreAreal, &YtreArealTotal,
                    &IRadius, &Idia, &Mdia, &MOmkrets, &Iareal, &IndreAreal, &IndreArealTotal,
                    &StikkIRadius, &StikkIareal, &KryssIRadius, &KryssIAreal, &SnittFlate,
                    &RorVekt, &FyltRorVekt, &Volum, &YVolum, &StikkVolum, &KryssVolum,
                    &TotalVolum, &TotalRorvekt, &AntallRor, &VektPrRor, &ProsentRor, &RorBoy1,
                    &RorBoy2, &RorBoy3, &StigningsVInkel, &Stigningsvinkel2, &RorDiagonal,
                    &BoltLengde, &D4, &PolarMoment, &Hastighet, &StikkHastigHet, &Krysshastighet,
                    &Hdia, &LdivD, &Reynold, &Reynold2, &SingulerF, &StikkSingulerF,
                    &KryssSingulerF, &f, &FriksjonsFaktor, &FriksjonsTap, &TapiStikk,
                    &TapIStikk2, &TetthetsTap, &innlopstap, &utlopstap, &TotalTap, &resttrykk,
                    &RestTrykkStikk, &RestTrykkKryss, &luftgap, &eksenter, &Vulst, &Fugetrykk,
                    &Varmetrykk, &sveisetrykk1, &sveisetrykk2, &Varmetid, &minutt, &sekund,
                    &omstid, &trykktid, &Kjoletid1, &kjoletid2, &kjoletid3, &temp, &OppDrift,
                    &OppDriftTomtRor, &AntallLodd, &AvstandxD, &TradVind, &blyprm,
                    &TotalBelastning, &KlammerVekt, &KlammerVekt2, &FyltRorVekt2,
                    &KlammerLengde, &KlammerAvstand, &AntallKlammer, &AntallKlammer2,
                    &VektPrKlammer, &VektPrKlammer2, &InnleggBredde, &Ekspansjon,
                    &TotalEkspansjon, &BoyeRadius, &BoyeAvstand, &LoopLengde, &LoopHoyde,
                    &HullAreal, &AntallHull, &HullPaRekke, &HullRekker, &TotalHull, &HullLengde,
                    &SilLengde, &SilAreal, &PerfPros, &HullVannmengd, &HullHastighet, &TapPrHull,
                    &HullTap, &KWHtank, &tankvarmetid, &varmevannmengde, &varmetap,
                    &varmetapprkvadrat, &deltatemperatur, &DeltaT, &TankRorlengde,
                    &Akselerasjontap, &Kontraksjontap, &DeleMotstand, &minresttrykk,
                    &MaxUnderTrykk, &EnergiHoyde, &Aksestivhet, &Ringstivhet, &Yvekt, &FyllVekt,
                    &TreghetsMoment, &MotstandsMoment, &Vridningsmoment})
    *p = 0;
  // The two int32 results cannot join the list of double pointers, so they are reset here.
  NokkelVidde = 0;
  antallsveiser = 0;
}
