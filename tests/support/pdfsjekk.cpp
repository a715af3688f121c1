/*
 * Checks a PDF's layout from the words pdftotext finds in it. Bbox runs the tool, LesPdfOrd splits
 * its XHTML into pages and words with regular expressions and decodes entities with Les, and
 * PdfFeil applies three checks to the words in document order. PdfFeilTekst joins the faults for a
 * failure message, capped at twenty lines.
 */
#include "support/pdfsjekk.h"
#include "support/verktoy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// pdftotext's XHTML output for `pdf`, run without a shell.
std::string Bbox(const std::string& pdf) {
  KjorValg valg;
  valg.egenFeil = true;
  // "--" ends the options, so a path starting with '-' is read as a file; a nonzero exit gives
  // empty output, which later shows as the unreadable-file fault.
  const Kjoring k = KjorProgram({"pdftotext", "-bbox", "--", pdf, "-"}, valg);
  return k.kode == 0 ? k.ut : std::string();
}

// Decodes the five predefined XML entities; any other entity is kept as written.
std::string Les(const std::string& t) {
  std::string ut;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '&') {
      ut += t[i];
      continue;
    }
    const size_t s = t.find(';', i);
    const std::string e = s == std::string::npos ? "" : t.substr(i, s - i + 1);
    ut += e == "&amp;" ? "&" : e == "&lt;" ? "<" : e == "&gt;" ? ">" : e == "&quot;" ? "\"" : e == "&apos;" ? "'" : e;
    if (s != std::string::npos) i = s;
  }
  return ut;
}

// A possible piece of a broken number: one to three characters, all digits, '.' or ','.
bool Tallbit(const std::string& t) {
  if (t.empty() || t.size() > 3) return false;
  return std::all_of(t.begin(), t.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; });
}

std::string Navn(const PdfOrd& o) {
  std::ostringstream s;
  s << "\"" << o.tekst << "\" (side " << o.side << ", " << static_cast<int>(o.x0) << "," << static_cast<int>(o.y0)
    << ")";
  return s.str();
}

}  // namespace

PdfOrdliste LesPdfOrd(const std::string& pdf) {
  PdfOrdliste l;
  const std::string x = Bbox(pdf);
  static const std::regex side(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re");
  static const std::regex ord(
      R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  // Pages and words in document order.
  size_t pos = 0;
  while (true) {
    const size_t p = x.find("<page ", pos);
    if (p == std::string::npos) break;
    const size_t slutt = x.find("</page>", p);
    // The page's text up to its closing tag, or to the end when there is none.
    const std::string blokk = x.substr(p, slutt == std::string::npos ? std::string::npos : slutt - p);
    std::smatch m;
    if (std::regex_search(blokk, m, side)) l.sider.emplace_back(std::stod(m[1]), std::stod(m[2]));
    else l.sider.emplace_back(0, 0);
    for (auto it = std::sregex_iterator(blokk.begin(), blokk.end(), ord); it != std::sregex_iterator(); ++it)
      l.ord.push_back({static_cast<int>(l.sider.size()), std::stod((*it)[1]), std::stod((*it)[2]),
                       std::stod((*it)[3]), std::stod((*it)[4]), Les((*it)[5])});
    if (slutt == std::string::npos) break;
    pos = slutt;
  }
  return l;
}

std::vector<std::string> PdfFeil(const std::string& pdf) {
  std::vector<std::string> feil;
  const PdfOrdliste l = LesPdfOrd(pdf);
  // No pages means pdftotext failed or found nothing to print.
  if (l.sider.empty()) return {"kan ikke lese \"" + pdf + "\" med pdftotext"};
  constexpr double kSlakk = 0.5;  // points: glyph boxes of neighbours may touch
  for (size_t i = 0; i < l.ord.size(); ++i) {
    const PdfOrd& a = l.ord[i];
    const auto [b, h] = l.sider[static_cast<size_t>(a.side - 1)];
    if (a.x0 < -kSlakk || a.y0 < -kSlakk || a.x1 > b + kSlakk || a.y1 > h + kSlakk)
      feil.push_back("utenfor arket: " + Navn(a));
    // Words of a page are contiguous in document order, so the inner loop stops at the first word
    // of the next page.
    for (size_t j = i + 1; j < l.ord.size() && l.ord[j].side == a.side; ++j) {
      const PdfOrd& c = l.ord[j];
      const double dx = std::min(a.x1, c.x1) - std::max(a.x0, c.x0);
      const double dy = std::min(a.y1, c.y1) - std::max(a.y0, c.y0);
      // Lines of one paragraph may share a sliver of their boxes.
      if (dx > kSlakk && dy > 0.3 * std::min(a.y1 - a.y0, c.y1 - c.y0))
        feil.push_back("overlapper: " + Navn(a) + " og " + Navn(c));
    }
  }
  // A number broken in its cell: its pieces stand straight below each other
  // on lines with no room between them (rows of a table have their
  // padding), and a piece ends in its decimal mark ("0." over "5") or three
  // single digits stand in a stack ("1", "5", "0").
  const auto under = [&](const PdfOrd& a, const PdfOrd& c) {
    // y grows downwards, so the gap runs from a's bottom to c's top; for a 10 pt high word it must
    // lie between -3 and 1 pt, with any horizontal overlap.
    const double gap = c.y0 - a.y1;
    return a.side == c.side && gap > -0.3 * (a.y1 - a.y0) && gap < 0.1 * (a.y1 - a.y0) &&
           std::min(a.x1, c.x1) - std::max(a.x0, c.x0) > 0;
  };
  const auto siffer = [](const std::string& t) { return !t.empty() && t[0] >= '0' && t[0] <= '9'; };
  for (size_t i = 0; i + 1 < l.ord.size(); ++i) {
    const PdfOrd &a = l.ord[i], &c = l.ord[i + 1];
    if (!Tallbit(a.tekst) || !under(a, c)) continue;
    const char sist = a.tekst.back();
    // "0." followed by a piece starting with a digit, such as "5", directly below it.
    const bool desimal = (sist == '.' || sist == ',') && siffer(c.tekst);
    // Three single digits, each standing directly below the one before.
    const bool stabel = i + 2 < l.ord.size() && a.tekst.size() == 1 && c.tekst.size() == 1 &&
                        l.ord[i + 2].tekst.size() == 1 && siffer(a.tekst) && siffer(c.tekst) &&
                        siffer(l.ord[i + 2].tekst) && under(c, l.ord[i + 2]);
    if (desimal || stabel) feil.push_back("tall brutt over linjer: " + Navn(a) + " over " + Navn(c));
  }
  return feil;
}

std::string PdfFeilTekst(const std::string& pdf) {
  std::string ut;
  const std::vector<std::string> f = PdfFeil(pdf);
  // At most twenty faults are listed, then a count of the rest.
  for (size_t i = 0; i < f.size() && i < 20; ++i) ut += f[i] + "\n";
  if (f.size() > 20) ut += "… og " + std::to_string(f.size() - 20) + " til\n";
  return ut;
}
