#pragma once
// The calculation pages without their window: which pages are offered for
// the current object, and every result label with its source, number format
// and unit text (oppdater), plus the two hover texts. The window shows what
// KalkSideOppdater returns under the same component names.
#include <string>
#include <utility>
#include <vector>

// One page of KalkPageControl, in the control's order.
struct KalkSide {
  const char* navn;   // component name (TabRor, ...)
  const char* tekst;  // caption
};
constexpr int AntallKalkSider = 12;
extern const KalkSide KalkSider[AntallKalkSider];

// One result label: the fixed caption beside it, and how its text is made
// (DoubleToStr with width and decimals, then the unit text).
struct ResultatLabel {
  const char* side;      // page name
  const char* label;     // component name
  const char* tekst;     // caption ("" when the label stands alone)
  double (*kilde)();     // the value shown
  int bredde, desimaler;  // bredde -1: a whole number
  const char* enhet;     // appended unit text ("" none)
  const char* hint;      // hover text of the label ("" none)
};
// The labels whose text is one number; labels made of several parts or
// shown only sometimes are made by KalkSideOppdater itself.
const std::vector<ResultatLabel>& ResultatLabler();

struct KalkVisning {
  std::vector<std::pair<std::string, bool>> sider;       // page, offered
  std::vector<std::pair<std::string, std::string>> tekster;  // label or box, text
  std::vector<std::pair<std::string, bool>> synlig;      // control, visible
  bool merket = false;                                   // the check box Merket
  std::string rorNr;                                     // RorNrEdit
};

// True when page `navn` is offered for the current object.
bool SideTilbys(const std::string& navn);

// oppdater: the pages offered and every result text for the current object
// and the results of its last calculation. `skrivesI` is the box the user is
// typing in; it is never given a new text.
KalkVisning KalkSideOppdater(const std::string& skrivesI = "");

// Hover text of LabelFriksjonstap: FriksjonsTap with eight decimals.
std::string FriksjonstapHint();
// Hover text of EditVannmengde: the inflow in l/min and m³/hour.
std::string VannmengdeHint();
