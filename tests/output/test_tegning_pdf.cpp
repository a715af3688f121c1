// varnholt-kalk --tegning: the drawing of a run as a PDF page, read back
// with poppler's pdfinfo and pdftotext.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "Varvindu/editor_fixture.h"
#include "app/inifile.h"
#include "output/Tegning.h"
#include "support/lagrunde.h"
#include "support/pdfsjekk.h"
#include "support/verktoy.h"

namespace {

class TegningPdfTest : public EditorTest {
 protected:
  // A run laid out automatically, stored, and the database closed again
  // so that the tool opens it as the user would.
  void LagTegning() {
    // The company line is written below the printable area, in the margin.
    for (const char* m : {"Skriver_VenstreMarg", "Skriver_ToppMarg", "Skriver_HoyreMarg", "Skriver_BunnMarg"})
      SetRegInt(m, 12);
    ValgtObjekt.RorNr.set("R-101");
    ValgtObjekt.RorLengde = 40;
    LagKalk();
    const int32_t tee = Ny(c_Tror);
    NyStikk(DirRight, c_Ror);
    ValgtObjekt.RorNr.set("S-7");
    LagKalk();
    GaaTil(tee);
    Ny(c_Ror);
    ValgtObjekt.RorNr.set("R-102");
    LagKalk();
    Ny(c_Ventil);
    ASSERT_EQ(PlasserAutomatisk(Tegneomraade()), 5);
    SetRegStr("Firma_Navn", "Fjordrør AS");
    SetRegStr("Firma_Telefon", "77 00 11 22");
    Inifil().UpdateFile();
    EditorSlutt();
  }
  std::string Kalk(const std::string& valg) {
    return ByggetVerktoy("varnholt-kalk") + " --database '" + db + "' " + valg;
  }
};

}  // namespace

TEST_F(TegningPdfTest, TheDrawingIsWrittenAsOneA4PageWithTheHeaderAndTheLabels) {
  LagTegning();
  const std::string pdf = root + "tegning.pdf";
  const Kjoring k = KjorVerktoy(Kalk("--tegning '" + pdf + "'"));
  ASSERT_EQ(k.kode, 0) << k.ut;
  // pdfinfo pads its values to a column; one blank is enough here.
  const std::string info = KjorVerktoy("pdfinfo '" + pdf + "' | tr -s ' '").ut;
  for (const char* t : {"Pages: 1", "Page size: 595 x 842 pts (A4)", "Title: Rør 1"})
    EXPECT_NE(info.find(t), std::string::npos) << t << "\n" << info;
  const Kjoring tekst = KjorVerktoy("pdftotext '" + pdf + "' -");
  for (const char* t : {"Fjordrør AS", "Rør 1", "R-101", "R-102", "S-7", "110mm SDR11", "Telefon: 77 00 11 22"})
    EXPECT_NE(tekst.ut.find(t), std::string::npos) << t << "\n" << tekst.ut;
}

