/*
 * Wraps the platform's yes/no and one-line input dialogs; InputStr proposes the caller's default
 * or else the user's last input, keeps a confirmed text in LastInputStr and the per-user setting,
 * and sets NumericInput from it.
 */
#include "Varvindu/JaNei.h"

#include "app/hs_reg.h"
#include "app/platform.h"

std::string LastInputStr;
bool NumericInput = true;

bool AskJaNei(const std::string& sporsmal, bool standard) {
  return platform().AskJaNei(sporsmal, standard);
}

namespace {
std::string BrukerInnstilling() {
  // The setting is read from the user settings, and the main settings are swapped back before
  // returning.
  SwapToUserIni();
  std::string v = GetRegStr("LastInputStr");
  SwapToMainIni();
  return v;
}
}  // namespace

std::string InputStr(const std::string& ledetekst, const std::string& standard) {
  std::string verdi = standard.empty() ? BrukerInnstilling() : standard;
  if (platform().InputStr("Input:", ledetekst, verdi)) {
    // The stored setting holds one line of at most 255 characters (letters,
    // not the bytes of their UTF-8 form).
    size_t tegn = 0, n = 0;
    for (; n < verdi.size(); ++n)
      if ((static_cast<unsigned char>(verdi[n]) & 0xC0) != 0x80 && ++tegn > 255) break;
    // Only lead bytes are counted, so the cut falls before the 256th letter and keeps whole
    // letters; 300 ASCII letters end with n at 255.
    verdi.resize(n);
    LastInputStr = verdi;
    SwapToUserIni();
    SetRegStr("LastInputStr", LastInputStr);
    SwapToMainIni();
  } else {
    LastInputStr.clear();
  }
  NumericInput = true;
  for (char c : LastInputStr)
    if (!(c == ',' || c == '.' || (c >= '0' && c <= '9'))) {
      NumericInput = false;
      break;
    }
  return LastInputStr;
}
