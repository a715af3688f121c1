// varnholt-lagbilder: draws the component pictures the panel shows, one
// schematic drawing per component type (subtype 00) plus "default.bmp", as
// 24-bit BMP files with the names the program looks for ("pipe" + type +
// subtype + ".bmp"). The drawings are simple shapes rendered with 4 x 4
// supersampling, so the tool needs nothing but the standard library.
// With --objektvalg it draws the 64 x 64 pictures of the object palette
// instead, one per button ("valg" + type + subtype + ".bmp"): the type's
// drawing, scaled down, with what tells the subtype apart.
//
//   varnholt-lagbilder [MAPPE]                   (default: data/images)
//   varnholt-lagbilder --objektvalg [MAPPE]      (default: data/objektvalg)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/trygglagring.h"

namespace {

constexpr int B = 144, H = 72;  // size of the drawings' coordinates (the panel pictures' pixels)

struct Farge {
  uint8_t r, g, b;
};

// Colours of the drawings: plastic pipe grey-blue, steel parts grey, water blue.
constexpr Farge Bakgrunn{255, 255, 255};
constexpr Farge Ror{70, 90, 120};
constexpr Farge RorLys{150, 170, 200};
constexpr Farge Staal{110, 110, 110};
constexpr Farge StaalLys{190, 190, 190};
constexpr Farge Vann{90, 150, 220};
constexpr Farge Rod{190, 40, 40};
constexpr Farge Svart{30, 30, 30};

// A shape is a test "is the point inside" in picture coordinates (x right,
// y down, in pixels).
using Form = std::function<bool(double, double)>;

// A picture of `bredde` x `hoyde` pixels. The drawings are made in the
// coordinates of the panel pictures (B x H); a smaller picture shows them
// scaled by `skala`, centred, with room above and below.
class Bilde {
 public:
  Bilde(int bredde = B, int hoyde = H, double skala = 1.0)
      : bredde_(bredde), hoyde_(hoyde), skala_(skala), dy_((hoyde / skala - H) / 2),
        px_(static_cast<size_t>(bredde) * hoyde, Bakgrunn) {}

  // Paints `f` with colour `c`; each pixel is covered by the share of its
  // 16 sample points inside the shape.
  void Mal(const Form& f, Farge c) {
    for (int y = 0; y < hoyde_; ++y)
      for (int x = 0; x < bredde_; ++x) {
        int inne = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            if (f((x + (sx + 0.5) / 4) / skala_, (y + (sy + 0.5) / 4) / skala_ - dy_)) ++inne;
        if (inne == 0) continue;
        Farge& p = px_[static_cast<size_t>(y) * bredde_ + x];
        const double a = inne / 16.0;
        p.r = static_cast<uint8_t>(std::lround(p.r * (1 - a) + c.r * a));
        p.g = static_cast<uint8_t>(std::lround(p.g * (1 - a) + c.g * a));
        p.b = static_cast<uint8_t>(std::lround(p.b * (1 - a) + c.b * a));
      }
  }

  // 24-bit uncompressed BMP, rows bottom-up, each padded to 4 bytes.
  bool Lagre(const std::string& fil, std::string& melding) const {
    const int B = bredde_, H = hoyde_;
    const int rad = (B * 3 + 3) / 4 * 4;
    const uint32_t data = static_cast<uint32_t>(rad) * H, storrelse = 54 + data;
    std::vector<uint8_t> b(storrelse, 0);
    auto u16 = [&](size_t o, uint16_t v) { b[o] = v & 0xFF; b[o + 1] = v >> 8; };
    auto u32 = [&](size_t o, uint32_t v) {
      for (int i = 0; i < 4; ++i) b[o + i] = (v >> (8 * i)) & 0xFF;
    };
    b[0] = 'B';
    b[1] = 'M';
    u32(2, storrelse);
    u32(10, 54);        // offset of the pixels
    u32(14, 40);        // BITMAPINFOHEADER
    u32(18, B);
    u32(22, H);         // positive: bottom-up
    u16(26, 1);         // planes
    u16(28, 24);        // bits per pixel
    u32(34, data);
    u32(38, 2835);      // 72 dpi
    u32(42, 2835);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < B; ++x) {
        const Farge& p = px_[static_cast<size_t>(H - 1 - y) * B + x];
        const size_t o = 54 + static_cast<size_t>(y) * rad + static_cast<size_t>(x) * 3;
        b[o] = p.b;
        b[o + 1] = p.g;
        b[o + 2] = p.r;
      }
    const std::string_view bytes(reinterpret_cast<const char*>(b.data()), b.size());
    return LagreInnhold(fil, bytes, &melding) == LagreUtfall::Lagret;
  }

