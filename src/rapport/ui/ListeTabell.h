#pragma once
// A list table of a report (`<table class="rl">`) set for paper without a
// text document: its cells read from the report's HTML, the columns sized
// once for the whole table as a browser sizes them, and the rows drawn
// straight onto the page, the header row again at the top of each piece.
// A list of ten thousand rows lays out in a fraction of a second this way.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

class QPaintDevice;
class QPainter;

// The text of an HTML fragment as a browser shows it: tags dropped,
// character entities read, runs of blanks made one, trimmed.
QString SynligTekst(const QString& html);

class ListeTabell {
 public:
  // Hode: a header cell; Tekst may wrap; Tall never wraps (right-aligned);
  // Rod a warning number; Svak a grey repeat; Enhet a unit beside a number
  // (never wraps); Overskrift a heading row inside a table.
  enum class Stil { Hode, Tekst, Tall, Rod, Svak, Enhet, Overskrift };
  struct Celle {
    QString tekst;
    Stil stil = Stil::Tekst;
    int spenn = 1;      // columns it covers (colspan)
    bool fet = false;   // <strong> in the cell
    QColor farge;       // a colour of its own (the welding table), else by style
  };
  using Rad = std::vector<Celle>;
  // A list (class "rl") spans the page in a grid; a table of figures (class
  // "ro") is as wide as its content needs, at least 60 % of the page, with a
  // line under each row.
  enum class Slag { Liste, Oppstilling };

  // `hode` is the HTML of the header row, `rader` that of each data row;
  // measured for `enhet` and a table `bredde` device units wide.
  ListeTabell(const QString& hode, const QStringList& rader, const QPaintDevice& enhet, double bredde,
              Slag slag = Slag::Liste);

  // The cells of one row's HTML (`<th>`/`<td>` with their classes).
  static Rad LesRad(const QString& html);

  int Rader() const { return static_cast<int>(rader_.size()); }
  double HodeHoyde() const { return hodeHoyde_; }
  double Kant() const { return px_; }  // a border line, below the last row
  double Bredde() const;                // the table's width as drawn
  double RadHoyde(int r) const { return hoyder_[static_cast<size_t>(r)]; }
  const std::vector<double>& Kolonner() const { return bredder_; }

  // Draws the header row and rows [fra, til) with the top left corner at
  // (x, y); returns the height drawn.
  double Tegn(QPainter& p, double x, double y, int fra, int til) const;

 private:
  struct Mal {  // a cell's text measured once
    double bredde = 0;
    bool brytes = false;
  };
  static int SkriftNr(Stil s);  // index into skrift_: 0 plain, 1 bold, 2 small
  void TegnRad(QPainter& p, double x, double y, const Rad& r, const std::vector<Mal>& m, double h) const;
  void Maal(const QPaintDevice& enhet, double bredde);
  // Measures in type of `punkt` points; returns the width the table needs
  // at least (more than `bredde` when its words do not fit).
  double Maal(const QPaintDevice& enhet, double bredde, double punkt);

  // The left edge of column `c` from the table's left edge, and the width
  // of `spenn` columns from there.
  double KolonneX(size_t c) const;
  double SpennBredde(size_t c, int spenn) const;

  Slag slag_;
  Rad hode_;
  std::vector<Rad> rader_;
  std::vector<QColor> grunn_;  // a row's ground (invalid: none)
  std::vector<Mal> hodeMal_;
  std::vector<std::vector<Mal>> malt_;
  std::vector<double> bredder_, hoyder_;
  double hodeHoyde_ = 0;
  double px_ = 1;  // one CSS pixel in device units
  QFont skrift_[3];
  double linje_[3] = {0, 0, 0}, grunnlinje_[3] = {0, 0, 0};  // per font: line height, ascent
};
