/*
 * Helpers behind the tape calculator. TolkTapeInn turns an input line into a number against the
 * current sum, TapeTekst formats it for the tape, and SummerListe derives every total from the
 * checked entries. The tape is stored as list files of flag-plus-text lines, and the window
 * settings as a fixed-position string; no state is kept between calls.
 */
#include "calculators/KalkulatorUnit.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/Felles.h"
#include "app/cp1252.h"
#include "app/hs_reg.h"
#include "app/trygglagring.h"

std::string TapeTekst(double verdi) {
  // With the value right-aligned in 14 characters, 1234567.89 arrives as "    1234567.89" and
  // leaves as "    1 234 567.89"; the blank at 8 goes in first so that position 5 still counts in
  // the unshifted text.
  std::string s = DoubleToStr(14, 2, verdi);
  // group thousands and millions
  if (s.size() >= 8) s.insert(8, " ");
  if (s.size() >= 5) s.insert(5, " ");
  return s;
}

// A part before '*' is a factor and a part before '/' a dividend, an empty part standing for the
// sum: "12*3" gives 36, "100/4" gives 25, and "/2" with a sum of 50 gives 25.
double TolkTapeInn(const std::string& inn, double listeSum, std::string* feil) {
  std::string t = inn;
  double faktor = 0, dividend = 0;
  bool deling = false;
  if (size_t p = t.find('*'); p != std::string::npos) {
    faktor = p == 0 ? listeSum : StrToDouble(t.substr(0, p));
    t.erase(0, p + 1);
  }
  if (size_t p = t.find('/'); p != std::string::npos) {
    deling = true;
    dividend = p == 0 ? listeSum : StrToDouble(t.substr(0, p));
    t.erase(0, p + 1);
  }
  double verdi = StrToDouble(t);
  if (faktor != 0) verdi = faktor * verdi;
  if (deling && verdi == 0) {
    if (feil) *feil = "Kan ikke dele på 0.";
    return 0;
  }
  if (dividend != 0) verdi = dividend / verdi;
  if (!std::isfinite(verdi)) {
    if (feil) *feil = "Tallet er for stort.";
    return 0;
  }
  return verdi;
}

TapeSum SummerListe(const std::vector<TapeTall>& tape, const TapeValg& v) {
  TapeSum s;
  for (const TapeTall& t : tape)
    if (t.merket) {
      s.ListeSum += StrToDouble(t.tekst);
      ++s.ListeAntall;
    }
  s.ListeSnitt = s.ListeAntall ? s.ListeSum / s.ListeAntall : 0;
  if (s.ListeSum >= 0) {
    s.Kvadrat = s.ListeSum * s.ListeSum;
    s.Kvadratrot = std::sqrt(s.ListeSum);
  }
  const double r = v.regnetall;
  // A figure of 0 leaves RegneSum at 0, so "/" never divides by zero; with r=25 and a sum of 200,
  // "%" gives 50, "/" gives 8 and "*" gives 5000.
  if (r != 0) {
    switch (v.regneart) {
      case 0: s.RegneSum = r * s.ListeSum / 100; break;
      case 1: s.RegneSum = s.ListeSum / r; break;
      default: s.RegneSum = r * s.ListeSum; break;
    }
  }
  s.BeregningSum = v.regnepanel ? s.RegneSum : s.ListeSum;
  // With VAT included a sum of 125 splits into inklmva 100 and mva 25, so inklmva then holds the
  // amount without VAT, as the label says; otherwise 100 gives inklmva 125 and mva 25.
  if (v.mvaInkludert) {
    s.inklmva = s.BeregningSum / 125 * 100;
    s.mva = s.BeregningSum - s.inklmva;
    s.mva2label = "eks. mva";
  } else {
    s.inklmva = s.BeregningSum * 1.25;
    s.mva = s.inklmva - s.BeregningSum;
  }
  return s;
}

// Every entry is weighed, checked or not; strict comparisons keep the first of equal values, and a
// single entry is both smallest and largest.
void MerkMinOgMax(std::vector<TapeTall>& tape) {
  if (tape.empty()) return;
  double minst = 1e17, storst = 0;
  size_t iMin = 0, iMax = 0;
  for (size_t i = 0; i < tape.size(); ++i) {
    const double x = StrToDouble(tape[i].tekst);
    if (x < minst) minst = x, iMin = i;
    if (x > storst) storst = x, iMax = i;
  }
  tape[iMin].merket = false;
  tape[iMax].merket = false;
}

std::string TapeFil(const std::string& suffiks) { return SolvantaPath("data") + "liste.kalkulator" + suffiks; }

bool LagreTape(const std::vector<TapeTall>& tape, const std::string& suffiks, std::string* melding) {
  std::string tekst;
  for (const TapeTall& t : tape) tekst += (t.merket ? "1" : "0") + t.tekst + "\r\n";
  return LagreInnhold(TapeFil(suffiks), TekstTilFil(tekst), melding) == LagreUtfall::Lagret;
}

// The tape is cleared only after the whole file has been read, so a missing or unreadable file
// leaves it as it was; blank lines are skipped, the first character is the flag and the rest is
// the text.
bool HentTape(std::vector<TapeTall>& tape, const std::string& suffiks) {
  std::ifstream f(TapeFil(suffiks), std::ios::binary);
  if (!f) return false;
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) return false;
  tape.clear();
  std::istringstream tekst(TekstFraFil(bytes));
  std::string l;
  while (std::getline(tekst, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.empty()) continue;
    tape.push_back({l[0] == '1', l.substr(1)});
  }
  return true;
}

// Positions 0-3 hold the four flags, 4 the regneart digit, 8 and 9 microsoft and overst, and from
// 10 on the figure: snitt set, regneart 2 and figure "25" give "100020000025".
std::string TapeOppsettTekst(const TapeOppsett& o) {
  std::string t;
  t += o.snitt ? '1' : '0';
  t += o.mva ? '1' : '0';
  t += o.regne ? '1' : '0';
  t += o.mvaInkludert ? '1' : '0';
  t += std::to_string(o.regneart);
  while (t.size() < 10) t += '0';
  t[8] = o.microsoft ? '1' : '0';
  t[9] = o.overst ? '1' : '0';
  return t + o.regnetall;
}

// Short text is padded with '0', so an empty string gives all flags false, regneart 0 and figure
// "0"; a regneart character outside 0-2 also gives 0.
TapeOppsett TolkTapeOppsett(std::string t) {
  while (t.size() < 10) t += '0';
  TapeOppsett o;
  o.snitt = t[0] == '1';
  o.mva = t[1] == '1';
  o.regne = t[2] == '1';
  o.mvaInkludert = t[3] == '1';
  o.regneart = t[4] >= '0' && t[4] <= '2' ? t[4] - '0' : 0;
  o.microsoft = t[8] == '1';
  o.overst = t[9] == '1';
  o.regnetall = t.size() > 10 ? t.substr(10) : "0";
  return o;
}
