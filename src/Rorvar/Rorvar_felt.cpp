/*
 * Describes every field of RorRecord by name, byte offset, type, size and array span, and reads or
 * writes any field as text through that description. LagFelter builds the field table once behind
 * RorFelter. LagEksport then picks the tagged fields, expands arrays into numbered tags and orders
 * them by EksportRekkefolge. FeltTekst, FeltTall and SettFelt find a field's bytes from its offset
 * and index and convert between the stored form and text, with strings held as a length byte
 * followed by CP1252 text. ResultatVariabler does the same job for the global calculation results
 * by pointing straight at each variable.
 */
#include "Rorvar/Rorvar_felt.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>

#include "app/cp1252.h"

namespace {

// Collects field descriptors in the order they are added. That order is the order RorFelter
// returns and the order FinnRorFelt searches.
struct Bygger {
  std::vector<RorFelt> felter;

  // Narrows offset, size, count and first index into the descriptor's small integer fields, so an
  // offset above 65535 or a count above 255 would wrap without notice. antall and forste describe
  // an array of antall elements, each storrelse bytes, whose first index is forste. desimaler
  // defaults to -1, as every untagged field below passes.
  void add(std::string navn, size_t offset, FeltType type, size_t storrelse, int antall = 1,
           int forste = 0, std::string tag = "", int desimaler = -1) {
    felter.push_back(RorFelt{std::move(navn), static_cast<uint16_t>(offset), type,
                             static_cast<uint16_t>(storrelse), static_cast<uint8_t>(antall),
                             static_cast<int8_t>(forste), std::move(tag),
                             static_cast<int8_t>(desimaler)});
  }
  // Adds the eight fields of a Komponent stored at base, naming each p.Member. Only Varenr, Tekst,
  // Ekstratekst and Pris get export tags, and only when eksport is true. So Vare's fields are
  // exported, while Vektvare's and KlammerVare's are not.
  void komponent(const std::string& p, size_t base, bool eksport) {
    add(p + ".Varenr", base + offsetof(Komponent, Varenr), FeltType::Str, sizeof(Komponent::Varenr),
        1, 0, eksport ? "varenr" : "");
    add(p + ".Tekst", base + offsetof(Komponent, Tekst), FeltType::Str, sizeof(Komponent::Tekst), 1,
        0, eksport ? "tekst" : "");
    add(p + ".Ekstratekst", base + offsetof(Komponent, Ekstratekst), FeltType::Str,
        sizeof(Komponent::Ekstratekst), 1, 0, eksport ? "ekstratekst" : "");
    // An exported price carries two decimals; without a tag its decimals stay -1.
    add(p + ".Pris", base + offsetof(Komponent, Pris), FeltType::F64, 8, 1, 0,
        eksport ? "pris" : "", eksport ? 2 : -1);
    add(p + ".Kostpris", base + offsetof(Komponent, Kostpris), FeltType::F64, 8);
    add(p + ".Hoyde", base + offsetof(Komponent, Hoyde), FeltType::F64, 8);
    add(p + ".lengde", base + offsetof(Komponent, lengde), FeltType::F64, 8);
    add(p + ".bredde", base + offsetof(Komponent, bredde), FeltType::F64, 8);
  }
  // Adds the seventeen members of a TegneObjekt at base as p.Member, none with an export tag. The
  // TO macro takes each member's offset and size from the struct, so the FeltType named for each
  // member must agree with that member's declared type.
  void tegne(const std::string& p, size_t base) {
#define TO(n, t) add(p + "." #n, base + offsetof(TegneObjekt, n), FeltType::t, sizeof(TegneObjekt::n))
    TO(Tegn, I32); TO(x, I32); TO(y, I32); TO(lengde, I32); TO(hoyde, I32); TO(Layer, I32);
    TO(Rotering, I32); TO(Retning, I32); TO(Farge, I32); TO(Tykkelse, I16); TO(Fyllfarge, I16);
    TO(fylltykkelse, I16); TO(Font, I16); TO(Mode, I16); TO(Vis, Bool); TO(Stiplet, Bool);
    TO(Reserve, Bytes);
#undef TO
  }
};

// Builds one descriptor per RorRecord member. F gives a tagged field with its export decimals and
// N an untagged one. Both take the size from the member itself, so a Str field's storrelse is its
// whole buffer, length byte included.
std::vector<RorFelt> LagFelter() {
  Bygger b;
  // name, type, export tag, export decimals
#define F(n, t, tag, dec) b.add(#n, offsetof(RorRecord, n), FeltType::t, sizeof(RorRecord::n), 1, 0, tag, dec)
#define N(n, t) F(n, t, "", -1)
  b.komponent("Vare", offsetof(RorRecord, Vare), true);
  F(Diameter, F64, "diameter", 1);
  F(NominellDia, I16, "nominelldia", -1);
  F(StandardDim, Bool, "standarddim", -1);
  N(DiameterValg, I16);
  F(RorDelType, I16, "rordeltype", -1);
  F(VeggTykkelse, F64, "veggtykkelse", 1);
  F(PN, F64, "pn", 1);
  N(SDR, F64);
  F(BrukPN, U8, "BrukPN", -1);
  F(Material, Str, "materiale", -1);
  F(MaterialNr, I32, "materialnr", -1);
  F(UnderType, I16, "undertype", -1);
  F(TapType, I16, "taptype", -1);
  F(ByggeLengde, F64, "byggelengde", 1);
  F(EnkeltMotstand, F64, "enkeltmotstand", 2);
  F(Vekt, F64, "vekt", 2);
  N(Kote, F64);
  N(Veskevolum, F64);
  F(BendRadius, F64, "bendradius", 1);
  F(gangerD, F64, "gangerd", 2);
  F(Vinkel, F64, "vinkel", 2);
  F(RedDim, F64, "reddim", 1);
  F(RedNominell, I16, "rednominell", -1);
  F(Sentrisk, Bool, "sentrisk", -1);
  F(RedVeggtykkelse, F64, "redveggtykkelse", 1);
  F(StikkByggeLengde, F64, "stikkbyggelengde", 1);
  F(StikkMotstand, F64, "stikkmotstand", 1);
  F(RegulerBar, Bool, "regulerbar", -1);
  F(Lukket, Bool, "lukket", -1);
  F(RedTrykk, F64, "redtrykk", 2);
  F(Opning, F64, "opning", 2);
  F(VentilTekst, Str, "ventiltekst", -1);
  N(VentilType, I16);
  N(Setetype, I16);
  N(Spjeld, I16);
  N(Hus, I16);
  N(Manover, I16);
  F(KryssDim, F64, "kryssdim", 1);
  F(KryssNominell, I16, "kryssnominell", -1);
  F(KryssVeggtykkelse, F64, "kryssveggtykkelse", 1);
  F(KryssMotstand, F64, "kryssmotstand", 2);
  F(KryssByggeLengde, F64, "kryssbyggelengde", 1);
  F(MaxVolum, F64, "maxvolum", 0);
  F(MinVolum, F64, "minvolum", 0);
  F(MinTrykkHoyde, F64, "mintrykkhoyde", 1);
  N(Tankdiameter, F64);
  N(Tankhoyde, F64);
  N(Tankdybde, F64);
  N(Tankbredde, F64);
  N(Tankbunnkon, F64);
  N(Tanktoppkon, F64);
  N(Tanktype, I32);
  N(Tankutlop, I32);
  N(ElementKW, F64);
  N(ElementAntall, I32);
  F(RorNr, Str, "rornr", -1);
  F(FraRor, Str, "fraror", -1);
  F(TilRor, Str, "tilror", -1);
  // InternRor is six int16 elements of 2 bytes each, indexed from 0, so the export expands it to
  // internror0 to internror5.
  b.add("InternRor", offsetof(RorRecord, InternRor), FeltType::I16, 2, 6, 0, "internror", -1);
  F(RorLengde, F64, "rorlengde", 2);
  // VannMengd is four doubles indexed from 1: index 1 reads offset + 0 and index 4 reads offset +
  // 24. Its export tags are vannmengd1 to vannmengd4, with no decimals.
  b.add("VannMengd", offsetof(RorRecord, VannMengd), FeltType::F64, 8, 4, 1, "vannmengd", 0);
  F(LofteHoyde, F64, "loftehoyde", 1);
  F(Dybde, F64, "dybde", 0);
  F(TrykkTilNaa, F64, "trykktilnaa", 2);
  F(TrykkOkning, F64, "trykkokning", 2);
  F(PumpeKurve, I32, "pumpekurve", -1);
  N(Effektforbruk, I32);
  N(Volt, I32);
  N(Faser, I32);
  F(MedieNr, I32, "medienr", -1);
  F(RespirentNr, I32, "respirentnr", -1);
  F(VannType, Str, "vanntype", -1);
  F(UnderVann, Bool, "undervann", -1);
  F(UvannType, Str, "uvanntype", -1);
  F(ProsentB, F64, "prosentb", 1);
  F(KiloBelastning, F64, "kilobelastning", 1);
  F(LoddAvstand, F64, "loddavstand", 2);
  F(LengdeUV, F64, "lengdeuv", 0);
  F(TradVekt, F64, "tradvekt", 3);
  F(BelastningMetode, I32, "belastningsmetode", -1);
  F(BelastningType, I32, "belastningstype", -1);
  F(Tid, F64, "tid", 2);
  F(Timepris, F64, "timepris", 2);
  F(AntallPersoner, F64, "antallpersoner", 1);
  F(Levert, F64, "levert", 2);
  F(TorrVekt, F64, "torrvekt", 2);
  b.komponent("Vektvare", offsetof(RorRecord, Vektvare), false);
  b.komponent("KlammerVare", offsetof(RorRecord, KlammerVare), false);
  F(VaatVekt, F64, "vaatvekt", 2);
  F(TypeKalk, I16, "typekalk", -1);
  b.tegne("oObjekt", offsetof(RorRecord, oObjekt));
  b.tegne("oNummer", offsetof(RorRecord, oNummer));
  b.tegne("oTekst", offsetof(RorRecord, oTekst));
  b.tegne("oTrykk", offsetof(RorRecord, oTrykk));
  b.tegne("oDia", offsetof(RorRecord, oDia));
  b.tegne("oLengde", offsetof(RorRecord, oLengde));
  b.tegne("oFlow", offsetof(RorRecord, oFlow));
  b.tegne("oMotstand", offsetof(RorRecord, oMotstand));
  b.tegne("oVare", offsetof(RorRecord, oVare));
  F(Skjult, Bool, "skjult", -1);
  F(Kalkuler, Bool, "kalkuler", -1);
  F(KalkulerNr, I32, "kalkulernr", -1);
  F(NullObjekt, Bool, "nullobjekt", -1);
  F(Avbrudd, Bool, "avbrudd", -1);
  F(InnLopsFaktor, F64, "innlopsfaktor", 2);
  F(Utlopsfaktor, F64, "utlopsfaktor", 2);
  F(LagBoks, Bool, "lagboks", -1);
  F(SveiseMetode, I32, "sveisemetode", -1);
  F(SylinderFlate, F64, "sylinderflate", 3);
  F(SveisemaskinNr, I32, "sveisemaskinnr", -1);
  F(LuftTemp, F64, "lufttemp", 1);
  F(FyllingsGrad, F64, "fyllingsgrad", 2);
  F(MaxTemperatur, F64, "maxtemperatur", 1);
  F(MinTemperatur, F64, "mintemperatur", 1);
  F(NedBoyning, F64, "nedboyning", 2);
  F(Emodul, F64, "emodul", 0);
  F(KlammerAvst, F64, "klammeravst", 3);
  F(Innkoblingstrykk, F64, "innkoblingstrykk", 2);
  F(UtKoblingsTrykk, F64, "utkoblingstrykk", 2);
  F(Forkompresjon, F64, "forkompresjon", 2);
  F(Tilrenningstrykk, F64, "tilrenningstrykk", 2);
  F(GangerAreal, F64, "gangerareal", 1);
  F(HullDiameter, F64, "hulldiameter", 1);
  F(HullAvstand, F64, "hullavstand", 1);
  F(HullVinkel, F64, "hullvinkel", 1);
  F(PerforertDel, F64, "perforertdel", 1);
  F(HullRadius, F64, "hullradius", 1);
  F(MotstandHull, F64, "motstandhull", 1);
  F(BoksX, F64, "boksx", 1);
  F(BoksY, F64, "boksy", 1);
  F(BoksZ, F64, "boksz", 1);
  F(BoksInn, I16, "boksinn", -1);
  F(BoksUt, I16, "boksut", -1);
  F(BoksKompassInn, I16, "bokskompassinn", -1);
  F(BoksKompassUt, I16, "bokskompassut", -1);
  F(BoksPunkt, I16, "bokspunkt", -1);
  F(BoksRotering, F64, "boksrotering", 2);
  N(OmgivelseTemperatur, F64);
  N(Versjon, Str);
  b.tegne("oKote", offsetof(RorRecord, oKote));
  N(PosNr, I32);
  N(SveiseNr, I32);
  N(ProtokollNr, I32);
  N(NStall, F64);
  N(DetaljertType, I32);
  N(TFM_Nr, Str);
  N(Reserve, Bytes);
#undef F
#undef N
  // Moves the builder's vector out instead of copying it; the result is kept once in RorFelter's
  // static.
  return std::move(b.felter);
}

// The export writes the record's fields in this order.
const char* const EksportRekkefolge[] = {
    "varenr", "tekst", "ekstratekst", "pris", "diameter", "nominelldia", "standarddim",
    "rordeltype", "veggtykkelse", "pn", "materiale", "materialnr", "undertype", "taptype",
    "byggelengde", "enkeltmotstand", "vekt", "BrukPN", "bendradius", "gangerd", "vinkel",
    "reddim", "rednominell", "sentrisk", "redveggtykkelse", "stikkbyggelengde", "stikkmotstand",
    "regulerbar", "lukket", "redtrykk", "opning", "ventiltekst", "kryssdim", "kryssnominell",
    "kryssveggtykkelse", "kryssmotstand", "kryssbyggelengde", "maxvolum", "minvolum",
    "mintrykkhoyde", "rornr", "fraror", "tilror", "internror0", "internror1", "internror2",
    "internror3", "internror4", "internror5", "rorlengde", "vannmengd1", "vannmengd2",
    "vannmengd3", "vannmengd4", "loftehoyde", "dybde", "trykktilnaa", "trykkokning",
    "pumpekurve", "medienr", "respirentnr", "vanntype", "undervann", "uvanntype", "prosentb",
    "kilobelastning", "loddavstand", "lengdeuv", "tradvekt", "belastningsmetode",
    "belastningstype", "tid", "timepris", "antallpersoner", "levert", "torrvekt", "vaatvekt",
    "typekalk", "skjult", "kalkuler", "kalkulernr", "nullobjekt", "avbrudd", "innlopsfaktor",
    "utlopsfaktor", "lagboks", "sveisemetode", "sylinderflate", "sveisemaskinnr", "lufttemp",
    "fyllingsgrad", "maxtemperatur", "mintemperatur", "nedboyning", "emodul", "klammeravst",
    "innkoblingstrykk", "utkoblingstrykk", "forkompresjon", "tilrenningstrykk", "gangerareal",
    "hulldiameter", "hullavstand", "hullvinkel", "perforertdel", "hullradius", "motstandhull",
    "boksx", "boksy", "boksz", "boksinn", "boksut", "bokskompassinn", "bokskompassut",
    "bokspunkt", "boksrotering"};

// Indexes every tagged field by its export tag, expanding array fields into one entry per index
// with the index appended, then emits the entries in EksportRekkefolge order. A listed tag with no
// field throws logic_error, so adding a tag to the order list without tagging a field fails the
// first call to RorEksportFelter. Tagged fields missing from the order list are dropped. If two
// fields share a tag, the later one in the table wins.
std::vector<EksportFelt> LagEksport() {
  std::map<std::string, EksportFelt> etterTag;
  for (const RorFelt& f : RorFelter()) {
    if (f.tag.empty()) continue;
    if (f.antall == 1) {
      // The entry keeps a pointer into the static vector behind RorFelter. That vector is not
      // changed after it is built, so the pointer stays valid.
      etterTag[f.tag] = EksportFelt{&f, f.forsteIndeks, f.tag, f.desimaler};
    } else {
      for (int i = 0; i < f.antall; ++i) {
        const int idx = f.forsteIndeks + i;
        const std::string tag = f.tag + std::to_string(idx);
        etterTag[tag] = EksportFelt{&f, idx, tag, f.desimaler};
      }
    }
  }
  std::vector<EksportFelt> ut;
  // Each listed tag is looked up once, so a tag listed twice would be emitted twice.
  for (const char* tag : EksportRekkefolge) {
    auto it = etterTag.find(tag);
    if (it == etterTag.end()) throw std::logic_error(std::string("eksport-tag uten felt: ") + tag);
    ut.push_back(it->second);
  }
  return ut;
}

// Lowercases only ASCII A to Z; every other byte, including those of UTF-8 sequences, is left as
// it is.
std::string Lower(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// Gives the byte address of element indeks: the field offset plus the element's distance from the
// first index times the element size. Callers check the index first. With VannMengd, index 2 gives
// offset + 8.
const unsigned char* Adresse(const RorRecord& r, const RorFelt& f, int indeks) {
  return reinterpret_cast<const unsigned char*>(&r) + f.offset +
         static_cast<size_t>(indeks - f.forsteIndeks) * f.storrelse;
}

// Valid indices run from forsteIndeks to forsteIndeks + antall - 1. A plain field has forste 0 and
// antall 1, so only index 0 is valid for it.
bool IndeksGyldig(const RorFelt& f, int indeks) {
  return indeks >= f.forsteIndeks && indeks < f.forsteIndeks + f.antall;
}

// Reads through memcpy so the record's bytes may sit at any alignment.
template <typename T>
T Les(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Parses the whole string as a base-10 integer into T. A leading '+' is skipped because from_chars
// does not accept one. Empty text, trailing characters or a value outside T's range give false and
// leave ut unchanged. For example, "300" fails for uint8_t while "+255" gives 255.
template <typename T>
bool LesHeltall(const std::string& s, T& ut) {
  long long v = 0;
  const char* b = s.data();
  const char* e = b + s.size();
  if (b != e && *b == '+') ++b;
  auto res = std::from_chars(b, e, v);
  if (res.ec != std::errc() || res.ptr != e) return false;
  if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
      v > static_cast<long long>(std::numeric_limits<T>::max()))
    return false;
  ut = static_cast<T>(v);
  return true;
}

// Strips only spaces and tabs from both ends; a string made only of those becomes empty.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

}  // namespace

// Builds the table on the first call; later calls return the same vector, so pointers into it stay
// valid for the life of the program.
const std::vector<RorFelt>& RorFelter() {
  static const std::vector<RorFelt> felter = LagFelter();
  return felter;
}

// Tries an exact name first and only then a case-insensitive match, returning the first hit in
// table order or nullptr. Array fields are found by their base name, such as VannMengd, not by a
// numbered export tag.
const RorFelt* FinnRorFelt(const std::string& navn) {
  for (const RorFelt& f : RorFelter())
    if (f.navn == navn) return &f;
  const std::string l = Lower(navn);
  for (const RorFelt& f : RorFelter())
    if (Lower(f.navn) == l) return &f;
  return nullptr;
}

namespace {

// The fields that only some types read, and those types. Any other type
// keeps them only because it was made from a component that reads them. A
// fitting's own length is its building length (the dimensioning writes
// RorLengde from it); the typed length is a pipe's.
struct TypeFelt {
  const char* navn;
  std::vector<int16_t> typer;
};
// TypeBrukerFelt uses the first entry whose name matches exactly.
const TypeFelt kTypeFelter[] = {
    {"RorLengde", {c_Ror}},
    {"InnLopsFaktor", {c_Ror}},
    {"Utlopsfaktor", {c_Ror}},
    {"RedDim", {c_Tror, c_Kryss, c_Reduksjon}},
    {"RedNominell", {c_Tror, c_Kryss, c_Reduksjon}},
    {"KryssDim", {c_Kryss}},
    {"KryssNominell", {c_Kryss}},
    {"TrykkOkning", {c_Pumpe}},
    {"RedTrykk", {c_Ventil}},
    {"MinTrykkHoyde", {c_Tank}},
};

}  // namespace

// Returns true for any name not listed in kTypeFelter. For a listed name it returns true only when
// type is among that name's types. The comparison is case-sensitive, so a name in other casing
// counts as unlisted. For example, RedDim is used by c_Tror but not by c_Ror.
bool TypeBrukerFelt(int16_t type, const std::string& navn) {
  for (const TypeFelt& f : kTypeFelter)
    if (navn == f.navn) return std::find(f.typer.begin(), f.typer.end(), type) != f.typer.end();
  return true;
}

// Built on first use. If LagEksport throws, no list is stored and the next call tries again.
const std::vector<EksportFelt>& RorEksportFelter() {
  static const std::vector<EksportFelt> liste = LagEksport();
  return liste;
}

// Returns a field's numeric value as a double. An index out of range, a string field or a byte
// field gives 0. U8 and Bool give the raw stored byte, so a Bool byte of 2 reads as 2.
double FeltTall(const RorRecord& r, const RorFelt& f, int indeks) {
  if (!IndeksGyldig(f, indeks)) return 0;
  const unsigned char* p = Adresse(r, f, indeks);
  switch (f.type) {
    case FeltType::F64: return Les<double>(p);
    case FeltType::I16: return Les<int16_t>(p);
    case FeltType::I32: return Les<int32_t>(p);
    case FeltType::U8:
    case FeltType::Bool: return *p;
    default: return 0;
  }
}

// to_chars with no format gives the shortest text that reads back to the same double, such as 0.1,
// always with a dot; 64 bytes hold any double written this way.
std::string TallTekst(double x) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, res.ptr);
}

