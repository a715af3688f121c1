// varnholt-lagbilder: draws the component pictures the panel shows, one
// schematic drawing per component type (subtype 00) plus "default.bmp", as
// 24-bit BMP files with the names the program looks for ("pipe" + type +
// subtype + ".bmp"). The drawings are simple shapes rendered with 4 x 4
// supersampling, so the tool needs nothing but the standard library.
//
//   varnholt-lagbilder [MAPPE]     (default: data/images)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int B = 144, H = 72;  // picture size in pixels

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

class Bilde {
 public:
  Bilde() : px_(static_cast<size_t>(B) * H, Bakgrunn) {}

  // Paints `f` with colour `c`; each pixel is covered by the share of its
  // 16 sample points inside the shape.
  void Mal(const Form& f, Farge c) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < B; ++x) {
        int inne = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            if (f(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) ++inne;
        if (inne == 0) continue;
        Farge& p = px_[static_cast<size_t>(y) * B + x];
        const double a = inne / 16.0;
        p.r = static_cast<uint8_t>(std::lround(p.r * (1 - a) + c.r * a));
        p.g = static_cast<uint8_t>(std::lround(p.g * (1 - a) + c.g * a));
        p.b = static_cast<uint8_t>(std::lround(p.b * (1 - a) + c.b * a));
      }
  }

  // 24-bit uncompressed BMP, rows bottom-up, each padded to 4 bytes.
  bool Lagre(const std::string& fil) const {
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
    std::ofstream ut(fil, std::ios::binary);
    ut.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(ut);
  }

 private:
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

}  // namespace

int main(int argc, char** argv) {
  const std::string arg = argc > 1 ? argv[1] : "data/images";
  if (arg == "--hjelp" || arg == "-h" || argc > 2) {
    std::cout << "Bruk: varnholt-lagbilder [MAPPE]\n"
                 "Tegner bildene av komponenttypene (pipeTT00.bmp og default.bmp) i MAPPE\n"
                 "(standard: data/images).\n";
    return argc > 2 ? 2 : 0;
  }
  std::error_code ec;
  std::filesystem::create_directories(arg, ec);
  if (!std::filesystem::is_directory(arg, ec)) {
    std::cerr << "varnholt-lagbilder: kan ikke lage mappen " << arg << "\n";
    return 2;
  }
  int feil = 0;
  for (int t = -1; t <= 11; ++t) {
    Bilde b;
    Tegn(b, t);
    const std::string navn = t < 0 ? "default.bmp" : "pipe" + ToSiffer(t) + "00.bmp";
    const std::string fil = (std::filesystem::path(arg) / navn).string();
    if (b.Lagre(fil)) {
      std::cout << fil << "\n";
    } else {
      std::cerr << "varnholt-lagbilder: kan ikke skrive " << fil << "\n";
      ++feil;
    }
  }
  return feil ? 1 : 0;
}
