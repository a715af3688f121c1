#pragma once
// The tape calculator ("Kalkulator"): a tape of numbers, each checked or
// not, with the sum, count, average, square and root of the checked ones,
// VAT at 25 % and a percentage, division or multiplication of the sum. The
// tape is kept in small list files in the data folder.
#include <optional>
#include <string>
#include <vector>

struct TapeTall {
  bool merket = true;
  std::string tekst;  // right-aligned in 14 characters, thousands grouped
};

// A value as the tape shows it: DoubleToStr(value, 14, 2) with a blank put
// before character 9 and then before character 6.
std::string TapeTekst(double verdi);

// The input line: "12*3", "*2" (the sum times 2), "100/4", "/2" (the sum
// halved) or a plain number. 0 when it comes out as nothing (refused);
// `feil` then says why when there is more to say than a beep (a division by
// zero, a number too large).
double TolkTapeInn(const std::string& inn, double listeSum, std::string* feil = nullptr);

// The other calculation of the sum: 0 "%", 1 "/", 2 "*".
struct TapeValg {
  bool mvaInkludert = false;
  bool regnepanel = false;  // the other calculation's panel is shown
  int regneart = 0;
  double regnetall = 0;
};
struct TapeSum {
  double ListeSum = 0, ListeSnitt = 0;
  int ListeAntall = 0;
  // Both none for a negative sum: the pair is shown or left empty together.
  std::optional<double> Kvadrat, Kvadratrot;
  double RegneSum = 0, BeregningSum = 0, mva = 0, inklmva = 0;
  const char* mva2label = "inkl. mva";
};
TapeSum SummerListe(const std::vector<TapeTall>& tape, const TapeValg& v);

// "Merk min og max": unchecks the smallest and the largest number.
void MerkMinOgMax(std::vector<TapeTall>& tape);

// List files: SolvantaPath("data") + "liste.kalkulator" + suffix ("" or a digit).
std::string TapeFil(const std::string& suffiks);
// Through the safe writer; `melding` receives why a save failed.
bool LagreTape(const std::vector<TapeTall>& tape, const std::string& suffiks, std::string* melding = nullptr);
// False (tape unchanged) when the file is missing.
bool HentTape(std::vector<TapeTall>& tape, const std::string& suffiks);

// The window's settings text (stored with its position) and back.
struct TapeOppsett {
  bool snitt = false, mva = false, regne = false, mvaInkludert = false;
  int regneart = 0;
  bool microsoft = false, overst = false;
  std::string regnetall = "0";
};
std::string TapeOppsettTekst(const TapeOppsett& o);
TapeOppsett TolkTapeOppsett(std::string tekst);