 private:
  int bredde_, hoyde_;
  double skala_, dy_;
  std::vector<Farge> px_;
};

// ---- shapes ----

Form Rekt(double x0, double y0, double x1, double y1) {
  return [=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
Form Sirkel(double cx, double cy, double r) {
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
Form Ring(double cx, double cy, double r0, double r1) {
  return [=](double x, double y) {
    const double d = std::hypot(x - cx, y - cy);
    return d >= r0 && d <= r1;
  };
}
// A line of width w from (x0, y0) to (x1, y1) with round ends.
Form Strek(double x0, double y0, double x1, double y1, double w) {
  return [=](double x, double y) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= w / 2;
  };
}
// A convex polygon with its corners in either order.
Form Mangekant(std::vector<std::pair<double, double>> p) {
  return [p](double x, double y) {
    int pos = 0, neg = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      const auto [ax, ay] = p[i];
      const auto [bx, by] = p[(i + 1) % p.size()];
      const double k = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
      if (k > 0) ++pos;
      if (k < 0) ++neg;
    }
    return pos == 0 || neg == 0;
  };
}
// The quarter ring of a bend: centre (cx, cy), radii r0..r1, in the
// quadrant x >= cx, y <= cy.
Form Bue(double cx, double cy, double r0, double r1) {
  return [=](double x, double y) {
    const double d = std::hypot(x - cx, y - cy);
    return x >= cx && y <= cy && d >= r0 && d <= r1;
  };
}

// A horizontal pipe from x0 to x1 centred on y with outer height h: the wall
// dark, the bore light.
void RorVannrett(Bilde& b, double x0, double x1, double y, double h) {
  b.Mal(Rekt(x0, y - h / 2, x1, y + h / 2), Ror);
  b.Mal(Rekt(x0, y - h / 2 + 4, x1, y + h / 2 - 4), RorLys);
}
void RorLoddrett(Bilde& b, double y0, double y1, double x, double w) {
  b.Mal(Rekt(x - w / 2, y0, x + w / 2, y1), Ror);
  b.Mal(Rekt(x - w / 2 + 4, y0, x + w / 2 - 4, y1), RorLys);
}

// ---- the drawings, by type code ----

void Tegn(Bilde& b, int type) {
  const double m = H / 2.0;
  switch (type) {
    case 0:  // pipe
      RorVannrett(b, 8, 136, m, 22);
      b.Mal(Rekt(8, m - 1, 136, m + 1), Vann);
      break;
    case 1:  // flange joint: two collars and a loose flange with bolts
      RorVannrett(b, 6, 138, m, 22);
      b.Mal(Rekt(58, 10, 68, 62), Staal);
      b.Mal(Rekt(76, 10, 86, 62), Staal);
      b.Mal(Rekt(68, 16, 76, 56), Ror);
      for (double y : {14.0, 58.0}) b.Mal(Rekt(54, y - 2, 90, y + 2), Svart);
      break;
    case 2:  // bend, 90 degrees
      b.Mal(Bue(40, 64, 30, 54), Ror);
      b.Mal(Bue(40, 64, 34, 50), RorLys);
      b.Mal(Rekt(8, 64 - 54 + 0.0, 40, 64 - 30), Ror);
      b.Mal(Rekt(8, 64 - 50, 40, 64 - 34), RorLys);
      b.Mal(Rekt(70, 64, 94, 70), Ror);
      b.Mal(Rekt(74, 64, 90, 70), RorLys);
      break;
    case 3:  // tee
      RorVannrett(b, 8, 136, 48, 22);
      RorLoddrett(b, 4, 44, 72, 22);
      b.Mal(Rekt(65, 40, 79, 52), RorLys);
      break;
    case 4:  // cross
      RorVannrett(b, 8, 136, m, 20);
      RorLoddrett(b, 2, 70, 72, 20);
      b.Mal(Rekt(66, m - 6, 78, m + 6), RorLys);
      break;
    case 5:  // socket: a sleeve over two pipe ends
      RorVannrett(b, 8, 136, m, 20);
      b.Mal(Rekt(50, m - 17, 94, m + 17), Ror);
      b.Mal(Rekt(53, m - 14, 91, m + 14), StaalLys);
      b.Mal(Rekt(71, m - 14, 73, m + 14), Ror);
      for (double x : {58.0, 86.0}) b.Mal(Strek(x, m - 12, x, m + 12, 1.5), Rod);  // heating wire
      break;
    case 6:  // concentric reducer
      b.Mal(Rekt(8, m - 16, 48, m + 16), Ror);
      b.Mal(Rekt(8, m - 12, 48, m + 12), RorLys);
      b.Mal(Mangekant({{48, m - 16}, {92, m - 9}, {92, m + 9}, {48, m + 16}}), Ror);
      b.Mal(Mangekant({{48, m - 12}, {92, m - 5}, {92, m + 5}, {48, m + 12}}), RorLys);
      b.Mal(Rekt(92, m - 9, 136, m + 9), Ror);
      b.Mal(Rekt(92, m - 5, 136, m + 5), RorLys);
      break;
    case 7:  // filter: perforated pipe
      RorVannrett(b, 8, 136, m, 26);
      for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 3; ++j)
          b.Mal(Sirkel(28 + 11 * i + (j % 2) * 5.5, m - 7 + 7 * j, 2), Svart);
      break;
    case 8:  // valve: two triangles point to point and a hand wheel
      RorVannrett(b, 6, 138, 48, 16);
      b.Mal(Mangekant({{48, 30}, {72, 48}, {48, 66}}), Staal);
      b.Mal(Mangekant({{96, 30}, {72, 48}, {96, 66}}), Staal);
      b.Mal(Strek(72, 48, 72, 16, 3), Svart);
      b.Mal(Strek(58, 14, 86, 14, 4), Rod);
      break;
    case 9:  // tank with water and an inlet
      b.Mal(Rekt(44, 10, 100, 66), Ror);
      b.Mal(Rekt(48, 14, 96, 62), StaalLys);
      b.Mal(Rekt(48, 32, 96, 62), Vann);
      RorVannrett(b, 6, 44, 52, 14);
      RorVannrett(b, 100, 138, 52, 14);
      break;
    case 10:  // fitting: a pressure gauge on the pipe
      RorVannrett(b, 8, 136, 54, 18);
      RorLoddrett(b, 36, 46, 72, 8);
      b.Mal(Sirkel(72, 22, 17), Staal);
      b.Mal(Sirkel(72, 22, 14), Bakgrunn);
      b.Mal(Strek(72, 22, 82, 14, 2), Rod);
      b.Mal(Sirkel(72, 22, 2.5), Svart);
      break;
    case 11:  // pump: circle with the arrow triangle
      RorVannrett(b, 6, 138, m, 16);
      b.Mal(Sirkel(72, m, 26), Ror);
      b.Mal(Sirkel(72, m, 22), StaalLys);
      b.Mal(Mangekant({{58, m - 18}, {94, m}, {58, m + 18}}), Ror);
      break;
    default:  // no picture of its own: a dashed pipe outline
      for (int i = 0; i < 8; ++i) {
        const double x = 10 + 16 * i;
        b.Mal(Rekt(x, m - 13, x + 10, m - 10), Ror);
        b.Mal(Rekt(x, m + 10, x + 10, m + 13), Ror);
      }
      b.Mal(Ring(72, m, 6, 9), Ror);
      break;
  }
}