TEST_F(TegningPdfTest, BadArgumentsAndUnwritableFilesLeaveNoPdf) {
  LagTegning();
  const std::string mangler = root + "mangler/tegning.pdf";
  Kjoring k = KjorVerktoy(Kalk("--tegning '" + mangler + "'"));
  EXPECT_EQ(k.kode, 5);
  EXPECT_NE(k.ut.find("Kan ikke skrive PDF-filen"), std::string::npos) << k.ut;
  // A write-protected PDF is left alone, and the message says why.
  const std::string vernet = root + "vernet.pdf";
  WriteFileBytes(vernet, "gammel");
  ::chmod(vernet.c_str(), 0444);
  k = KjorVerktoy(Kalk("--tegning '" + vernet + "'"));
  EXPECT_EQ(k.kode, 5);
  EXPECT_NE(k.ut.find("er skrivebeskyttet og er ikke endret"), std::string::npos) << k.ut;
  EXPECT_EQ(ReadFileBytes(vernet), "gammel");
  // A pipe or a device named as the PDF is refused and stays what it is
  // (the drawing and the test page alike); nothing waits for a reader.
  const std::string ror = root + "ror.pdf";
  ASSERT_EQ(::mkfifo(ror.c_str(), 0644), 0);
  for (const std::string& ut : {ror, std::string("/dev/null")})
    for (const std::string& valg : {Kalk("--tegning '" + ut + "'"),
                                    ByggetVerktoy("varnholt-kalk") + " --testside '" + ut + "'"}) {
      SCOPED_TRACE(valg);
      k = KjorVerktoy("APPDATA='" + appdata + "' timeout 60 " + valg);
      EXPECT_EQ(k.kode, 5);
      EXPECT_NE(k.ut.find("det er ikke en vanlig fil"), std::string::npos) << k.ut;
    }
  struct stat st {};
  ASSERT_EQ(::stat(ror.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  // A PDF named like the switch is that file, not the switch.
  k = KjorVerktoy("cd '" + root + "' && " + Kalk("--tegning --plasser"));
  EXPECT_EQ(k.kode, 0) << k.ut;
  EXPECT_TRUE(std::filesystem::exists(root + "--plasser"));
  const std::string pdf = root + "ukjent.pdf";
  k = KjorVerktoy(Kalk("--run 'Finnes ikke' --tegning '" + pdf + "'"));
  EXPECT_EQ(k.kode, 4);
  EXPECT_NE(k.ut.find("Finner ikke rørstrekket \"Finnes ikke\""), std::string::npos) << k.ut;
  EXPECT_FALSE(std::filesystem::exists(pdf));
  k = KjorVerktoy(ByggetVerktoy("varnholt-kalk") + " --tegning '" + pdf + "'");
  EXPECT_EQ(k.kode, 2);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_NE(KjorVerktoy(ByggetVerktoy("varnholt-kalk") + " --hjelp").ut.find("--tegning UT.pdf"),
            std::string::npos);
}

TEST_F(TegningPdfTest, PlacingInAWriteProtectedDatabaseIsDrawnButSaysNothingWasStored) {
  ValgtObjekt.RorNr.set("R-1");
  ValgtObjekt.RorLengde = 40;
  LagKalk();
  Ny(c_Ror);
  ValgtObjekt.RorLengde = 20;
  LagKalk();
  EditorSlutt();
  // Root writes through 0444: the tool runs as an ordinary user.
  ASSERT_EQ(::chmod(db.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
  const std::string hjem = root + "bruker/";
  std::filesystem::create_directories(hjem);
  ASSERT_EQ(::chown(hjem.c_str(), 65534, 65534), 0);
  const std::string foer = ReadFileBytes(db);
  for (const auto& [valg, kode] : {std::pair<std::string, int>{"", 0}, {" --plasser", 6}}) {
    SCOPED_TRACE(valg);
    const std::string pdf = hjem + "t" + std::to_string(kode) + ".pdf";
    const Kjoring k = KjorVerktoy("cd '" + root + "' && setpriv --reuid=65534 --regid=65534 --clear-groups env APPDATA='" +
                                  hjem + "' " + Kalk("--tegning '" + pdf + "'" + valg));
    EXPECT_EQ(k.kode, kode) << k.ut;
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(k.ut.find("er skrivebeskyttet") != std::string::npos, kode == 6) << k.ut;
  }
  EXPECT_TRUE(ReadFileBytes(db) == foer);
}

namespace {

struct Ord {
  double x0, y0, x1, y1;
  std::string tekst;
  int side;
};
struct Sideord {
  std::vector<Ord> ord;
  double bredde = 0, hoyde = 0;
  int sider = 0;
};

double Tall(const std::string& linje, const std::string& navn) {
  const size_t i = linje.find(navn + "=\"");
  return i == std::string::npos ? -1 : std::stod(linje.substr(i + navn.size() + 2));
}

// Every word of a PDF with its box in points, from pdftotext -bbox.
Sideord LesOrd(const std::string& pdf) {
  Sideord p;
  std::istringstream inn(KjorVerktoy("pdftotext -bbox '" + pdf + "' -").ut);
  std::string l;
  while (std::getline(inn, l)) {
    if (l.find("<page ") != std::string::npos) {
      ++p.sider;
      p.bredde = Tall(l, "width"), p.hoyde = Tall(l, "height");
    } else if (l.find("<word ") != std::string::npos) {
      const size_t a = l.find('>') + 1, b = l.find("</word>");
      p.ord.push_back({Tall(l, "xMin"), Tall(l, "yMin"), Tall(l, "xMax"), Tall(l, "yMax"), l.substr(a, b - a),
                       p.sider});
    }
  }
  return p;
}

}  // namespace

TEST_F(TegningPdfTest, PlasserLaysOutLongRunsWithBranchesOnThePaperWithoutOverlappingLabels) {
  for (const char* m : {"Skriver_VenstreMarg", "Skriver_ToppMarg", "Skriver_HoyreMarg", "Skriver_BunnMarg"})
    SetRegInt(m, 12);
  for (const int antall : {25, 60}) {
    SCOPED_TRACE(antall);
    EditorSlutt();
    db = root + "tegning" + std::to_string(antall) + ".fluxa";
    ValgtObjekt = RorRecord{};
    EditorStart({db});
    FormShow();
    // A main line with a tee and a cross, each with a branch; the rest
    // split between the main line and the branches.
    const int gren = antall / 5;
    std::vector<int32_t> linje{DataArk.DataPointer.Pos};
    ValgtObjekt.RorNr.set("R-1");
    ValgtObjekt.RorLengde = 35;
    LagKalk();
    const int hoved = antall - 3 * gren;
    for (int i = 2; i <= hoved; ++i) {
      const int16_t type = i == hoved / 3 ? c_Tror : i == 2 * hoved / 3 ? c_Kryss : i % 6 == 0 ? c_Ventil : c_Ror;
      linje.push_back(Ny(type));
      ValgtObjekt.RorNr.set("R-" + std::to_string(i));
      ValgtObjekt.RorLengde = 10 + (i * 37) % 90;
      LagKalk();
    }
    auto stikk = [&](int32_t fra, tDirection side, const std::string& navn) {
      GaaTil(fra);
      NyStikk(side, c_Ror);
      for (int i = 1; i <= gren; ++i) {
        if (i > 1) Ny(i % 4 == 0 ? c_Bend : c_Ror);
        ValgtObjekt.RorNr.set(navn + std::to_string(i));
        ValgtObjekt.RorLengde = 15;
        LagKalk();
      }
    };
    stikk(linje[hoved / 3 - 1], DirRight, "T-");
    stikk(linje[2 * hoved / 3 - 1], DirRight, "K-");
    stikk(linje[2 * hoved / 3 - 1], DirLeft, "L-");
    ASSERT_EQ(TegneRekkefolge().size(), static_cast<size_t>(antall));
    EditorSlutt();

    const std::string pdf = root + "tegning" + std::to_string(antall) + ".pdf";
    const Kjoring k = KjorVerktoy(Kalk("--tegning '" + pdf + "' --plasser"));
    ASSERT_EQ(k.kode, 0) << k.ut;
    const Sideord p = LesOrd(pdf);
    ASSERT_GT(p.ord.size(), static_cast<size_t>(antall));
    // On the paper; the drawing's labels inside the printable area too (the
    // company line alone stands below it).
    const double marg = 12 * 72 / 25.4;
    for (const Ord& o : p.ord) {
      SCOPED_TRACE(o.tekst);
      EXPECT_GE(o.x0, 0);
      EXPECT_GE(o.y0, 0);
      EXPECT_LE(o.x1, p.bredde);
      EXPECT_LE(o.y1, p.hoyde);
      if (o.y0 < p.hoyde - marg) EXPECT_LE(o.x1, p.bredde - marg);
    }
    // Nothing but the company line in the bottom margin.
    for (const Ord& o : p.ord)
      if (o.y1 > p.hoyde - marg) EXPECT_GT(o.y0, p.hoyde - marg) << o.tekst;
    // pdftotext's boxes take the full line height; a quarter of a point is
    // the rounding of the millimetre grid.
    for (size_t i = 0; i < p.ord.size(); ++i)
      for (size_t j = i + 1; j < p.ord.size(); ++j) {
        const Ord &a = p.ord[i], &b = p.ord[j];
        const bool over = a.side == b.side && a.x0 < b.x1 - 0.25 && b.x0 < a.x1 - 0.25 && a.y0 < b.y1 - 0.25 &&
                          b.y0 < a.y1 - 0.25;
        EXPECT_FALSE(over) << a.tekst << " / " << b.tekst;
      }
    // Every pipe's number is on the drawing.
    std::string alt;
    for (const Ord& o : p.ord) alt += o.tekst + " ";
    for (const std::string& n : std::vector<std::string>{"R-1 ", "T-1 ", "K-1 ", "L-1 ", "R-" + std::to_string(hoved - 1) + " "})
      EXPECT_NE(alt.find(n), std::string::npos) << n;

    // The placements were stored, as the button stores them.
    EditorStart({db});
    FormShow();
    EXPECT_EQ(AntallPlassert(), antall);
    // Every symbol and pipe inside the printable area (A4 less 12 mm
    // margins), which the header's two lines shorten by 12 mm on paper.
    for (int32_t pos : TegneRekkefolge()) {
      ASSERT_EQ(DataArk.DataPointer.Read(pos), 0);
      HentData();
      const TegneObjekt& o = ValgtObjekt.oObjekt;
      EXPECT_GE(std::min(o.x, o.x + o.lengde), 0) << pos;
      EXPECT_LE(std::max(o.x, o.x + o.lengde), 210 - 24) << pos;
      EXPECT_GE(std::min(o.y, o.y + o.hoyde), 0) << pos;
      EXPECT_LE(std::max(o.y, o.y + o.hoyde), 297 - 24 - 12) << pos;
    }
    // For a look at the pages: pdftoppm into this folder.
    if (const char* mappe = std::getenv("VARNHOLT_TEGNING_PNG"))
      KjorVerktoy("pdftoppm -png -r 60 '" + pdf + "' '" + std::string(mappe) + "/tegning" +
                  std::to_string(antall) + "'");
  }
}

TEST_F(TegningPdfTest, ARunTooLongForOnePageGoesOnOverPagesWithJointMarks) {
  for (const char* m : {"Skriver_VenstreMarg", "Skriver_ToppMarg", "Skriver_HoyreMarg", "Skriver_BunnMarg"})
    SetRegInt(m, 12);
  const int32_t side = 297 - 24;  // the printable height: page p starts p × this down
  // A main line of numbered pipes with a tee now and then (the line breaks
  // between pages inside a pipe), and a run of every kind with bends, tees
  // and crosses (where it breaks between two components).
  struct Tilfelle {
    const char* navn;
    int antall;
    bool blandet;
  } tilfeller[] = {{"ror", 400, false}, {"blandet", 1000, true}};
  for (const Tilfelle& t : tilfeller) {
    SCOPED_TRACE(t.navn);
    EditorSlutt();
    db = root + t.navn + ".fluxa";
    if (t.blandet) {
      ASSERT_GT(ByggRunde(db, t.antall, true), 0);
      EditorStart({db});
      FormShow();
    } else {
      ValgtObjekt = RorRecord{};
      EditorStart({db});
      FormShow();
      ValgtObjekt.RorNr.set("R-1");
      ValgtObjekt.RorLengde = 20;
      LagKalk();
      for (int i = 2; i <= t.antall; ++i) {
        const int32_t pos = Ny(i % 37 == 0 ? c_Tror : c_Ror);
        ValgtObjekt.RorNr.set("R-" + std::to_string(i));
        ValgtObjekt.RorLengde = 10 + (i * 37) % 90;
        LagKalk();
        if (i % 37 == 0) {
          NyStikk(DirRight, c_Ror);
          ValgtObjekt.RorNr.set("G-" + std::to_string(i));
          ValgtObjekt.RorLengde = 15;
          LagKalk();
          GaaTil(pos);
        }
      }
    }
    const std::vector<int32_t> rekke = TegneRekkefolge();
    EditorSlutt();

    const std::string pdf = root + t.navn + ".pdf";
    const Kjoring k = KjorVerktoy(Kalk("--tegning '" + pdf + "' --plasser"));
    ASSERT_EQ(k.kode, 0) << k.ut;
    EXPECT_EQ(PdfFeilTekst(pdf), "");
    const PdfOrdliste ord = LesPdfOrd(pdf);
    const int sider = static_cast<int>(ord.sider.size());
    EXPECT_GT(sider, 2);
    // Every page after the first is joined to the one before it, and every
    // joint is marked on both its pages.
    std::vector<std::string> tekst(static_cast<size_t>(sider) + 1);
    for (const ::PdfOrd& o : ord.ord) tekst[static_cast<size_t>(o.side)] += o.tekst + " ";
    int ut = 0, inn = 0;
    for (int p = 1; p <= sider; ++p) {
      SCOPED_TRACE(p);
      const std::string& s = tekst[static_cast<size_t>(p)];
      for (size_t i = s.find("til side"); i != std::string::npos; i = s.find("til side", i + 1)) ++ut;
      for (size_t i = s.find("fra side"); i != std::string::npos; i = s.find("fra side", i + 1)) ++inn;
      if (p > 1) EXPECT_NE(s.find("fra side " + std::to_string(p - 1)), std::string::npos) << s;
      if (p < sider) EXPECT_NE(s.find("til side " + std::to_string(p + 1)), std::string::npos) << s;
    }
    EXPECT_EQ(ut, inn);
    // For a look at the pages: pdftoppm into this folder.
    if (const char* mappe = std::getenv("VARNHOLT_TEGNING_PNG"))
      KjorVerktoy("pdftoppm -png -r 60 -l 2 '" + pdf + "' '" + std::string(mappe) + "/tegning-" + t.navn + "'");
    if (!t.blandet) {
      std::string alt;
      for (const std::string& s : tekst) alt += s;
      for (int i = 1; i <= t.antall; ++i)  // the pipes' numbers (a tee shows none)
        if (i % 37 != 0) EXPECT_NE(alt.find("R-" + std::to_string(i) + " "), std::string::npos) << i;
    }

    // Every symbol inside its page's window; a pipe may run on to the next.
    EditorStart({db});
    FormShow();
    for (int32_t pos : rekke) {
      ASSERT_EQ(DataArk.DataPointer.Read(pos), 0);
      HentData();
      const TegneObjekt& o = ValgtObjekt.oObjekt;
      EXPECT_GE(std::min(o.x, o.x + o.lengde), 0) << pos;
      EXPECT_LE(std::max(o.x, o.x + o.lengde), 210 - 24) << pos;
      const int32_t p = o.y / side;
      EXPECT_LT(p, sider) << pos;
      EXPECT_GE(o.y - p * side, 0) << pos;
      EXPECT_LE(o.y - p * side, side - 12) << pos;
    }
  }
}

TEST_F(TegningPdfTest, BranchesCloseTogetherKeepTheirLabelsApart) {
  for (const char* m : {"Skriver_VenstreMarg", "Skriver_ToppMarg", "Skriver_HoyreMarg", "Skriver_BunnMarg"})
    SetRegInt(m, 12);
  const int32_t side = 297 - 24;
  // A tee or a cross every k-th component, each branch three pipes: with
  // k = 5 and 7 a cross is followed straight by a tee, no pipe between
  // their drops.
  const struct {
    int antall, k;
  } tilfeller[] = {{25, 5}, {60, 7}, {200, 5}};
  for (const auto& t : tilfeller) {
    SCOPED_TRACE(std::to_string(t.antall) + "/" + std::to_string(t.k));
    EditorSlutt();
    db = root + "tett" + std::to_string(t.antall) + ".fluxa";
    ValgtObjekt = RorRecord{};
    EditorStart({db});
    FormShow();
    ValgtObjekt.RorNr.set("R-1");
    ValgtObjekt.RorLengde = 20;
    LagKalk();
    for (int n = 1; n < t.antall;) {
      const bool gren = n % t.k == 0;
      const int16_t type = gren ? (n % (2 * t.k) == 0 ? c_Kryss : c_Tror) : n % 4 == 1 ? c_Ventil : c_Ror;
      const int32_t pos = Ny(type);
      ValgtObjekt.RorNr.set("R-" + std::to_string(++n));
      ValgtObjekt.RorLengde = 5 + (n * 37) % 60;
      LagKalk();
      if (!gren) continue;
      for (tDirection d : {DirRight, DirLeft}) {
        if (d == DirLeft && type != c_Kryss) continue;
        GaaTil(pos);
        NyStikk(d, c_Ror);
        for (int j = 0; j < 3; ++j) {
          if (j > 0) Ny(c_Ror);
          ValgtObjekt.RorNr.set("G-" + std::to_string(++n));
          ValgtObjekt.RorLengde = 12;
          LagKalk();
        }
      }
      GaaTil(pos);
    }
    const std::vector<int32_t> rekke = TegneRekkefolge();
    EditorSlutt();
    const std::string pdf = root + "tett" + std::to_string(t.antall) + ".pdf";
    const Kjoring k = KjorVerktoy(Kalk("--tegning '" + pdf + "' --plasser"));
    ASSERT_EQ(k.kode, 0) << k.ut;
    EXPECT_EQ(PdfFeilTekst(pdf), "");
    EditorStart({db});
    FormShow();
    for (int32_t pos : rekke) {
      ASSERT_EQ(DataArk.DataPointer.Read(pos), 0);
      HentData();
      const TegneObjekt& o = ValgtObjekt.oObjekt;
      EXPECT_GE(std::min(o.x, o.x + o.lengde), 0) << pos;
      EXPECT_LE(std::max(o.x, o.x + o.lengde), 210 - 24) << pos;
      EXPECT_LE(o.y % side, side - 12) << pos;
    }
  }
}

TEST_F(TegningPdfTest, GarbagePlacementsLeaveThePrintedPageMostlyWhite) {
  // Records full of garbage placements, pens and fonts, drawn as printed:
  // page 1 stays paper with a few marks on it, not blacked out.
  const int32_t verdier[] = {INT_MAX, INT_MIN, -1, 0, 123456789, 32767, -32768};
  for (int n = 0; n < 14; ++n) {
    if (n > 0) Ny(static_cast<int16_t>(n % 12));
    RorRecord& o = ValgtObjekt;
    std::memset(&o.oObjekt, 0xA5, sizeof o.oObjekt);
    o.oObjekt.x = verdier[n % 7] % 180;
    o.oObjekt.y = verdier[(n + 2) % 7] % 250;
    o.oObjekt.lengde = verdier[(n + 1) % 7];
    o.oObjekt.hoyde = verdier[(n + 3) % 7] % 250;
    o.oObjekt.Retning = verdier[(n + 4) % 7];
    o.oObjekt.Tykkelse = 32767;
    for (TegneObjekt* e : {&o.oNummer, &o.oDia, &o.oKote, &o.oTekst}) {
      std::memset(e, 0xFF, sizeof *e);
      e->Vis = 1;
      e->Font = n % 2 ? 32767 : static_cast<int16_t>(verdier[(n + 6) % 7]);
      e->x = verdier[(n + 1) % 7] % 150;
      e->y = verdier[(n + 3) % 7] % 200;
    }
    ASSERT_TRUE(LagreData());
  }
  EditorSlutt();
  const std::string pdf = root + "tull.pdf";
  const Kjoring k = KjorVerktoy(Kalk("--tegning '" + pdf + "'"));
  ASSERT_EQ(k.kode, 0) << k.ut;
  ASSERT_EQ(KjorVerktoy("pdftoppm -gray -r 30 -f 1 -l 1 '" + pdf + "' '" + root + "side'").kode, 0);
  std::string pgm;
  for (const auto& e : std::filesystem::directory_iterator(root))
    if (e.path().filename().string().rfind("side", 0) == 0 && e.path().extension() == ".pgm") pgm = e.path().string();
  ASSERT_FALSE(pgm.empty());
  // P5: "P5", width, height, 255, one blank, then a byte per pixel.
  std::istringstream inn(ReadFileBytes(pgm));
  std::string magi;
  int b = 0, h = 0, maks = 0;
  inn >> magi >> b >> h >> maks;
  inn.get();
  ASSERT_EQ(magi, "P5");
  ASSERT_GT(b * h, 40000);
  int64_t hvite = 0;
  for (int i = 0; i < b * h; ++i)
    if (static_cast<unsigned char>(inn.get()) > 200) ++hvite;
  EXPECT_GT(static_cast<double>(hvite) / (b * h), 0.9) << "the page is blacked out";
}
