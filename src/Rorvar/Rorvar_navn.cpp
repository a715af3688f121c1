/*
 * Builds the display texts of the current object `ValgtObjekt`: its component name, its dimension
 * text and a full line joining material, dimension and name. It also builds a picture file name,
 * two reference numbers and a largest collar diameter. `FullObjektStr` combines `DiameterStr` and
 * `ObjektStr`, and every function reads the global record, so that record must be set first.
 */
#include "Rorvar/Rorvar_navn.h"

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "app/Felles.h"
#include "app/cp1252.h"

namespace {

std::string Tall(double x) { return DoubleToStr(0, 0, x); }

// The first n characters of a UTF-8 text.
std::string Utf8Venstre(const std::string& s, size_t n) {
  // Only lead bytes (not of form 10xxxxxx) are counted; the loop stops at the lead byte of
  // character n+1, so i ends after character n. Example: "æb" with n=1 stops at i=2, after the two
  // bytes of æ.
  size_t tegn = 0, i = 0;
  while (i < s.size()) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (tegn == n) break;
      ++tegn;
    }
    ++i;
  }
  return s.substr(0, i);
}

// Decimal text cut to two characters, padded on the left with "0".
std::string ToSiffer(int v) {
  // Example: 7 gives "07", 123 is cut to "12", -5 stays "-5".
  std::string s = std::to_string(v).substr(0, 2);
  while (s.size() < 2) s = "0" + s;
  return s;
}

}  // namespace

std::string ObjektStr() {
  const RorRecord& o = ValgtObjekt;
  switch (o.RorDelType) {
    case c_Bend:
    case c_Tror:
    case c_Kryss:
    case c_Armatur:
    case c_Pumpe:
      return RorDelNavn[o.RorDelType];
    case c_Reduksjon: {
      const std::string u = UnderTypeNavn(o.RorDelType, o.UnderType);
      // An empty subtype name yields an empty text, not the bare reducer name.
      return u.empty() ? u : u + " " + RorDelNavn[c_Reduksjon];
    }
    default:
      return UnderTypeNavn(o.RorDelType, o.UnderType);
  }
}

std::string DiameterStr() {
  const RorRecord& o = ValgtObjekt;
  std::string d = Tall(o.Diameter);
  switch (o.RorDelType) {
    case c_Bend:
      d += "x" + Tall(o.Vinkel) + "º";
      break;
    case c_Tror:
      if (o.RedDim != o.Diameter) d += "x" + Tall(o.RedDim);
      if (o.Vinkel != 90)
        d += "x" + Tall(o.Vinkel) + "º";
      else
        d += "mm";
      break;
    case c_Kryss:
      d += "x" + Tall(o.RedDim) + "x" + Tall(o.KryssDim);
      break;
    case c_Reduksjon:
      d += "x" + Tall(o.RedDim);
      break;
    case c_Flens:
    case c_Filter:
    case c_Ventil:
    case c_Tank:
    case c_Armatur:
    case c_Pumpe:
      // These types show their nominal size only, with no wall, PN or SDR.
      return "DN" + std::to_string(o.NominellDia);
    case c_Ror:
    case c_Muffe:
      break;
    default:
      return d;
  }
  // Reached only by bends, tees, crosses, reducers, pipes and sockets.
  const std::string s = Tall(o.VeggTykkelse), pn = Tall(o.PN), sdr = Tall(o.SDR);
  if (o.RorDelType == c_Ror || o.RorDelType == c_Muffe) {
    switch (o.BrukPN) {
      // A socket shows no wall thickness.
      case bp_S: return o.RorDelType == c_Ror ? d + "x" + s + "mm" : d + "mm";
      case bp_PN: return d + "mm PN" + pn;
      case bp_SDR: return d + "mm SDR" + sdr;
      default: return d;
    }
  }
  switch (o.BrukPN) {
    case bp_S: return d + "x" + s;
    case bp_PN: return d + " PN" + pn;
    case bp_SDR: return d + " SDR" + sdr;
    default: return d;
  }
}

std::string FullObjektStr() {
  const RorRecord& o = ValgtObjekt;
  if (o.RorDelType >= c_Ror && o.RorDelType <= c_Reduksjon)
    return Utf8Venstre(o.Material.str() + " ", 31) + DiameterStr() + " " + ObjektStr();
  if (o.RorDelType == c_Tank) return ObjektStr() + " " + Tall(o.MaxVolum) + " liter";
  if (o.RorDelType >= c_Filter && o.RorDelType <= c_Pumpe)
    return DiameterStr() + " " + ObjektStr();
  return "";
}

// Example: T=3, U=12 gives "pipe0312.bmp".
std::string ObjektBildeNavn(int T, int U) { return "pipe" + ToSiffer(T) + ToSiffer(U) + ".bmp"; }

std::string ReferanseNummer1() {
  const RorRecord& o = ValgtObjekt;
  return "80-" + std::to_string(o.RorDelType) + "-" + std::to_string(o.UnderType) + "-" +
         std::to_string(o.DetaljertType);
}

std::string ReferanseNummer2() {
  const RorRecord& o = ValgtObjekt;
  return std::to_string(o.MaterialNr) + "-" + DoubleToStr(100, 0, o.SDR) + "-" +
         std::to_string(o.DiameterValg);
}

int MaxKrageDiameter() {
  const int i = ValgtObjekt.DiameterValg;
  // A choice outside 0..MaxDimensjoner gives 0; otherwise it gives the difference of the two table
  // entries at that index.
  if (i < 0 || i > MaxDimensjoner) return 0;
  return Hullsirkel[i] - BoltDia[i];
}
