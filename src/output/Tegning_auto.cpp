// "Plasser automatisk": a first layout of a run whose symbols still lie at
// (0, 0), so that nobody has to place hundreds of components by hand.
//
// Each line of the run is laid out along one direction, starting where it
// leaves its tee or cross; a branch turns a right angle from the line that
// carries it (first branch clockwise, second counter-clockwise). Everything
// a line holds (symbols, pipes with their labels, whole branches) takes a
// box; when a box would run into one laid before it on the same line, the
// pipe between them is stretched until it is clear. A branch is one box to
// the line that carries it, so no level overlaps another.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "app/hs_reg.h"
#include "Rorvar/Rorvar_navn.h"
#include "Varvindu/Varvindu.h"
#include "output/Tegning.h"
#include "output/Tegning_intern.h"

namespace {

struct Boks {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool tom = true;
  void legg(const Boks& b) {
    if (b.tom) return;
    if (tom) {
      *this = b;
      return;
    }
    x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
  }
  Boks flytt(double dx, double dy) const {
    Boks b = *this;
    b.x0 += dx, b.x1 += dx, b.y0 += dy, b.y1 += dy;
    return b;
  }
  bool over(const Boks& o) const {
    // Boxes that only touch do not collide: neighbours meet at an edge.
    const double e = 0.01;
    return !tom && !o.tom && x0 < o.x1 - e && o.x0 < x1 - e && y0 < o.y1 - e && o.y0 < y1 - e;
  }
};

Boks LagBoks(double ax, double ay, double bx, double by) {
  Boks b;
  b.tom = false;
  b.x0 = std::min(ax, bx), b.x1 = std::max(ax, bx);
  b.y0 = std::min(ay, by), b.y1 = std::max(ay, by);
  return b;
}

// Directions of a line: 0 right, 1 down, 2 left, 3 up (the page's y grows down).
const int DX[4] = {1, 0, -1, 0};
const int DY[4] = {0, 1, 0, -1};

// ---- the run as lines ----

struct Ledd {
  int32_t pos = 0;
  int16_t type = 0;
  double lengde = 0;  // RorLengde, m
  bool plassert = false;
  std::string nummer, dia;
  int s1 = -1, s2 = -1;  // branch lines
};
struct Linje {
  std::vector<Ledd> ledd;
};

struct Bygg : TegneBesok {
  std::vector<Linje> linjer{1};
  std::vector<int> stakk{0};
  bool besok(int32_t pos) override {
    const RorRecord& o = ValgtObjekt;
    Ledd l;
    l.pos = pos;
    l.type = o.RorDelType;
    l.lengde = o.RorLengde;
    l.plassert = o.oObjekt.x != 0 || o.oObjekt.y != 0;
    l.nummer = o.RorNr.str();
    l.dia = DiameterStr();
    linjer[stakk.back()].ledd.push_back(l);
    return false;
  }
  void inn(int side) override {
    const int n = static_cast<int>(linjer.size());
    Ledd& eier = linjer[stakk.back()].ledd.back();
    (side == 1 ? eier.s1 : eier.s2) = n;
    linjer.emplace_back();
    stakk.push_back(n);
  }
  void ut() override { stakk.pop_back(); }
};

// ---- the symbols ----

// How a symbol lies on a line: its Retning, and how far it reaches from its
// anchor along the line's axis (lo..hi, page coordinates) and across it.
struct SymbolPlass {
  int32_t retning;
  double lo, hi, olo, ohi;
};

SymbolPlass Symbol(int16_t type, int d) {
  const bool vann = d == 0 || d == 2;
  switch (type) {
    case c_Flens: return vann ? SymbolPlass{0, 0, 1, -4, 4} : SymbolPlass{2, 0, 1, -4, 4};
    case c_Bend: return vann ? SymbolPlass{3, -8, 0, 0, 8} : SymbolPlass{1, -8, 0, 0, 8};
    case c_Tror: return {(d + 2) % 4, -3, 3, -2, 2};  // the stub toward the first branch
    case c_Kryss: return {0, -3, 3, -3, 3};
    case c_Muffe: return vann ? SymbolPlass{0, 0, 6, -1, 1} : SymbolPlass{1, 0, 6, -1, 1};
    case c_Reduksjon: {
      const int32_t r[4] = {0, 3, 1, 2};  // narrowing the way the line runs
      const bool fram = d == 0 || d == 1;
      return {r[d], fram ? 0.0 : -6.0, fram ? 6.0 : 0.0, -3, 3};
    }
    case c_Filter: return {0, -3, 3, -3, 3};
    case c_Ventil: return vann ? SymbolPlass{0, 0, 6, -3, 3} : SymbolPlass{1, 0, 6, -3, 3};
    case c_Pumpe: {
      const int32_t r[4] = {0, 3, 2, 1};  // pointing the way the line runs
      return {r[d], -4, 4, -4, 4};
    }
    default: return {0, 0, 8, 0, 8};
  }
}

// ---- laying out ----

struct Plass {
  int32_t pos;
  TegneObjekt o{};  // x, y, lengde, hoyde, Retning
  bool ror = false;
  int32_t nx = 0, ny = 0, dx = 0, dy = 0;  // label offsets of a pipe
};

struct Del {
  std::vector<Plass> plass;
  Boks boks;
};

class Utlegg {
 public:
  // `bokstav`: the width of a label's letter, mm.
  Utlegg(const std::vector<Linje>& linjer, double k, double minste, double storste, double bokstav)
      : linjer_(linjer), k_(k), min_(minste), maks_(storste), bokstav_(bokstav) {}