std::string ToSiffer(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// ---- the palette pictures: the type's drawing and its subtype ----

constexpr Farge Gul{230, 190, 40};
constexpr Farge Brun{140, 100, 60};

// A flange pair across a pipe: two steel plates with a bolt line.
void Flens(Bilde& b, double x, double y, double h) {
  b.Mal(Rekt(x - 7, y - h / 2, x - 1, y + h / 2), Staal);
  b.Mal(Rekt(x + 1, y - h / 2, x + 7, y + h / 2), Staal);
  b.Mal(Rekt(x - 9, y - h / 2 + 3, x + 9, y - h / 2 + 6), Svart);
  b.Mal(Rekt(x - 9, y + h / 2 - 6, x + 9, y + h / 2 - 3), Svart);
}
void FlensLoddrett(Bilde& b, double x, double y, double w) {
  b.Mal(Rekt(x - w / 2, y - 7, x + w / 2, y - 1), Staal);
  b.Mal(Rekt(x - w / 2, y + 1, x + w / 2, y + 7), Staal);
}
// A weld seam from (x0, y0) to (x1, y1).
void Sveis(Bilde& b, double x0, double y0, double x1, double y1) { b.Mal(Strek(x0, y0, x1, y1, 2.5), Svart); }
// A manhole or vessel seen from above.
void Kum(Bilde& b, Farge innhold) {
  b.Mal(Sirkel(72, 36, 44), Staal);
  b.Mal(Sirkel(72, 36, 38), innhold);
}
// The body of a gate valve: two triangles point to point.
void Sluse(Bilde& b) {
  b.Mal(Mangekant({{48, 30}, {72, 48}, {48, 66}}), Staal);
  b.Mal(Mangekant({{96, 30}, {72, 48}, {96, 66}}), Staal);
}

void TegnBend(Bilde& b, int under) {
  const bool albu = under == 1 || under == 4;
  if (albu) {  // elbow: the tight corner of a moulded fitting
    b.Mal(Rekt(8, 14, 92, 38), Ror);
    b.Mal(Rekt(8, 18, 88, 34), RorLys);
    b.Mal(Rekt(68, 14, 92, 98), Ror);
    b.Mal(Rekt(72, 18, 88, 98), RorLys);
  } else {
    Tegn(b, 2);
    b.Mal(Rekt(70, 64, 94, 98), Ror);
    b.Mal(Rekt(74, 64, 90, 98), RorLys);
  }
  if (under == 2)
    for (double a : {0.5, 1.05})
      Sveis(b, 40 + 28 * std::sin(a), 64 - 28 * std::cos(a), 40 + 56 * std::sin(a), 64 - 56 * std::cos(a));
  if (under == 3 || under == 4) {
    Flens(b, 14, albu ? 26 : 22, 40);
    FlensLoddrett(b, albu ? 80 : 82, 92, 40);
  }
}

void TegnGrein(Bilde& b, int type, int under) {  // tees and crosses
  const double m = H / 2.0;
  Tegn(b, type);
  const double y = type == 3 ? 48 : m;
  if (type == 4) RorLoddrett(b, m, 104, 72, 20);
  if (under == 1) {
    Sveis(b, 58, y - 16, 58, y + 12);
    Sveis(b, 86, y - 16, 86, y + 12);
  } else if (under == 2) {  // drawn out: the branch grows from a rounded collar
    b.Mal(Sirkel(72, y - 8, 17), Ror);
    b.Mal(Sirkel(72, y - 8, 12), RorLys);
  } else if (under == 3) {  // saddle: a clamp over the main pipe
    b.Mal(Rekt(48, y - 20, 96, y - 11), Staal);
    b.Mal(Rekt(48, y + 11, 96, y + 20), Staal);
  } else if (under == 4) {
    Flens(b, 14, y, 40);
    Flens(b, 130, y, 40);
    FlensLoddrett(b, 72, type == 3 ? 2 : -20, 40);
    if (type == 4) FlensLoddrett(b, 72, 96, 40);
  }
}

void TegnMuffe(Bilde& b, int under) {
  const double m = H / 2.0;
  RorVannrett(b, 8, 136, m, 20);
  if (under == 3) {  // two sockets
    for (double x : {28.0, 92.0}) {
      b.Mal(Rekt(x, m - 17, x + 26, m + 17), Ror);
      b.Mal(Rekt(x + 3, m - 14, x + 23, m + 14), StaalLys);
    }
    return;
  }
  const double x0 = under == 2 ? 26 : 50, x1 = under == 2 ? 118 : 94;
  b.Mal(Rekt(x0, m - 17, x1, m + 17), Ror);
  b.Mal(Rekt(x0 + 3, m - 14, x1 - 3, m + 14), StaalLys);
  if (under == 1)
    for (double x : {58.0, 86.0}) b.Mal(Strek(x, m - 12, x, m + 12, 1.5), Rod);  // heating wire
  if (under == 4)
    for (double x = x0 + 6; x < x1 - 4; x += 6) b.Mal(Rekt(x, m - 22, x + 3, m + 22), Ror);  // bellows
  if (under == 5)
    for (double x = x0 + 4; x < x1 - 6; x += 5) b.Mal(Strek(x, m - 13, x + 5, m + 13, 1.2), Svart);  // thread
  if (under == 6) Flens(b, 104, m, 50);
  if (under != 2) b.Mal(Rekt(71, m - 14, 73, m + 14), Ror);
}

void TegnReduksjon(Bilde& b, int under) {
  const double m = H / 2.0;
  const bool eksentrisk = under == 1 || under == 4;
  const double lang = under >= 3 ? 20 : 0;
  const double mk = eksentrisk ? m + 7 : m;  // an eccentric reducer keeps its bottom line
  b.Mal(Rekt(8, m - 16, 48 - lang, m + 16), Ror);
  b.Mal(Rekt(8, m - 12, 48 - lang, m + 12), RorLys);
  b.Mal(Mangekant({{48 - lang, m - 16}, {92 + lang, mk - 9}, {92 + lang, mk + 9}, {48 - lang, m + 16}}), Ror);
  b.Mal(Mangekant({{48 - lang, m - 12}, {92 + lang, mk - 5}, {92 + lang, mk + 5}, {48 - lang, m + 12}}), RorLys);
  b.Mal(Rekt(92 + lang, mk - 9, 136, mk + 9), Ror);
  b.Mal(Rekt(92 + lang, mk - 5, 136, mk + 5), RorLys);
  if (under == 2) {
    Flens(b, 20, m, 52);
    Flens(b, 124, m, 36);
  }
}

void TegnFilter(Bilde& b, int under) {
  const double m = H / 2.0;
  const bool fin = under == 2 || under == 3;
  auto kurv = [&](double x0, double x1, double y) {
    b.Mal(Rekt(x0, y - 15, x1, y + 15), Ror);
    b.Mal(Rekt(x0 + 3, y - 12, x1 - 3, y + 12), RorLys);
    const double steg = fin ? 6 : 11, r = fin ? 1.3 : 2.6;
    for (double x = x0 + 7; x < x1 - 5; x += steg)
      for (double yy = y - 8; yy <= y + 8; yy += fin ? 5.5 : 8) b.Mal(Sirkel(x, yy, r), Svart);
  };
  if (under == 4) {  // drum filter: a turning drum in a box
    RorVannrett(b, 6, 138, m, 18);
    b.Mal(Rekt(36, -6, 108, 78), Staal);
    b.Mal(Sirkel(72, m, 30), RorLys);
    for (int i = 0; i < 12; ++i) {
      const double a = i * 3.14159265 / 6;
      b.Mal(Sirkel(72 + 22 * std::cos(a), m + 22 * std::sin(a), 2.2), Svart);
    }
  } else if (under == 1 || under == 3) {  // double: two baskets
    RorVannrett(b, 4, 140, m, 16);
    kurv(14, 68, m - 26);
    kurv(76, 130, m + 26);
  } else {
    RorVannrett(b, 8, 136, m, 16);
    kurv(24, 120, m);
  }
}

void TegnVentil(Bilde& b, int under) {
  RorVannrett(b, 6, 138, 48, 16);
  switch (under) {
    case 0:  // butterfly: a disc on a shaft across the body
      b.Mal(Rekt(52, 24, 92, 72), Staal);
      b.Mal(Rekt(56, 28, 88, 68), RorLys);
      b.Mal(Strek(62, 66, 82, 30, 5), Svart);
      b.Mal(Strek(72, 24, 72, 4, 3), Svart);
      b.Mal(Rekt(64, -2, 96, 4), Rod);
      break;
    case 6:  // check valve: one triangle against a bar
      b.Mal(Mangekant({{50, 30}, {86, 48}, {50, 66}}), Staal);
      b.Mal(Rekt(88, 28, 94, 68), Svart);
      break;
    case 7:  // knife gate: a plate through the pipe
      b.Mal(Rekt(66, 8, 78, 70), Staal);
      b.Mal(Strek(72, 8, 72, -14, 3), Svart);
      b.Mal(Rekt(58, -18, 86, -12), Rod);
      break;
    case 4:  // safety valve: a spring above the seat
      Sluse(b);
      for (int i = 0; i < 5; ++i) b.Mal(Strek(64, 40 - 8 * i, 80, 36 - 8 * i, 2.5), Svart);
      b.Mal(Rekt(62, -6, 82, -2), Rod);
      break;
    case 5:  // pressure reducing valve: a diaphragm dome
      Sluse(b);
      b.Mal(Strek(72, 48, 72, 20, 3), Svart);
      b.Mal([](double x, double y) { return y <= 20 && std::hypot(x - 72, y - 20) <= 22; }, Staal);
      break;
    case 8:  // ball valve: the ball in the body
      Sluse(b);
      b.Mal(Sirkel(72, 48, 11), Svart);
      b.Mal(Strek(72, 38, 98, 22, 4), Rod);
      break;
    case 9:  // pipe burst valve: the seat and a red cross
      Sluse(b);
      b.Mal(Strek(56, 4, 88, 28, 4), Rod);
      b.Mal(Strek(56, 28, 88, 4, 4), Rod);
      break;
    default:  // gate valve
      Tegn(b, 8);
      break;
  }
}

void TegnTank(Bilde& b, int under) {
  switch (under) {
    case 1:  // pressure tank: a vessel with rounded ends
    case 4:  // hydrophore: with its membrane and air cushion
      RorVannrett(b, 4, 40, 60, 14);
      b.Mal(Rekt(40, 0, 104, 78), Ror);
      b.Mal(Sirkel(72, 0, 32), Ror);
      b.Mal(Sirkel(72, 78, 32), Ror);
      b.Mal(Rekt(44, 2, 100, 76), Vann);
      if (under == 4) {
        b.Mal(Rekt(44, -10, 100, 30), StaalLys);
        b.Mal(Strek(44, 30, 100, 30, 3), Svart);
      }
      break;
    case 2: Kum(b, Vann); break;  // round vessel from above
    case 3:                       // square vessel from above
      b.Mal(Rekt(26, -10, 118, 82), Staal);
      b.Mal(Rekt(32, -4, 112, 76), Vann);
      break;
    case 5:
    case 6:
    case 7:
      Tegn(b, 9);
      if (under == 5) b.Mal(Rekt(48, 32, 96, 40), Svart);  // oil on top
      if (under == 6) b.Mal(Rekt(48, 32, 96, 40), Gul);    // fat on top
      if (under == 7) b.Mal(Rekt(48, 52, 96, 62), Brun);   // sand at the bottom
      break;
    case 8:  // waste water manhole
    case 9:  // storm water manhole, with its grating
      Kum(b, under == 8 ? Brun : Vann);
      if (under == 9)
        for (double x = 48; x <= 96; x += 12) b.Mal(Rekt(x - 2, 6, x + 2, 66), Staal);
      break;
    default:  // open tank
      Tegn(b, 9);
      b.Mal(Rekt(48, 10, 96, 14), StaalLys);
      break;
  }
}

void TegnValg(Bilde& b, int type, int under) {
  const double m = H / 2.0;
  switch (type) {
    case 0:
      Tegn(b, 0);
      if (under == 1) {  // socket pipe: the socket at the right end
        b.Mal(Rekt(108, m - 20, 136, m + 20), Ror);
        b.Mal(Rekt(112, m - 15, 136, m + 15), RorLys);
      } else if (under == 2) {
        Flens(b, 14, m, 48);
        Flens(b, 130, m, 48);
      }
      break;
    case 1:
      if (under == 0) {
        Tegn(b, 1);
        break;
      }
      RorVannrett(b, 6, 138, m, 22);
      if (under == 1) {  // weld neck flange: a cone into the plate
        b.Mal(Mangekant({{46, m - 13}, {66, m - 22}, {66, m + 22}, {46, m + 13}}), Staal);
        b.Mal(Rekt(66, 6, 78, 66), Staal);
      } else {  // collar flange: collar and plate in one piece
        b.Mal(Rekt(62, 6, 78, 66), Staal);
        b.Mal(Rekt(66, m - 11, 74, m + 11), Ror);
      }
      for (double y : {12.0, 60.0}) b.Mal(Rekt(58, y - 2, 92, y + 2), Svart);
      break;
    case 2: TegnBend(b, under); break;
    case 3:
    case 4: TegnGrein(b, type, under); break;
    case 5: TegnMuffe(b, under); break;
    case 6: TegnReduksjon(b, under); break;
    case 7: TegnFilter(b, under); break;
    case 8: TegnVentil(b, under); break;
    case 9: TegnTank(b, under); break;
    case 11:
      Tegn(b, 11);
      if (under == 2) {  // screw pump: the screw in the casing
        b.Mal(Sirkel(72, m, 22), StaalLys);
        for (int i = 0; i < 5; ++i) b.Mal(Strek(54 + 8 * i, m - 16, 60 + 8 * i, m + 16, 3), Ror);
      }
      break;
    default: Tegn(b, type); break;
  }
}

// The palette's buttons, left to right (type, subtype), as the program
// lists them.
constexpr int ValgKnapper[][2] = {
    {0, 0},  {0, 1},  {0, 2},  {1, 0},  {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 0},
    {3, 1},  {3, 2},  {3, 3},  {3, 4},  {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {5, 0}, {5, 1}, {5, 2},
    {5, 3},  {5, 4},  {5, 5},  {5, 6},  {6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {8, 0}, {8, 6}, {8, 7},
    {8, 1},  {8, 4},  {8, 5},  {8, 8},  {8, 9}, {7, 0}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {11, 0}, {11, 2},
    {10, 0}, {9, 0},  {9, 1},  {9, 2},  {9, 3}, {9, 4}, {9, 5}, {9, 6}, {9, 7}, {9, 8}, {9, 9},
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool valg = !args.empty() && args[0] == "--objektvalg";
  if (valg) args.erase(args.begin());
  const std::string arg = !args.empty() ? args[0] : valg ? "data/objektvalg" : "data/images";
  if (arg == "--hjelp" || arg == "-h" || args.size() > 1) {
    std::cout << "Bruk: varnholt-lagbilder [MAPPE]\n"
                 "       varnholt-lagbilder --objektvalg [MAPPE]\n"
                 "Tegner bildene av komponenttypene (pipeTT00.bmp og default.bmp) i MAPPE\n"
                 "(standard: data/images), eller med --objektvalg de 64 x 64 bildene til\n"
                 "knappene i objektvalget (valgTTUU.bmp, standard: data/objektvalg).\n";
    return args.size() > 1 ? 2 : 0;
  }
  std::error_code ec;
  std::filesystem::create_directories(arg, ec);
  if (!std::filesystem::is_directory(arg, ec)) {
    std::cerr << "varnholt-lagbilder: kan ikke lage mappen " << arg << "\n";
    return 2;
  }
  int feil = 0;
  auto lagre = [&](const Bilde& b, const std::string& navn) {
    const std::string fil = (std::filesystem::path(arg) / navn).string();
    std::string melding;
    if (b.Lagre(fil, melding)) {
      std::cout << fil << "\n";
    } else {
      std::cerr << "varnholt-lagbilder: " << melding << "\n";
      ++feil;
    }
  };
  if (valg) {
    for (const auto& k : ValgKnapper) {
      Bilde b(64, 64, 64.0 / B);
      TegnValg(b, k[0], k[1]);
      lagre(b, "valg" + ToSiffer(k[0]) + ToSiffer(k[1]) + ".bmp");
    }
    return feil ? 1 : 0;
  }
  for (int t = -1; t <= 11; ++t) {
    Bilde b;
    Tegn(b, t);
    lagre(b, t < 0 ? "default.bmp" : "pipe" + ToSiffer(t) + "00.bmp");
  }
  return feil ? 1 : 0;
}