// Renders a field as text: doubles through TallTekst, integers in decimal, U8 and Bool as the
// stored byte, strings converted from CP1252 to UTF-8, and Bytes as lowercase hex. An index out of
// range gives an empty string.
std::string FeltTekst(const RorRecord& r, const RorFelt& f, int indeks) {
  if (!IndeksGyldig(f, indeks)) return "";
  const unsigned char* p = Adresse(r, f, indeks);
  switch (f.type) {
    case FeltType::F64: return TallTekst(Les<double>(p));
    case FeltType::I16: return std::to_string(Les<int16_t>(p));
    case FeltType::I32: return std::to_string(Les<int32_t>(p));
    case FeltType::U8:
    case FeltType::Bool: return std::to_string(*p);
    case FeltType::Str: {
      // A length byte past the capacity reads as the capacity.
      const size_t kap = f.storrelse - 1u;
      // In a 21-byte field the capacity is 20, so a stored length byte of 30 shows 20 characters.
      const size_t n = p[0] > kap ? kap : p[0];
      return Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p + 1), n));
    }
    // Each byte of the field becomes two hex digits, high nibble first, so a 4-byte field gives 8
    // characters.
    case FeltType::Bytes: {
      static const char hex[] = "0123456789abcdef";
      std::string s;
      s.reserve(f.storrelse * 2u);
      for (size_t i = 0; i < f.storrelse; ++i) {
        s += hex[p[i] >> 4];
        s += hex[p[i] & 15];
      }
      return s;
    }
  }
  return "";
}

