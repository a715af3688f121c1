#pragma once
// A check every PDF test can run on a PDF the program wrote, read back with
// poppler's `pdftotext -bbox`: no two words overlap, no word lies outside
// the paper, and no number is broken over two lines (digits stacked in a
// narrow column: "0." over "5", "150" as "1", "5", "0").
#include <string>
#include <vector>

struct PdfOrd {
  int side = 0;  // from 1
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::string tekst;
};

// The words of every page, and each page's size in points.
struct PdfOrdliste {
  std::vector<PdfOrd> ord;
  std::vector<std::pair<double, double>> sider;  // width, height
};
PdfOrdliste LesPdfOrd(const std::string& pdf);

// What is wrong with the layout of `pdf`, one line for each fault; empty
// when the PDF is fit to send. An unreadable file is a fault too.
std::vector<std::string> PdfFeil(const std::string& pdf);
// The same as one text, for a test's failure message ("" when fit).
std::string PdfFeilTekst(const std::string& pdf);
