#include "Varvindu/Plassering.h"

#include <unordered_set>
#include <vector>

#include "arbapi/arbapi.h"
#include "Varvindu/Varvindu.h"

namespace {

bool Les(int32_t pos, tDataPointerRec& p) {
  // a link into the middle of a record or outside the file reads as none
  return pos > 0 && DataArk.ReadAt(pos, &p, sizeof p) && p.Pos == pos;
}

// The place of `pos` in its column, and the column's head. False when the
// links run in a circle or out of the file.
bool Kolonne(int32_t pos, int& nr, int& antall, int32_t& hode) {
  tDataPointerRec p{};
  if (!Les(pos, p)) return false;
  std::unordered_set<int32_t> sett{pos};
  nr = 1;
  hode = pos;
  for (int32_t o = p.yUp; o != 0; o = p.yUp) {
    if (!sett.insert(o).second || !Les(o, p)) return false;
    ++nr;
    hode = o;
  }
  antall = nr;
  if (!Les(pos, p)) return false;
  for (int32_t n = p.yDown; n != 0; n = p.yDown) {
    if (!sett.insert(n).second || !Les(n, p)) return false;
    ++antall;
  }
  return true;
}

std::string Beskriv(int32_t pos, int dybde) {
  int nr = 0, antall = 0;
  int32_t hode = 0;
  if (!Kolonne(pos, nr, antall, hode)) return {};
  std::string t = "komponent " + std::to_string(nr) + " av " + std::to_string(antall);
  if (hode == DataArk.GetHome()) return t + " i " + GetRorStrekkNavn();
  tDataPointerRec h{}, forelder{};
  if (dybde > 3 || !Les(hode, h) || !Les(h.xLeft, forelder)) return t;
  t += forelder.xRight == hode ? " på stikk 1" : " på stikk 2";
  const std::string fra = Beskriv(h.xLeft, dybde + 1);
  return fra.empty() ? t : t + " fra " + fra;
}

}  // namespace

std::string PlasseringTekst() {
  if (!DataArk.IsOpen()) return {};
  return Beskriv(DataArk.DataPointer.Pos, 0);
}

int64_t RundeAntall() {
  if (!DataArk.IsOpen()) return 0;
  constexpr int32_t Komponent = 2048;
  std::unordered_set<int32_t> sett;
  std::vector<int32_t> igjen{DataArk.GetHome()};
  int64_t antall = 0;
  while (!igjen.empty()) {
    const int32_t pos = igjen.back();
    igjen.pop_back();
    tDataPointerRec p{};
    // The first component of a branch links back to its tee: met already.
    if (!sett.insert(pos).second || !Les(pos, p) || !(p.Status & Komponent)) continue;
    ++antall;
    for (int32_t n : {p.yDown, p.xRight, p.xLeft})
      if (n != 0) igjen.push_back(n);
  }
  return antall;
}
