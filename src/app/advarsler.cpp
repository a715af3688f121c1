/*
 * Turns a numeric level and a text into a warning. The prefix comes from the level, levels 0–99
 * also go to the status bar with a beep, and the entry is appended to AdvarselListe only while
 * AdvarselFormExists is set.
 */
#include "app/advarsler.h"

#include "app/platform.h"
#include "app/textfil.h"

std::vector<std::string> AdvarselListe;
bool AdvarselFormExists = false;
bool SlettAdvarselListe = true;

// Ranges are tested in order. Negatives, 104–6999 and anything from 8000 up all fall through to
// "FEIL: ".
std::string AdvarselPrefix(int level) {
  if (level >= 0 && level <= 9) return "OBJEKT: ";
  if (level >= 10 && level <= 19) return "RØRDATA: ";
  if (level >= 20 && level <= 29) return "HYDRAULIKK: ";
  if (level >= 30 && level <= 39) return "VEKTBELASTNING: ";
  if (level >= 40 && level <= 49) return "SVEISING: ";
  if (level >= 50 && level <= 59) return "KLAMMER: ";
  if (level >= 60 && level <= 69) return "FILTER: ";
  if (level == 70) return "XMLDATA: ";
  if (level >= 71 && level <= 99) return "FEIL: ";
  if (level == 100) return "HINT: ";
  if (level == 101) return " ";
  if (level == 102) return "  ·";
  if (level == 103) return "info: ";
  if (level >= 7000 && level <= 7999) return "XML: ";
  return "FEIL: ";
}

bool AdvarselIStatuslinje(int level) { return level >= 0 && level < 100; }

void NyAdvarsel(int level, const std::string& text) {
  std::string prefix = AdvarselPrefix(level);
  if (AdvarselIStatuslinje(level)) {
    platform().SetStatusPanel(1, prefix);
    platform().SetStatusPanel(2, text);
    platform().Beep();
  }
  // The prefixes already end in a space, so most entries carry two spaces before the text.
  std::string entry = prefix + " " + text;
  if (AdvarselFormExists) {
    AdvarselListe.push_back(entry);
    platform().WarningAdded(entry);
  }
  if (VerboseLogging) LogLine(entry);
}

void SlettAdvarsler() {
  // With SlettAdvarselListe false the list survives, but both status panels are always cleared.
  if (AdvarselFormExists && SlettAdvarselListe) {
    AdvarselListe.clear();
    platform().WarningsCleared();
  }
  platform().SetStatusPanel(1, "");
  platform().SetStatusPanel(2, "");
}
