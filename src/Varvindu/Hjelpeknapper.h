#pragma once
// The small helper buttons beside the boxes of the component panel and its
// calculation pages: each proposes a value (a standard length or factor, a
// value from a reference table) and writes it into ValgtObjekt. The window
// then shows the new text in the box beside the button (the box stores it
// by its own rule) and runs what follows. Buttons that open a calculator or
// a list are listed too; the window does the opening.
#include <string>
#include <vector>

// One helper button: its component name, the box it stands beside, its
// caption and hover text.
struct HjelpeKnapp {
  const char* navn;
  const char* boks;
  const char* tekst;
  const char* hint;
};
const std::vector<HjelpeKnapp>& HjelpeKnapper();

// What the window does after a button's rule.
enum class HjelpEtter { Ingen, LagKalk, LagreHent };

struct HjelpeSvar {
  bool kjent = false;                 // a button whose rule is here
  HjelpEtter etter = HjelpEtter::Ingen;
  std::vector<std::string> bokser;    // boxes to show again from the record
};

// The rule of a button that only computes a value (every button of the
// table except the ones that open a window or a list).
HjelpeSvar HjelpeKnappKlikk(const std::string& knapp);

// DiaKnapp: tries each entry of the diameter list from the first and stops
// at the first that leaves a residual head above 0. Returns its position, or
// -1 when none does (Diameter then keeps the last entry's value).
int DiaKnappSok(const std::vector<std::string>& diameterListe);

// The welding machines whose diameter range covers the pipe (the ticks of
// the machine list), one per loaded machine.
std::vector<bool> SveisemaskinerSomPasser();
// A machine chosen in the list: its cylinder area into the record. Returns
// false when the machine does not cover the pipe (the warning is given
// after the calculation, so the window calls SveisemaskinAdvarsel then).
bool SveisemaskinValgt(int nr);
void SveisemaskinAdvarsel();

// HentVareKnapp: looks the item number up in the price file and writes
// text, extra text, price and weight into the record. False when the file
// or the number is missing (the warning says which).
bool HentVare(const std::string& varenr);

// TFMKnapp: the composed code into TFM_Nr, cut to its 29 characters.
void SettTFMNr(const std::string& kode);