// Parses tekst into element indeks of field f. On success it writes the bytes and returns true.
// Each failing case sets feil to a message quoting the original text and returns before anything
// is written.
bool SettFelt(RorRecord& r, const RorFelt& f, int indeks, const std::string& tekst,
              std::string& feil) {
  if (!IndeksGyldig(f, indeks)) {
    feil = "ugyldig indeks " + std::to_string(indeks) + " for " + f.navn;
    return false;
  }
  // Same address as Adresse computes, but writable.
  unsigned char* p = reinterpret_cast<unsigned char*>(&r) + f.offset +
                     static_cast<size_t>(indeks - f.forsteIndeks) * f.storrelse;
  // Strings keep their spaces as typed; every other type is trimmed of spaces and tabs before
  // parsing.
  const std::string t = f.type == FeltType::Str ? tekst : Trim(tekst);
  switch (f.type) {
    case FeltType::F64: {
      std::string s = t;
      // A decimal comma is accepted by turning every comma into a dot, so "1,5" stores 1.5. Text
      // such as "1,000.5" then fails, because it becomes "1.000.5", which has two dots.
      for (char& c : s)
        if (c == ',') c = '.';
      double v = 0;
      const char* b = s.data();
      const char* e = b + s.size();
      if (b != e && *b == '+') ++b;
      auto res = std::from_chars(b, e, v);
      // The whole text must be consumed, so "12abc" fails. from_chars also accepts forms such as
      // "inf" and "nan".
      if (s.empty() || res.ec != std::errc() || res.ptr != e) {
        feil = "\"" + tekst + "\" er ikke et tall";
        return false;
      }
      std::memcpy(p, &v, sizeof v);
      return true;
    }
    case FeltType::I16: {
      int16_t v;
      if (!LesHeltall(t, v)) {
        feil = "\"" + tekst + "\" er ikke et heltall mellom -32768 og 32767";
        return false;
      }
      std::memcpy(p, &v, sizeof v);
      return true;
    }
    case FeltType::I32: {
      int32_t v;
      if (!LesHeltall(t, v)) {
        feil = "\"" + tekst + "\" er ikke et 32-bits heltall";
        return false;
      }
      std::memcpy(p, &v, sizeof v);
      return true;
    }
    case FeltType::U8: {
      uint8_t v;
      if (!LesHeltall(t, v)) {
        feil = "\"" + tekst + "\" er ikke et heltall mellom 0 og 255";
        return false;
      }
      *p = v;
      return true;
    }
    // Tries a decimal 0 to 255 first and stores it as given, then true/ja or false/nei in any
    // ASCII case; anything else fails.
    case FeltType::Bool: {
      const std::string l = Lower(t);
      uint8_t byte;
      if (LesHeltall(t, byte)) {
        *p = byte;  // a stored byte other than 0/1 is kept as it is
      } else if (l == "true" || l == "ja") {
        *p = 1;
      } else if (l == "false" || l == "nei") {
        *p = 0;
      } else {
        feil = "\"" + tekst + "\" er ikke 0 eller 1";
        return false;
      }
      return true;
    }
    // Converts the text to CP1252, cuts it to the capacity of storrelse - 1 bytes and writes the
    // length byte first. Bytes past the new length keep their old contents, and this case never
    // fails.
    case FeltType::Str: {
      const std::string cp = Utf8ToCp1252(t);
      const size_t kap = f.storrelse - 1u;
      const size_t n = cp.size() > kap ? kap : cp.size();
      p[0] = static_cast<unsigned char>(n);
      std::memcpy(p + 1, cp.data(), n);
      return true;
    }
    // Needs an even number of hex digits, at most two per field byte. Shorter text writes only the
    // leading bytes and leaves the rest as they were; empty text writes nothing and succeeds.
    case FeltType::Bytes: {
      if (t.size() % 2 != 0 || t.size() > f.storrelse * 2u) {
        feil = "\"" + tekst + "\" er ikke " + std::to_string(f.storrelse) + " byte i heksadesimal";
        return false;
      }
      std::string bytes;
      for (size_t i = 0; i < t.size(); i += 2) {
        unsigned v = 0;
        // Parses each pair as one base-16 number in either case. The pointer check rejects a pair
        // whose second character is not a hex digit, such as "3g".
        auto res = std::from_chars(t.data() + i, t.data() + i + 2, v, 16);
        if (res.ec != std::errc() || res.ptr != t.data() + i + 2) {
          feil = "\"" + tekst + "\" er ikke heksadesimal";
          return false;
        }
        bytes += static_cast<char>(v);
      }
      // All pairs are checked before this single write, so a bad pair leaves the field unchanged.
      std::memcpy(p, bytes.data(), bytes.size());
      return true;
    }
  }
  return false;
}

