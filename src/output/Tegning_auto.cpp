// "Plasser automatisk": a first layout of a run, so that nobody has to place
// hundreds of components by hand, and one that fits the printable area.
//
// Every line of the run (the main line and each branch) is laid out like
// text: left to right in a row until the row is full, then down a return leg
// and back the other way. A pipe that does not fit the row becomes the return
// leg; a bend turns the line wherever it stands. A branch hangs off its tee or
// cross at a right angle (first branch down, second up) as a block of its own
// rows that runs the same way as the row carrying it; blocks of one row are
// stacked so that no branch crosses another, and the row after makes room
// for them. Pipes keep their lengths in proportion where the page allows, and
// the whole is scaled down until it fits, never below a length that still
// shows a pipe with its labels.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "Rorvar/Rorvar_navn.h"
#include "Varvindu/JaNei.h"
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
  void flytt(double dx, double dy) {
    x0 += dx, x1 += dx, y0 += dy, y1 += dy;
  }
};

Boks LagBoks(double ax, double ay, double bx, double by) {
  Boks b;
  b.tom = false;
  b.x0 = std::min(ax, bx), b.x1 = std::max(ax, bx);
  b.y0 = std::min(ay, by), b.y1 = std::max(ay, by);
  return b;
}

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
  std::set<std::tuple<int32_t, int32_t, int32_t, int32_t>> sett;
  bool besok(int32_t pos) override {
    const RorRecord& o = ValgtObjekt;
    Ledd l;
    l.pos = pos;
    l.type = o.RorDelType;
    l.lengde = o.RorLengde;
    // A component made from a placed one carries its placement: only the
    // first at a point counts as placed.
    const TegneObjekt& t = o.oObjekt;
    l.plassert = (t.x != 0 || t.y != 0) && sett.insert({t.x, t.y, t.lengde, t.hoyde}).second;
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

// How a symbol lies on a line running in direction d (0 right, 1 down,
// 2 left, 3 up): its Retning, how far it reaches from its anchor along the
// line's axis (lo..hi, page coordinates) and across it.
struct SymbolPlass {
  int32_t retning;
  double lo, hi, olo, ohi;
};

SymbolPlass Symbol(int16_t type, int d) {
  const bool vann = d == 0 || d == 2;
  switch (type) {
    case c_Flens: return vann ? SymbolPlass{0, 0, 1, -4, 4} : SymbolPlass{2, 0, 1, -4, 4};
    case c_Tror: return vann ? SymbolPlass{2, -3, 3, -2, 2} : SymbolPlass{1, -3, 3, -2, 2};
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

// The quarter of a bend turning the line from (ix, iy) to (ux, uy); its
// anchor is the entry point + 8 mm the new way, its exit the anchor + 8 mm
// the old way.
int32_t Kvart(int ix, int iy, int ux, int uy) {
  int hx = 0, vy = 0;
  if (ix != 0) hx = ix, vy = -uy;
  else hx = -ux, vy = iy;
  if (vy < 0) return hx < 0 ? 0 : 1;
  return hx > 0 ? 2 : 3;
}

// ---- laying out ----

struct Ting {
  int32_t pos = 0;
  bool ror = false;
  double x = 0, y = 0, l = 0, h = 0;  // anchor; a pipe's end relative to it
  int32_t retning = 0;
  double nx = 0, ny = 0, dx = 0, dy = 0;  // label offsets of a pipe
  Boks b;
  void flytt(double fx, double fy) {
    x += fx, y += fy;
    b.flytt(fx, fy);
  }
};

struct Del {
  std::vector<Ting> ting;
  Boks boks;
  int ben = -1;         // the pipe of the leading leg (a branch's drop)
  size_t kroppFra = 0;  // the things after the leading leg
  Boks kropp;
};

class Utlegg {
 public:
  Utlegg(const std::vector<Linje>& linjer, double k, double minste, double bokstav, double lh)
      : linjer_(linjer), k_(k), min_(minste), bokstav_(bokstav), lh_(lh) {
    for (const Linje& l : linjer)
      for (const Ledd& e : l.ledd) etikett_ = std::max(etikett_, Bredde(e));
  }

  // Line `li` from (0, 0), rows running first in direction `dir` (+1 right,
  // -1 left) within x0..x1 and stacked in direction s (+1 down, -1 up). A
  // branch starts with a leg in direction s (`lodd`) whose labels stand at
  // least `forst` from the start.
  Del Legg(int li, double x0, double x1, int dir, int s, bool lodd, double forst) {
    const std::vector<Ledd>& ledd = linjer_[li].ledd;
    Del del;
    std::vector<Ting>& T = del.ting;

    struct Heng {
      int li;
      int sigma;
      double x, ut;
      size_t tee;  // the tee's thing
      bool alene;  // the only branch of its tee or cross
    };
    struct Rad {
      std::vector<size_t> ting;
      double ned = 0, opp = 0;  // reach below and above the line (mm)
      double xs = 0, xe = 0;
      int dir = 1;
      bool utBen = false;
      std::vector<Heng> heng;
      double sist[2] = {std::nan(""), std::nan("")};  // last branch x below, above
      int sisteRor = -1;                               // in ting, after the last branch
    };
    struct Ben {
      bool finnes = false;
      std::vector<size_t> ting;  // symbols along the leg, then its pipe
      int ror = -1;
      double x = 0, start = 0;
      int inn = 1;  // the labels' side: +1 right of the leg, -1 left
      bool tilBend = false;
    };
    std::vector<Rad> rader;
    std::vector<Ben> ben;  // ben[k] leads into rader[k]; one more may trail

    auto utvid = [&](Rad& r, const Boks& b) {
      r.ned = std::max(r.ned, b.y1);
      r.opp = std::max(r.opp, -b.y0);
    };
    auto settRor = [&](Ting& t, const Ledd& e) {
      // Number above and diameter below a level pipe.
      const double v = std::min(0.0, t.l) + 2;
      t.nx = v, t.ny = -lh_ - 1, t.dx = v, t.dy = 1;
      t.b = LagBoks(t.x, t.y, t.x + t.l, t.y);
      t.b.legg(LagBoks(t.x + v, t.y - lh_ - 1, t.x + v + Bredde(e), t.y + lh_ + 1));
    };
    // The row ends at `x` in a leg down whose pipe is the symbol `j`.
    auto sluttIBen = [&](Rad& r, double x, int d, size_t j) {
      r.xe = x;
      r.utBen = true;
      Ben b;
      b.finnes = true;
      b.x = x;
      b.inn = -d;
      b.ting.push_back(j);
      b.ror = static_cast<int>(j);
      ben.push_back(b);
    };
    auto nyRad = [&](double x, int d) {
      Rad r;
      r.xs = r.xe = x;
      r.dir = d;
      rader.push_back(r);
    };

    bool loddModus = lodd;
    double x = 0;
    if (lodd) {
      Ben b;
      b.finnes = true;
      b.x = 0;
      ben.push_back(b);
    } else {
      ben.push_back(Ben{});
      nyRad(0, dir);
    }

    std::function<void(size_t)> plasserVann = [&](size_t i) {
      const Ledd& e = ledd[i];
      Rad& r = rader.back();
      const int d = r.dir;
      if (e.type == c_Bend) {
        // Turns the line toward the next row.
        Ting t;
        t.pos = e.pos;
        t.x = x, t.y = 8.0 * s;
        t.retning = Kvart(d, 0, 0, s);
        t.b = LagBoks(x, 0, x + 8.0 * d, 8.0 * s);
        r.ting.push_back(T.size());
        T.push_back(t);
        utvid(r, t.b);
        x += 8.0 * d;
        r.xe = x;
        r.utBen = true;
        Ben b;
        b.finnes = true;
        b.x = x, b.start = 8;
        b.inn = -d;
        ben.push_back(b);
        loddModus = true;
        return;
      }
      if (e.type == c_Ror) {
        // A bend right after the pipe reaches 8 mm further.
        const bool bend = i + 1 < ledd.size() && ledd[i + 1].type == c_Bend;
        const double rom = (d > 0 ? x1 - x : x - x0) - (bend ? 8 : 0);
        double L = Lengde(e);
        if (L > rom && !r.ting.empty()) {
          // The pipe that does not fit the row is the leg down to the next.
          sluttIBen(r, x, d, T.size());
          Ting t;
          t.pos = e.pos;
          t.ror = true;
          T.push_back(t);
          loddModus = true;
          return;
        }
        L = std::max(std::min(L, rom), min_);
        Ting t;
        t.pos = e.pos;
        t.ror = true;
        t.x = x, t.l = L * d;
        settRor(t, e);
        r.sisteRor = static_cast<int>(r.ting.size());
        r.ting.push_back(T.size());
        T.push_back(t);
        utvid(r, t.b);
        x += L * d;
        r.xe = x;
        return;
      }
      const SymbolPlass sp = Symbol(e.type, d > 0 ? 0 : 2);
      double ax = d > 0 ? x - sp.lo : x - sp.hi;
      const bool grener = (e.type == c_Tror || e.type == c_Kryss) && (e.s1 >= 0 || e.s2 >= 0);
      if (grener && (d > 0 ? x1 - ax : ax - x0) < Blokk() && r.ting.size() > 1 && r.sisteRor >= 0 &&
          static_cast<size_t>(r.sisteRor) + 1 == r.ting.size()) {
        // Too near the row's end to leave room for its branches: the pipe
        // before turns down and the tee starts the next row.
        const size_t j = r.ting.back();
        r.ting.pop_back();
        x = T[j].x;
        sluttIBen(r, x, d, j);
        const int32_t pos = T[j].pos;
        T[j] = Ting{};
        T[j].pos = pos;
        T[j].ror = true;
        // The row's reach is taken again without the pipe.
        r.ned = r.opp = 0;
        for (size_t q : r.ting) utvid(r, T[q].b);
        nyRad(x, -d);
        plasserVann(i);
        return;
      }
      if (grener) {
        // Branches of one row keep apart by their drops' labels: the last
        // pipe before this one is stretched when they would not.
        double mangler = 0;
        for (int side = 0; side < 2; ++side) {
          if ((side == 0 ? e.s1 : e.s2) < 0 || std::isnan(r.sist[side])) continue;
          mangler = std::max(mangler, Avstand() - std::abs(ax - r.sist[side]));
        }
        if (mangler > 0 && r.sisteRor >= 0) {
          mangler = std::ceil(mangler);
          Ting& p = T[r.ting[r.sisteRor]];
          p.l += mangler * d;
          settRor(p, ledd[IndeksAv(ledd, p.pos)]);
          utvid(r, p.b);
          for (size_t j = r.sisteRor + 1; j < r.ting.size(); ++j) T[r.ting[j]].flytt(mangler * d, 0);
          x += mangler * d, ax += mangler * d;
        }
      }
      Ting t;
      t.pos = e.pos;
      t.x = ax;
      t.retning = sp.retning;
      t.b = LagBoks(ax + sp.lo, sp.olo, ax + sp.hi, sp.ohi);
      r.ting.push_back(T.size());
      T.push_back(t);
      utvid(r, t.b);
      x += (sp.hi - sp.lo) * d;
      r.xe = x;
      if (grener) {
        const double ut = e.type == c_Kryss ? 3 : 2;
        const size_t tee = T.size() - 1;
        const bool alene = e.s1 < 0 || e.s2 < 0;
        if (e.s1 >= 0) r.heng.push_back({e.s1, 1, ax, ut, tee, alene}), r.sist[0] = ax;
        if (e.s2 >= 0) r.heng.push_back({e.s2, -1, ax, ut, tee, alene}), r.sist[1] = ax;
        r.sisteRor = -1;
      }
    };

    for (size_t i = 0; i < ledd.size(); ++i) {
      const Ledd& e = ledd[i];
      if (!loddModus) {
        plasserVann(i);
        continue;
      }
      Ben& b = ben.back();
      const int ny = rader.empty() ? dir : -rader.back().dir;
      if (b.ror >= 0 && e.type != c_Bend) {
        // The leg ends with its pipe; the line turns into the next row
        // there unless a bend turns it.
        x = b.x;
        nyRad(x, ny);
        loddModus = false;
        plasserVann(i);
        continue;
      }
      if (e.type == c_Ror) {
        b.ror = static_cast<int>(T.size());
        b.ting.push_back(T.size());
        Ting t;
        t.pos = e.pos;
        t.ror = true;
        T.push_back(t);
        continue;
      }
      if (e.type == c_Bend) {
        // The bend turns the leg into the next row; the row's line is its exit.
        b.tilBend = true;
        nyRad(b.x, ny);
        Rad& r = rader.back();
        Ting t;
        t.pos = e.pos;
        t.x = b.x + 8.0 * ny, t.y = -8.0 * s;
        t.retning = Kvart(0, s, ny, 0);
        t.b = LagBoks(b.x, -8.0 * s, b.x + 8.0 * ny, 0);
        r.ting.push_back(T.size());
        T.push_back(t);
        utvid(r, t.b);
        x = b.x + 8.0 * ny;
        r.xe = x;
        loddModus = false;
        continue;
      }
      if ((e.type == c_Tror || e.type == c_Kryss) && (e.s1 >= 0 || e.s2 >= 0)) {
        // Branches hang off rows only: the leg ends here without a pipe.
        x = b.x;
        nyRad(x, ny);
        loddModus = false;
        plasserVann(i);
        continue;
      }
      Ting t;
      t.pos = e.pos;
      b.ting.push_back(T.size());
      T.push_back(t);
    }

    // Branch blocks of each row, then the rows stacked with their legs.
    for (Rad& r : rader) {
      const size_t forBlokker = r.ting.size();
      // A lone branch too near the leg at the row's end hangs on the other
      // side, where nothing turns off ahead of it, unless another branch
      // there stands too near.
      for (Heng& h : r.heng) {
        if (!h.alene || h.sigma != s || !r.utBen || (r.xe - 4.0 * r.dir - h.x) * r.dir >= Blokk()) continue;
        bool plass = true;
        for (const Heng& a : r.heng)
          if (a.sigma == -s && std::abs(a.x - h.x) < Avstand()) plass = false;
        if (!plass) continue;
        h.sigma = -s;
        if (ledd[IndeksAv(ledd, T[h.tee].pos)].type == c_Tror) T[h.tee].retning = h.sigma > 0 ? 2 : 0;
      }
      for (int sigma : {1, -1}) {
        std::vector<Heng> hs;
        for (const Heng& h : r.heng)
          if (h.sigma == sigma) hs.push_back(h);
        // The block furthest along the row lies nearest to it: the drops of
        // the ones before pass behind it.
        std::sort(hs.begin(), hs.end(), [&](const Heng& a, const Heng& b) { return a.x * r.dir > b.x * r.dir; });
        const double innhold = sigma > 0 ? r.ned : r.opp;
        double cur = innhold;
        std::vector<double> fall;  // the drops laid so far on this side
        for (const Heng& h : hs) {
          // A block runs the row's way up to the leg at the row's end.
          double grense = r.dir > 0 ? x1 : x0;
          if (r.utBen && sigma == s) grense = r.xe - 4.0 * r.dir;
          double a = 0, bb = 0;
          if (r.dir > 0) a = -2, bb = std::max(min_ + 2, grense - h.x);
          else a = std::min(-min_ - 2, grense - h.x), bb = 2;
          // A drop close beside ones laid before (branching symbols with no
          // pipe between them to stretch) has its labels a step further out
          // for each, instead of beside theirs.
          int tett = 0;
          for (double f : fall) tett += std::abs(f - h.x) < Avstand();
          fall.push_back(h.x);
          Del g = Legg(h.li, a, bb, r.dir, sigma, true, innhold - h.ut + 1 + tett * (2 * lh_ + 2));
          if (g.ting.empty()) continue;
          // Pushed beyond the blocks laid before, its drop stretched.
          const double naer = sigma > 0 ? g.kropp.y0 : -g.kropp.y1;
          double ekstra = 0;
          if (!g.kropp.tom && g.ben >= 0 && cur > innhold) ekstra = std::max(0.0, std::ceil(cur + 3 - h.ut - naer));
          if (ekstra > 0) {
            for (size_t j = g.kroppFra; j < g.ting.size(); ++j) g.ting[j].flytt(0, ekstra * sigma);
            Ting& dr = g.ting[g.ben];
            dr.h += ekstra * sigma;
            dr.b.legg(LagBoks(dr.x, dr.y, dr.x, dr.y + dr.h));
          }
          for (Ting t : g.ting) {
            t.flytt(h.x, h.ut * sigma);
            r.ting.push_back(T.size());
            T.push_back(t);
            if (sigma > 0) r.ned = std::max(r.ned, t.b.y1);
            else r.opp = std::max(r.opp, -t.b.y0);
          }
          cur = sigma > 0 ? r.ned : r.opp;
        }
      }
      (void)forBlokker;
    }

    const int d = s > 0 ? 1 : 3;
    double y = 0, fjern = lodd ? forst - 1 : 0;  // the line of the row before, its reach toward s
    auto leggBen = [&](Ben& b, const Rad* neste) {
      // Symbols from the row before, then the pipe to the next row.
      double c = b.start;
      for (size_t j : b.ting) {
        Ting& t = T[j];
        if (t.ror) continue;
        const Ledd& e = ledd[IndeksAv(ledd, t.pos)];
        const SymbolPlass sp = Symbol(e.type, d);
        t.x = b.x;
        t.y = y + (s > 0 ? c - sp.lo : -c - sp.hi);
        t.retning = sp.retning;
        t.b = LagBoks(b.x + sp.olo, t.y + sp.lo, b.x + sp.ohi, t.y + sp.hi);
        c += sp.hi - sp.lo;
      }
      const double slutt = b.tilBend ? 8 : 0;  // the bend into the next row
      double avstand = c + slutt;
      double stripe = 0;
      if (b.ror >= 0) {
        stripe = std::max(fjern, c) + 1;
        avstand = stripe + 2 * lh_ + 1 + 2;
        if (neste) avstand += s > 0 ? neste->opp : neste->ned;
        avstand = std::max(avstand, c + min_ + slutt);
      } else if (neste) {
        avstand = std::max(avstand, fjern + 3 + (s > 0 ? neste->opp : neste->ned));
      }
      avstand = std::ceil(avstand);
      if (b.ror >= 0) {
        Ting& t = T[b.ror];
        const Ledd& e = ledd[IndeksAv(ledd, t.pos)];
        t.x = b.x, t.y = y + s * c;
        t.l = 0, t.h = s * (avstand - c - slutt);
        t.retning = 1;
        const double w = Bredde(e);
        const double top = s > 0 ? y + stripe : y - stripe - 2 * lh_;
        t.nx = t.dx = b.inn > 0 ? 2 : -2 - std::ceil(w);
        t.ny = top - t.y, t.dy = top + lh_ - t.y;
        t.b = LagBoks(t.x, t.y, t.x, t.y + t.h);
        t.b.legg(LagBoks(t.x + t.nx, top, t.x + t.nx + w, top + 2 * lh_));
      }
      return avstand;
    };

    for (size_t k = 0; k < rader.size(); ++k) {
      Rad& r = rader[k];
      if (k < ben.size() && ben[k].finnes) y += s * leggBen(ben[k], &r);
      else if (k > 0) y += s * std::ceil(fjern + 3 + (s > 0 ? r.opp : r.ned));
      for (size_t j : r.ting) T[j].flytt(0, y);
      fjern = s > 0 ? r.ned : r.opp;
    }
    if (ben.size() > rader.size() && ben.back().finnes) leggBen(ben.back(), nullptr);

    if (lodd && ben[0].finnes) {
      del.ben = ben[0].ror;
      del.kroppFra = 0;
      for (size_t j : ben[0].ting) del.kroppFra = std::max(del.kroppFra, j + 1);
    }
    for (size_t j = 0; j < T.size(); ++j) {
      del.boks.legg(T[j].b);
      if (j >= del.kroppFra) del.kropp.legg(T[j].b);
    }
    return del;
  }

 private:
  double Bredde(const Ledd& e) const {
    if (e.type != c_Ror) return 0;
    return bokstav_ * static_cast<double>(std::max(e.nummer.size(), e.dia.size()));
  }
  // The room a branch needs beside it in its row.
  double Blokk() const { return std::max(40.0, etikett_ + 2 * min_ + 10); }
  // The least distance between two branches of a row on one side.
  double Avstand() const { return etikett_ + 10; }
  double Lengde(const Ledd& e) const {
    const double L = std::isfinite(e.lengde) && e.lengde > 0 ? std::min(e.lengde, 1e6) * k_ : 0;
    // A level pipe is at least as long as its labels, which stand on it.
    return std::round(std::max({L, min_, Bredde(e) + 4}));
  }
  static size_t IndeksAv(const std::vector<Ledd>& ledd, int32_t pos) {
    for (size_t i = 0; i < ledd.size(); ++i)
      if (ledd[i].pos == pos) return i;
    return 0;
  }

  const std::vector<Linje>& linjer_;
  double k_, min_, bokstav_, lh_;
  double etikett_ = 0;
};

// A run too long for one page at the smallest readable size goes on over
// further pages. Page p's window lies from p × `side` + the top room to
// (p + 1) × `side` - the foot room (mm, as stored). The page breaks at the
// lowest height in the window that no symbol or label spans (upright pipes
// may cross it); what lies below moves down to the next page's window and
// the crossing pipes grow by as much. Room is left at both ends for the
// joint marks. Returns false when a block taller than a page could not be
// broken.
bool BrytSider(std::vector<Ting>& T, double side, double lh) {
  const double over = 7, under = 8;  // two lines of joint marks above and below a break
  const auto vindu = [&](int p) { return std::pair{p * side + TegneToppRom, (p + 1) * side - TegneFotRom}; };
  const auto bunn = [&] {
    double b = 0;
    for (const Ting& t : T) b = std::max(b, t.b.y1);
    return b;
  };
  auto loddrett = [](const Ting& t) { return t.ror && t.l == 0 && t.h != 0; };
  bool alt = true;
  // (The foot room has a millimetre to spare for rounding to whole mm.)
  for (int p = 0; bunn() > vindu(p).second + 1 && p < TegneMaksSider - 1; ++p) {
    // Heights where the page may not break: (fra, til), open.
    std::vector<std::pair<double, double>> sperret;
    for (const Ting& t : T) {
      if (t.b.tom) continue;
      if (loddrett(t)) {
        // Its labels stay with its anchor, on the anchor's side of a break.
        const double e0 = t.y + std::min(t.ny, t.dy), e1 = t.y + std::max(t.ny, t.dy) + lh;
        const double a = std::min(t.y, t.y + t.h), b = std::max(t.y, t.y + t.h);
        if (t.h > 0) sperret.emplace_back(a - 1, std::max(a, e1) + 1);
        else sperret.emplace_back(std::min(b, e0) - 1, b + 1);
        continue;
      }
      sperret.emplace_back(t.b.y0, t.b.y1);
    }
    const auto [topp, fot] = vindu(p);
    double y = fot - over;
    for (bool flyttet = true; flyttet && y > topp + 1;) {
      flyttet = false;
      for (const auto& [a, b] : sperret)
        if (y > a && y < b) y = a, flyttet = true;
    }
    if (y <= topp + 1) {
      // Nothing breaks here: what reaches past the foot stays, the rest
      // goes on from the next page.
      alt = false;
      continue;
    }
    const double ned = std::ceil(vindu(p + 1).first + under - y);
    for (Ting& t : T) {
      if (loddrett(t) && std::min(t.y, t.y + t.h) < y && std::max(t.y, t.y + t.h) > y) {
        if (t.h > 0) {
          t.h += ned;
          t.b.y1 += ned;
        } else {
          t.y += ned, t.h -= ned;
          t.b.y1 += ned;
          t.b.y0 = std::min(t.b.y0 + ned, t.y + t.h);
        }
      } else if (!t.b.tom && t.b.y0 >= y) {
        t.flytt(0, ned);
      }
    }
  }
  return alt;
}

}  // namespace

int PlasserAutomatisk(const TegneOmraade& flate, bool alle) {
  if (!DatabaseBrukbar()) return 0;
  Bygg bygg;
  GaaTegning(bygg);
  if (bygg.linjer[0].ledd.empty()) return 0;

  // Room at the sides and at the top; on paper the header moves the whole
  // drawing down by its two lines (about 12 mm), which the bottom keeps free.
  const double kant = 5, topp = TegneToppRom, header = TegneFotRom;
  const double bredde = std::max(40.0, flate.bredde - 2 * kant);
  const double hoyde = std::max(40.0, flate.hoyde - topp - header);
  const int16_t valgt = TallEllers(Tegneverktoy.FontSize, 0);
  const int16_t font = valgt > 0 ? std::min<int16_t>(valgt, 32) : 6;
  // About 0.7 of the letter height a letter, 6 points being 2.1 mm high.
  const double bokstav = 1.5 * font / 6.0;
  const double lh = std::max(3.0, std::ceil(font * 0.5));
  const double minste = 10;

  // Pipe lengths in proportion, at first so that all pipes would fill about
  // half the page in rows, then smaller until the run fits.
  double sum = 0, lengst = 0;
  for (const Linje& l : bygg.linjer)
    for (const Ledd& e : l.ledd)
      if (e.type == c_Ror && std::isfinite(e.lengde) && e.lengde > 0) {
        sum += std::min(e.lengde, 1e6);
        lengst = std::max(lengst, std::min(e.lengde, 1e6));
      }
  double k = sum > 0 ? 0.5 * bredde * (hoyde / 25) / sum : 1;
  if (lengst > 0) k = std::min(k, bredde / 3 / lengst);
  Del del;
  for (int i = 0; i < 40; ++i) {
    Utlegg u(bygg.linjer, k, minste, bokstav, lh);
    // Symbols may reach a little past the ends of the rows.
    del = u.Legg(0, 0, bredde - 12, 1, 1, false, 0);
    const double b = del.boks.x1 - del.boks.x0, h = del.boks.y1 - del.boks.y0;
    if ((b <= bredde && h <= hoyde) || k * lengst < minste) break;
    k *= std::max(0.5, std::min(0.9, std::min(bredde / b, hoyde / h)));
  }
  const double fx = std::round(kant - std::min(0.0, del.boks.x0));
  const double fy = std::round(topp - del.boks.y0);
  for (Ting& t : del.ting) t.flytt(fx, fy);
  // Too long for one page even at the smallest size: further pages.
  if (!BrytSider(del.ting, flate.hoyde, lh))
    NyAdvarsel(1, "Tegningen: en del av rørstrekket er høyere enn en side og går utenfor "
                  "utskriftsområdet nederst på siden.");

  const int16_t tykk = TallEllers(Tegneverktoy.LinjeTykkelse, 0);
  std::vector<int32_t> plassert;
  if (!alle)
    for (const Linje& l : bygg.linjer)
      for (const Ledd& e : l.ledd)
        if (e.plassert) plassert.push_back(e.pos);

  auto rund = [](double v) { return static_cast<int32_t>(std::lround(v)); };
  int antall = 0;
  if (DataArk.PushPointer() < 0) return 0;
  for (const Ting& p : del.ting) {
    if (std::find(plassert.begin(), plassert.end(), p.pos) != plassert.end()) continue;
    if (DataArk.DataPointer.Read(p.pos) != 0 || !LesTegneObjekt()) continue;
    TegneObjekt& o = ValgtObjekt.oObjekt;
    o.x = rund(p.x), o.y = rund(p.y);
    o.lengde = rund(p.l), o.hoyde = rund(p.h);
    o.Retning = p.ror ? (p.h != 0 ? 1 : 0) : p.retning;
    o.Farge = Tegneverktoy.Farge;
    o.Tykkelse = tykk;
    o.Font = TallEllers(Tegneverktoy.FontSize, 0);
    if (p.ror) {
      for (TegneObjekt* e : {&ValgtObjekt.oNummer, &ValgtObjekt.oDia}) {
        const bool nummer = e == &ValgtObjekt.oNummer;
        e->x = rund(nummer ? p.nx : p.dx);
        e->y = rund(nummer ? p.ny : p.dy);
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

int AntallPlassert() {
  struct Tell : TegneBesok {
    int n = 0;
    bool besok(int32_t) override {
      if (ValgtObjekt.oObjekt.x != 0 || ValgtObjekt.oObjekt.y != 0) ++n;
      return false;
    }
  } t;
  GaaTegning(t);
  return t.n;
}

int PlasserAutomatiskSpor(const TegneOmraade& flate) {
  // After the margins or the paper change the whole run may need a new
  // layout, but a hand-made one is not moved without asking.
  const int n = AntallPlassert();
  const bool alle = n > 0 && AskJaNei(std::to_string(n) +
                                          " objekter er plassert fra før. Vil du plassere dem på nytt også?\n"
                                          "Nei plasserer bare objektene som ikke er plassert ennå.",
                                      false);
  return PlasserAutomatisk(flate, alle);
}