  // Line `li` running in direction d from (0, 0).
  Del Legg(int li, int d) {
    const std::vector<Ledd>& ledd = linjer_[li].ledd;
    std::vector<double> ekstra(ledd.size(), 0);
    const size_t grense = 20 * ledd.size() + 20;
    Del del;
    for (size_t runde = 0; runde < grense; ++runde) {
      del = Del{};
      bool igjen = false;
      std::vector<Boks> bokser;   // what the line holds so far
      std::vector<int> eierLedd;  // the component each box belongs to
      double c = 0;               // how far along the line
      for (size_t i = 0; i < ledd.size() && !igjen; ++i) {
        const Ledd& l = ledd[i];
        // A box that runs into an earlier one (not the neighbour it joins)
        // is cleared by stretching the last pipe between the two.
        auto sjekk = [&](const Boks& b, bool medForrige) {
          const size_t n = bokser.size();
          for (size_t j = 0; j < n; ++j) {
            if (eierLedd[j] == static_cast<int>(i)) continue;
            if (!medForrige && j + 1 == n) continue;
            if (!bokser[j].over(b)) continue;
            int ror = -1;
            for (size_t p = i; p-- > 0;)
              if (p > static_cast<size_t>(eierLedd[j]) && ledd[p].type == c_Ror) {
                ror = static_cast<int>(p);
                break;
              }
            if (ror < 0) continue;  // nothing between them to stretch
            double delta = 0;
            const Boks& a = bokser[j];
            if (d == 0) delta = a.x1 - b.x0;
            if (d == 1) delta = a.y1 - b.y0;
            if (d == 2) delta = b.x1 - a.x0;
            if (d == 3) delta = b.y1 - a.y0;
            ekstra[ror] += std::max(1.0, std::ceil(delta + 2));
            return false;
          }
          return true;
        };
        const double px = c * DX[d], py = c * DY[d];
        if (l.type == c_Ror) {
          const double bn = bokstav_ * static_cast<double>(l.nummer.size());
          const double bd = bokstav_ * static_cast<double>(l.dia.size());
          double L = std::isfinite(l.lengde) ? l.lengde * k_ : 0;
          // A level pipe is at least as long as its labels, which stand on it.
          const double minst = (d == 0 || d == 2) ? std::max(min_, std::max(bn, bd) + 4) : min_;
          L = std::round(std::clamp(L, std::min(minst, maks_), maks_) + ekstra[i]);
          Plass p;
          p.pos = l.pos;
          p.ror = true;
          p.o.x = static_cast<int32_t>(px), p.o.y = static_cast<int32_t>(py);
          p.o.lengde = static_cast<int32_t>(L * DX[d]);
          p.o.hoyde = static_cast<int32_t>(L * DY[d]);
          p.o.Retning = (d == 0 || d == 2) ? 0 : 1;
          Boks b = LagBoks(px, py, px + p.o.lengde, py + p.o.hoyde);
          // Number above and diameter below a level pipe, both to the right
          // of an upright one.
          if (d == 0 || d == 2) {
            const int32_t v = std::min(0, p.o.lengde) + 2;
            p.nx = v, p.ny = -4, p.dx = v, p.dy = 1;
            b.legg(LagBoks(px + v, py - 4, px + v + bn, py - 1));
            b.legg(LagBoks(px + v, py + 1, px + v + bd, py + 4));
          } else {
            const int32_t v = std::min(0, p.o.hoyde) + static_cast<int32_t>(L / 2) - 3;
            p.nx = 2, p.ny = v, p.dx = 2, p.dy = v + 3;
            b.legg(LagBoks(px + 2, py + v, px + 2 + bn, py + v + 3));
            b.legg(LagBoks(px + 2, py + v + 3, px + 2 + bd, py + v + 6));
          }
          if (!sjekk(b, false)) {
            igjen = true;
            break;
          }
          bokser.push_back(b);
          eierLedd.push_back(static_cast<int>(i));
          del.boks.legg(b);
          del.plass.push_back(p);
          c += L;
          continue;
        }
        const SymbolPlass s = Symbol(l.type, d);
        const bool fram = d == 0 || d == 1;
        // The anchor is set so that the symbol starts where the line is.
        const double langs = fram ? c - s.lo : -c - s.hi;
        const double ax = (d == 0 || d == 2) ? langs : 0;
        const double ay = (d == 0 || d == 2) ? 0 : langs;
        Boks sb = (d == 0 || d == 2) ? LagBoks(ax + s.lo, ay + s.olo, ax + s.hi, ay + s.ohi)
                                     : LagBoks(ax + s.olo, ay + s.lo, ax + s.ohi, ay + s.hi);
        if (!sjekk(sb, false)) {
          igjen = true;
          break;
        }
        Plass p;
        p.pos = l.pos;
        p.o.x = static_cast<int32_t>(ax), p.o.y = static_cast<int32_t>(ay);
        p.o.Retning = s.retning;
        del.plass.push_back(p);
        bokser.push_back(sb);
        eierLedd.push_back(static_cast<int>(i));
        del.boks.legg(sb);
        c += s.hi - s.lo;
        // Branches leave the symbol's anchor at right angles.
        for (int side = 1; side <= 2; ++side) {
          const int li2 = side == 1 ? l.s1 : l.s2;
          if (li2 < 0) continue;
          const int d2 = (d + (side == 1 ? 1 : 3)) % 4;
          const double ut = l.type == c_Kryss ? 3 : 2;
          const double sx = ax + ut * DX[d2], sy = ay + ut * DY[d2];
          const Del& gren = Gren(li2, d2);
          const Boks gb = gren.boks.flytt(sx, sy);
          if (!sjekk(gb, true)) {
            igjen = true;
            break;
          }
          for (Plass q : gren.plass) {
            q.o.x += static_cast<int32_t>(sx), q.o.y += static_cast<int32_t>(sy);
            del.plass.push_back(q);
          }
          bokser.push_back(gb);
          eierLedd.push_back(static_cast<int>(i));
          del.boks.legg(gb);
        }
      }
      if (!igjen) break;
    }
    return del;
  }