// ---- Result variables ----

const std::vector<ResultatVariabel>& ResultatVariabler() {
#define D(n, tag, dec) ResultatVariabel{#n, &n, nullptr, tag, dec}
#define I(n, tag) ResultatVariabel{#n, nullptr, &n, tag, -1}
  // Built once. The list holds pointers to the global results, so reading through it gives their
  // current values.
  static const std::vector<ResultatVariabel> liste = {
      // In the export's order.
      D(Hastighet, "hastighet", 2), D(StikkHastigHet, "stikkhastighet", 2),
      D(Akselerasjontap, "akselrasjontap", 2), D(Kontraksjontap, "kontraksjontap", 2),
      D(TetthetsTap, "tetthetstap", 2), D(SingulerF, "singulerf", 4),
      D(StikkSingulerF, "stikksingulerf", 4), D(KryssSingulerF, "krysssingukerf", 4),
      D(f, "f", 4), D(LdivD, "ldivd", 4), D(Reynold, "reynold", 4),
      D(DeleMotstand, "delemotstand", 4), D(FriksjonsFaktor, "friksjonsfaktor", 4),
      D(FriksjonsTap, "friksjonstap", 2), D(TapiStikk, "tapistikk", 2),
      D(TapIStikk2, "tapistikk2", 2), D(RestTrykkStikk, "resttrykkstikk", 2),
      D(RestTrykkKryss, "resttrykkkryss", 2), D(TotalTap, "totaltap", 2),
      D(StikkVolum, "stikkvolum", 2), D(Krysshastighet, "krysshastighet", 2),
      D(KryssVolum, "kryssvolum", 2), D(minresttrykk, "minresttrykk", 2),
      D(MaxUnderTrykk, "maxundertrykk", 2), D(EnergiHoyde, "energihoyde", 2),
      D(resttrykk, "resttrykk", 2), D(innlopstap, "innlopstap", 2),
      D(utlopstap, "utlopstap", 2), D(Aksestivhet, "aksestivhet", 4),
      D(Ringstivhet, "ringstivhet", 4), D(Idia, "idia", 1), D(ProsentRor, "prosentror", 1),
      D(Mdia, "mdia", 1), D(YRadius, "yradius", 1), D(IRadius, "iradius", 1),
      D(YAreal, "yareal", 1), D(YtreAreal, "ytreareal", 1),
      D(YtreArealTotal, "ytrearealtotal", 1), D(Yvekt, "yvekt", 1), D(Iareal, "iareal", 1),
      D(StikkIareal, "stikkareal", 1), D(KryssIAreal, "kryssiareal", 1),
      // The inner radius of branch 2 has always been written under the area's tag.
      D(KryssIRadius, "kryssiareal", 1), D(StikkIRadius, "stikkiradius", 1),
      D(SnittFlate, "snittflate", 1), D(Omkrets, "omkrets", 1), D(MOmkrets, "momkrets", 1),
      D(Volum, "volum", 1), D(YVolum, "yvolum", 1), D(RorVekt, "rorvekt", 1),
      D(FyltRorVekt, "fyltrorvekt", 1), D(FyltRorVekt2, "fyltrorvekt2", 1),
      D(TotalVolum, "totalvolum", 1), D(TotalRorvekt, "totalrorvekt", 1), D(SRD, "srd", 1),
      D(D4, "d4", 1), D(AntallRor, "antallror", 0), D(VektPrRor, "vektprror", 1),
      D(HullAreal, "hullareal", 2), D(SilLengde, "sillengde", 1), D(SilAreal, "silareal", 1),
      D(PerfPros, "perfpros", 1), D(HullLengde, "hulllengde", 1),
      D(AntallHull, "antallhull", 1), D(HullPaRekke, "hullparekke", 0),
      D(HullRekker, "hullrekker", 0), D(TapPrHull, "tapprhull", 2), D(HullTap, "hulltap", 2),
      D(HullVannmengd, "hullvannmengd", 2), D(HullHastighet, "hullhastighet", 2),
      D(TotalHull, "totalhull", 0), D(OppDrift, "oppdrift", 2),
      D(OppDriftTomtRor, "oppdrifttomtror", 2), D(FyllVekt, "fyllvekt", 1),
      D(AntallLodd, "antalllodd", 0), D(TradVind, "tradvind", 2), D(blyprm, "blyprm", 3),
      D(TotalBelastning, "totalbelastning", 1), D(AvstandxD, "avstandxd", 1),
      D(Vulst, "vulst", 1), D(Varmetid, "varmetid", 0), D(Kjoletid1, "kjoletid", 0),
      D(kjoletid2, "kjoletid2", 0), D(kjoletid3, "kjoletid3", 0), D(luftgap, "ludtgap", 1),
      D(eksenter, "eksenter", 1), D(temp, "temp", 0), D(Fugetrykk, "fugetrykk", 1),
      D(Varmetrykk, "varmetrykk", 1), D(sveisetrykk1, "sveisetrykk", 1),
      D(sveisetrykk2, "sveisetrykk2", 1), D(trykktid, "trykktid", 0), D(omstid, "omstid", 0),
      D(minutt, "minutt", 0), D(sekund, "sekund", 0), I(antallsveiser, "antallsveiser"),
      D(KlammerVekt, "klammervekt", 1), D(KlammerLengde, "klammerlengde", 1),
      D(KlammerAvstand, "klammeravstand", 1), D(Ekspansjon, "ekspansjon", 1),
      D(InnleggBredde, "inleggbredde", 1), D(KlammerVekt2, "klammervekt2", 1),
      // The clamp count at the filling degree shares the count's tag.
      D(AntallKlammer2, "antallklammer", 0), D(VektPrKlammer2, "vektprklammer2", 1),
      D(TotalEkspansjon, "totalekspansjon", 1), D(BoyeRadius, "boyeradius", 1),
      D(BoyeAvstand, "boyeavstand", 1), D(LoopLengde, "looplengde", 1),
      D(LoopHoyde, "loophoyde", 1), D(VektPrKlammer, "vektprklammer", 1),
      D(AntallKlammer, "antallklammer", 0), D(PolarMoment, "polarmoment", 4),
      D(TreghetsMoment, "treghetsmoment", 4), D(MotstandsMoment, "motstandmoment", 4),
      D(Vridningsmoment, "vridningsmoment", 4),
      // Not exported.
      D(RorSerie, "", -1), D(IndreAreal, "", -1), D(IndreArealTotal, "", -1),
      D(RorBoy1, "", -1), D(RorBoy2, "", -1), D(RorBoy3, "", -1),
      D(StigningsVInkel, "", -1), D(Stigningsvinkel2, "", -1), D(RorDiagonal, "", -1),
      I(NokkelVidde, ""), D(BoltLengde, "", -1), D(Hdia, "", -1), D(Reynold2, "", -1),
      D(KWHtank, "", -1), D(tankvarmetid, "", -1), D(varmevannmengde, "", -1),
      D(varmetap, "", -1), D(varmetapprkvadrat, "", -1), D(deltatemperatur, "", -1),
      D(DeltaT, "", -1), D(TankRorlengde, "", -1)};
#undef D
#undef I
  return liste;
}

// Searches by variable name, not by tag, exactly and case-sensitively, and returns the first match
// or nullptr.
const ResultatVariabel* FinnResultatVariabel(const std::string& navn) {
  for (const ResultatVariabel& v : ResultatVariabler())
    if (navn == v.navn) return &v;
  return nullptr;
}

// Reads the double when one is bound, otherwise the integer converted to double.
double ResultatVerdi(const ResultatVariabel& v) { return v.verdi ? *v.verdi : *v.heltall; }