 private:
  // A branch's layout does not depend on where it hangs, and the line that
  // carries it may be laid out many times while it stretches its pipes.
  const Del& Gren(int li, int d) {
    const auto nokkel = std::make_pair(li, d);
    auto it = lagt_.find(nokkel);
    if (it == lagt_.end()) it = lagt_.emplace(nokkel, Legg(li, d)).first;
    return it->second;
  }

  std::map<std::pair<int, int>, Del> lagt_;
  const std::vector<Linje>& linjer_;
  double k_, min_, maks_, bokstav_;
};

}  // namespace

int PlasserAutomatisk(const TegneOmraade& flate) {
  if (!DatabaseBrukbar()) return 0;
  Bygg bygg;
  GaaTegning(bygg);
  if (bygg.linjer[0].ledd.empty()) return 0;

  // Pipe lengths in proportion, scaled so that the main line fills the
  // width; smaller until the whole run fits the page, but never below a
  // length that still shows the pipe.
  // Room at the top and bottom for the header a printed page adds.
  const double kant = 5, topp = 15;
  const double bredde = std::max(20.0, flate.bredde - 2 * kant);
  const double hoyde = std::max(20.0, flate.hoyde - 2 * topp);
  double sum = 0;
  for (const Ledd& l : bygg.linjer[0].ledd)
    if (l.type == c_Ror && std::isfinite(l.lengde) && l.lengde > 0) sum += std::min(l.lengde, 1e6);
  double k = sum > 0 ? bredde / sum : 1;
  const double minste = 10;
  const int16_t font = TallEllers(Tegneverktoy.FontSize, 0) > 0 ? TallEllers(Tegneverktoy.FontSize, 0) : 6;
  // About 0.65 of the letter height a letter, 6 points being 2.1 mm high.
  const double bokstav = 1.5 * std::min<int16_t>(font, 72) / 6.0;
  Del del;
  for (int i = 0; i < 40; ++i) {
    Utlegg u(bygg.linjer, k, minste, bredde, bokstav);
    del = u.Legg(0, 0);
    const double b = del.boks.x1 - del.boks.x0, h = del.boks.y1 - del.boks.y0;
    if ((b <= bredde && h <= hoyde) || k * std::max(1.0, sum) < minste) break;
    k *= std::min(0.9, std::min(bredde / b, hoyde / h));
  }
  const int32_t fx = static_cast<int32_t>(std::round(kant - del.boks.x0));
  const int32_t fy = static_cast<int32_t>(std::round(topp - del.boks.y0));

  const int16_t tykk = TallEllers(Tegneverktoy.LinjeTykkelse, 0);
  std::vector<int32_t> plassert;
  for (const Linje& l : bygg.linjer)
    for (const Ledd& e : l.ledd)
      if (e.plassert) plassert.push_back(e.pos);

  int antall = 0;
  if (DataArk.PushPointer() < 0) return 0;
  for (const Plass& p : del.plass) {
    if (std::find(plassert.begin(), plassert.end(), p.pos) != plassert.end()) continue;
    if (DataArk.DataPointer.Read(p.pos) != 0 || !LesTegneObjekt()) continue;
    TegneObjekt& o = ValgtObjekt.oObjekt;
    o.x = p.o.x + fx, o.y = p.o.y + fy;
    o.lengde = p.o.lengde, o.hoyde = p.o.hoyde;
    o.Retning = p.o.Retning;
    o.Farge = Tegneverktoy.Farge;
    o.Tykkelse = tykk;
    o.Font = TallEllers(Tegneverktoy.FontSize, 0);
    if (p.ror) {
      for (TegneObjekt* e : {&ValgtObjekt.oNummer, &ValgtObjekt.oDia}) {
        const bool nummer = e == &ValgtObjekt.oNummer;
        e->x = nummer ? p.nx : p.dx;
        e->y = nummer ? p.ny : p.dy;
        e->Farge = Tegneverktoy.Farge;
        e->Tykkelse = tykk;
        e->Font = font;
        e->Vis = 1;
      }
    }
    if (LagreData()) ++antall;
  }
  DataArk.PopPointer();
  LesData();
  if (TegneVinduer.oppdaterknapper) TegneVinduer.oppdaterknapper();
  if (TegneVinduer.Tegn) TegneVinduer.Tegn();
  return antall;
}
