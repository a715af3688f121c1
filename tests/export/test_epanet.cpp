// The EPANET export: the file a run gives, solved by EPANET 2.2 itself
// (epanet-js under node), must show the heads the program's walk found.
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "Varvindu/editor_fixture.h"
#include "app/fremdrift.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "export/EpanetEksport.h"
#include "refdata/tabeller.h"
#include "support/verktoy.h"

namespace {

struct Knute {
  double kote = 0, uttak = 0, trykk = 0;  // trykk: the program's, from the comment
};

struct Losning {
  std::map<std::string, double> trykk, hoyde, strom, tap;
};

class EpanetTest : public EditorTest {
 public:
  using EditorTest::Endre;
  using EditorTest::GaaTil;
  using EditorTest::Ny;
  using EditorTest::NyStikk;

  // The run of the check: 120 m of pipe, a tee whose branch is a 40 m pipe,
  // a 90° bend, an oblique-seat valve, a reducer 110 -> 90 and 80 m of pipe
  // that rises 6 m, with 12 l/s in at 60 m head on level 10.
  void LagRunde() {
    // The single loss coefficients from the fittings' table (tee 0.2 and
    // 0.4, bend 0.51, valve 2.5, reducer by its areas).
    SetRegBoolean(SetFittingXFluxentaKey, true);
    forste = DataArk.DataPointer.Pos;
    Endre([](RorRecord& o) {
      o.RorLengde = 120;
      o.Kote = 10;
      o.TrykkTilNaa = 60;
      o.VannMengd[1] = 12;
    });
    tee = Ny(c_Tror);
    Endre([](RorRecord& o) {
      o.VannMengd[2] = 4;
      o.RedDim = 90;
    });
    stikk = NyStikk(DirRight, c_Ror);
    Endre([](RorRecord& o) { o.RorLengde = 40; });
    GaaTil(tee);
    Ny(c_Bend);
    Endre([](RorRecord& o) { o.Vinkel = 90; });
    ventil = Ny(c_Ventil, 3);
    Ny(c_Reduksjon);
    Endre([](RorRecord& o) { o.RedDim = 90; });
    sist = Ny(c_Ror);
    Endre([](RorRecord& o) {
      o.RorLengde = 80;
      o.LofteHoyde = 6;
    });
    GaaTil(forste);
  }

  static std::string Les(const std::string& fil) {
    std::ifstream f(fil);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // The junctions of an exported file with the program's pressure heads.
  static std::map<std::string, Knute> Knuter(const std::string& inp) {
    std::map<std::string, Knute> k;
    std::istringstream in(inp);
    std::string linje, seksjon;
    while (std::getline(in, linje)) {
      if (!linje.empty() && linje[0] == '[') seksjon = linje;
      if (seksjon != "[JUNCTIONS]" || linje.empty() || linje[0] == '[' || linje[0] == ';') continue;
      std::istringstream l(linje);
      std::string id;
      Knute n;
      l >> id >> n.kote >> n.uttak;
      const size_t t = linje.find(";trykk ");
      EXPECT_NE(t, std::string::npos) << linje;
      n.trykk = std::stod(linje.substr(t + 7));
      k[id] = n;
    }
    return k;
  }

  // Solves `inp` with EPANET.
  static Losning Los(const std::string& inp) {
    const Kjoring k = KjorVerktoy("node " + std::string(VARNHOLT_TEST_DATA) + "/epanet_los.cjs '" + inp + "'");
    EXPECT_EQ(k.kode, 0) << "EPANET (node og epanet-js, se scripts/setup-debian.sh) løste ikke filen:\n" << k.ut;
    Losning l;
    std::istringstream in(k.ut);
    std::string slag, id;
    double a = 0, b = 0;
    while (in >> slag >> id >> a >> b) {
      if (slag == "node") {
        l.trykk[id] = a;
        l.hoyde[id] = b;
      } else if (slag == "link") {
        l.strom[id] = a;
        l.tap[id] = b;
      }
    }
    return l;
  }

  struct Sammenligning {
    double uttak = 0, verst = 0;
  };
  // Every junction's pressure as EPANET solved it against the program's;
  // the formulas differ only in friction: `andel` (1.5 %) of all the
  // friction there is. EPANET's metres of fluid are turned back into metres
  // of water column with the fluid's density `rho`.
  static Sammenligning Sammenlign(const std::string& tekst, const Losning& l, double friksjon, size_t kilder,
                                  double rho = 0, double andel = 0.015) {
    if (rho == 0) rho = Tetthet();
    Sammenligning s;
    const std::map<std::string, Knute> knuter = Knuter(tekst);
    EXPECT_EQ(knuter.size() + kilder, l.trykk.size());  // every junction and the reservoirs
    for (const auto& [id, k] : knuter) {
      if (!l.trykk.count(id)) {
        ADD_FAILURE() << id << " is not in EPANET's solution";
        continue;
      }
      const double epanet = l.trykk.at(id) * rho;
      const double avvik = std::fabs(epanet - k.trykk);
      s.verst = std::max(s.verst, avvik);
      EXPECT_LE(avvik, andel * friksjon + 0.002) << id << ": EPANET " << epanet << ", Varnholt " << k.trykk;
      std::printf("%s: kote %.2f, trykk Varnholt %.4f mvs, EPANET %.4f mvs\n", id.c_str(), k.kote, k.trykk,
                  epanet);
      s.uttak += k.uttak;
    }
    std::printf("friksjonstap %.4f m, største avvik EPANET - Varnholt %.4f m (%.2f %%)\n", friksjon, s.verst,
                100 * s.verst / friksjon);
    return s;
  }

  // The density of the run's fluid (that of its first component).
  static double Tetthet() {
    DataArk.PushPointer();
    DataArk.DataPointer.Read(DataArk.GetHome());
    LesData();
    const int32_t nr = ValgtObjekt.MedieNr;
    DataArk.PopPointer();
    HentData();
    return nr >= 0 && nr < MedieTabellStr ? Medier[nr].densitet : 1;
  }

  // The number after `foran` in `tekst` (the first one after `etter`).
  static double TallEtter(const std::string& tekst, const std::string& foran, const std::string& etter = "") {
    const size_t e = tekst.find(etter);
    const size_t p = e == std::string::npos ? e : tekst.find(foran, e);
    EXPECT_NE(p, std::string::npos) << foran << "\n" << tekst;
    return p == std::string::npos ? NAN : std::stod(tekst.substr(p + foran.size()));
  }

  int32_t forste = 0, tee = 0, stikk = 0, ventil = 0, sist = 0;
};

}  // namespace

TEST_F(EpanetTest, EpanetSolvesTheExportedRunToTheWalksHeads) {
  LagRunde();
  const std::string inp = root + "runde.inp";
  std::string feil;
  ASSERT_TRUE(SkrivEpanet(inp, feil)) << feil;
  EXPECT_EQ(DataArk.DataPointer.Pos, forste);  // the user is back where he was
  const std::string tekst = Les(inp);
  for (const char* del : {"Units\tLPS", "Headloss\tD-W", "Viscosity\t", "Specific Gravity\t", "[RESERVOIRS]",
                          "\tTCV\t2.5\t", "[END]"})
    EXPECT_NE(tekst.find(del), std::string::npos) << del << "\n" << tekst;
  // The tee: through loss reckoned on the inlet velocity (12 l/s) while 8
  // l/s go through, so 0.2 * (12/8)^2; the 90° branch 1.1.
  const std::string t = "L" + std::to_string(tee);
  EXPECT_NE(tekst.find(t + "\t"), std::string::npos);
  EXPECT_NE(tekst.find("\t0.45\tOpen", tekst.find(t + "\t")), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("\t1.1\tOpen", tekst.find(t + "S\t")), std::string::npos) << tekst;

  // The program's own figures, read from the walked run: the friction of
  // its pipes (to size the tolerance) and the pressure at the run's end.
  double friksjon = 0;
  for (int32_t p : {forste, stikk, sist}) {
    GaaTil(p);
    friksjon += FriksjonsTap;
  }
  GaaTil(sist);
  const double restSist = resttrykk;
  ASSERT_GT(friksjon, 1);

  const Losning l = Los(inp);
  const Sammenligning sm = Sammenlign(tekst, l, friksjon, 1);
  bool sluttFunnet = false;
  for (const auto& [id, k] : Knuter(tekst)) sluttFunnet |= std::fabs(k.trykk - restSist) < 1e-3 && k.uttak > 0;
  EXPECT_TRUE(sluttFunnet) << "the end of the run carries its flow and the walk's residual head";
  EXPECT_NEAR(sm.uttak, 12, 1e-6);
  EXPECT_NEAR(l.strom.at("L" + std::to_string(stikk)), 4, 1e-3);
  EXPECT_NEAR(l.strom.at("L" + std::to_string(ventil)), 8, 1e-3);
}

TEST_F(EpanetTest, APumpAPressureReducingValveAndAnOpenTankKeepTheWalksHeads) {
  // 60 m of pipe at 20 m head and 5 l/s, a pump lifting 30 m, 60 m of pipe,
  // a pressure-reducing valve set to 25 m, 40 m of pipe, an open tank with
  // 3 m of water, 30 m of pipe.
  const int32_t p1 = DataArk.DataPointer.Pos;
  Endre([](RorRecord& o) {
    o.RorLengde = 60;
    o.TrykkTilNaa = 20;
    o.VannMengd[1] = 5;
  });
  const int32_t pumpe = Ny(c_Pumpe);
  Endre([](RorRecord& o) { o.TrykkOkning = 30; });
  std::vector<int32_t> ror = {p1, Ny(c_Ror)};
  Endre([](RorRecord& o) { o.RorLengde = 60; });
  Ny(c_Ventil, 5);
  Endre([](RorRecord& o) { o.RedTrykk = 25; });
  ror.push_back(Ny(c_Ror));
  Endre([](RorRecord& o) { o.RorLengde = 40; });
  Ny(c_Tank, 0);
  Endre([](RorRecord& o) { o.MinTrykkHoyde = 3; });
  ror.push_back(Ny(c_Ror));
  Endre([](RorRecord& o) { o.RorLengde = 30; });
  GaaTil(p1);

  const std::string inp = root + "pumpe.inp";
  std::string feil;
  ASSERT_TRUE(SkrivEpanet(inp, feil)) << feil;
  const std::string tekst = Les(inp);
  const std::string kurve = "CL" + std::to_string(pumpe);
  EXPECT_NE(tekst.find("HEAD " + kurve), std::string::npos) << tekst;
  // The pump's rise and the valve's set head in metres of the fluid.
  const double rho = Tetthet();
  EXPECT_NEAR(TallEtter(tekst, "\n" + kurve + "\t5\t") * rho, 30, 1e-5);
  EXPECT_NEAR(TallEtter(tekst, "\tPRV\t") * rho, 25, 1e-5);
  double friksjon = 0;
  for (int32_t p : ror) {
    GaaTil(p);
    friksjon += FriksjonsTap;
  }
  const Losning l = Los(inp);
  // The inlet and the tank's water level are the two sources.
  const Sammenligning sm = Sammenlign(tekst, l, friksjon, 2);
  EXPECT_NEAR(sm.uttak, 10, 1e-6);  // into the tank, and out at the end
  EXPECT_NEAR(l.strom.at("L" + std::to_string(pumpe)), 5, 1e-3);
}

TEST_F(EpanetTest, APlainPipeLosesWhatTheProgramSaysWithinTheFrictionFormulas) {
  // 100 m of 110 mm SDR 11 at a series of flows: EPANET's Darcy-Weisbach
  // against the program's explicit friction formula.
  for (double q : {2.0, 10.0, 25.0}) {
    Endre([q](RorRecord& o) {
      o.RorLengde = 100;
      o.TrykkTilNaa = 80;
      o.VannMengd[1] = q;
    });
    const double tap = FriksjonsTap;
    const std::string inp = root + "ror.inp";
    std::string feil;
    ASSERT_TRUE(SkrivEpanet(inp, feil)) << feil;
    // EPANET's viscosity is relative to its water, 1.1e-5 ft2/s.
    const MedieRecord& medie = Medier[ValgtObjekt.MedieNr];
    EXPECT_NEAR(TallEtter(Les(inp), "\nViscosity\t") * 1.1e-5 * 0.3048 * 0.3048, medie.viskositet,
                1e-6 * medie.viskositet);
    const Losning l = Los(inp);
    const double epanet = l.tap.at("L" + std::to_string(DataArk.DataPointer.Pos));
    EXPECT_NEAR(epanet, tap, 0.015 * tap) << q << " l/s";
    std::printf("%.0f l/s: Varnholt %.4f m, EPANET %.4f m (%+.2f %%)\n", q, tap, epanet, 100 * (epanet - tap) / tap);
  }
}

TEST_F(EpanetTest, NoFileForAPathThatCannotBeWrittenOrARunThatCannotBeCalculated) {
  LagRunde();
  const std::string mappe = root + "mappe";
  std::filesystem::create_directory(mappe);
  for (const std::string& fil : {root + "finnes/ikke/runde.inp", mappe, db, std::string()}) {
    std::string feil;
    EXPECT_FALSE(SkrivEpanet(fil, feil)) << fil;
    EXPECT_FALSE(feil.empty()) << fil;
    EXPECT_FALSE(std::filesystem::exists(fil + ".tmp")) << fil;
  }
  EXPECT_FALSE(std::filesystem::exists(root + "finnes"));
  EXPECT_TRUE(std::filesystem::is_directory(mappe));

  // A run the program cannot calculate gives no file: no fluid (passed on
  // from the first component to all), or no flow at all.
  struct Tilfelle {
    std::function<void()> endre;
    std::string ord;
  };
  for (const Tilfelle& t : {Tilfelle{[this] { GaaTil(forste), Endre([](RorRecord& o) { o.MedieNr = -1; }); },
                                     "Medie ikke valgt"},
                            Tilfelle{[this] { GaaTil(forste), Endre([](RorRecord& o) { o.VannMengd[1] = 0; }); },
                                     "Vannmengde inn mangler"}}) {
    const RorRecord ventilFor = Lagret(ventil), forsteFor = Lagret(forste);
    t.endre();
    std::string feil;
    EXPECT_FALSE(SkrivEpanet(root + "ikke.inp", feil));
    EXPECT_NE(feil.find(t.ord), std::string::npos) << feil;
    EXPECT_FALSE(std::filesystem::exists(root + "ikke.inp"));
    GaaTil(ventil);
    ValgtObjekt = ventilFor;
    LagreData();
    GaaTil(forste);
    ValgtObjekt = forsteFor;
    LagreData();
  }

  // The command line: written, then refused with its exit code and word.
  EditorSlutt();
  const std::string kalk = ByggetVerktoy("varnholt-kalk");
  const Kjoring ok = KjorVerktoy("APPDATA='" + appdata + "' '" + kalk + "' --database '" + db + "' --epanet '" +
                                 root + "kl.inp'");
  EXPECT_EQ(ok.kode, 0) << ok.ut;
  EXPECT_NE(Les(root + "kl.inp").find("[PIPES]"), std::string::npos);
  const Kjoring nei = KjorVerktoy("APPDATA='" + appdata + "' '" + kalk + "' --database '" + db +
                                  "' --epanet '" + root + "finnes/ikke/x.inp'");
  EXPECT_EQ(nei.kode, 5);
  EXPECT_NE(nei.ut.find("Kan ikke skrive"), std::string::npos) << nei.ut;
  const Kjoring ingen = KjorVerktoy("APPDATA='" + appdata + "' '" + kalk + "' --database '" + root +
                                    "mangler.fluxa' --epanet '" + root + "y.inp'");
  EXPECT_EQ(ingen.kode, 2);
  EXPECT_FALSE(std::filesystem::exists(root + "y.inp"));
  opendatabase(db);  // for the fixture's own end
}

namespace {

// The fluids of the table, by their row in the shipped fluid file.
constexpr int32_t Sjovann = 0, Glykol = 15, Etanol = 17;

// One run of the agreement table, built from the first component of a fresh
// run; `bygg` returns the run's pipes, whose friction sizes the tolerance.
struct Rad {
  const char* navn;
  std::vector<int32_t> (*bygg)(EpanetTest&);
  size_t kilder;  // the inlet and every open tank
  double andel;   // share of the friction the two friction formulas may part by
};

std::ostream& operator<<(std::ostream& o, const Rad& r) { return o << r.navn; }

// A pipe of `lengde` m below the current component.
int32_t Ror(EpanetTest& t, double lengde) {
  const int32_t p = t.Ny(c_Ror);
  t.Endre([lengde](RorRecord& o) { o.RorLengde = lengde; });
  return p;
}

// The first component of the run: a pipe at level `kote` with `q` l/s in
// at `trykk` m head, of fluid `medie` (-1: as a new run has it).
int32_t Forste(EpanetTest& t, double lengde, double trykk, double q, int32_t medie = -1, double kote = 10) {
  t.Endre([=](RorRecord& o) {
    o.RorLengde = lengde;
    o.Kote = kote;
    o.TrykkTilNaa = trykk;
    o.VannMengd[1] = q;
    if (medie >= 0) o.MedieNr = medie;
  });
  return DataArk.DataPointer.Pos;
}

// 200 m of pipe on the shore at sea level, then 300 m laid under sea water
// at 30 m depth, then 50 m more (under water too: a new pipe takes over the
// stretch's fields).
std::vector<int32_t> Sjoledning(EpanetTest& t, int32_t medie) {
  std::vector<int32_t> r = {Forste(t, 200, 60, 6, medie, 0)};
  r.push_back(t.Ny(c_Ror));
  t.Endre([](RorRecord& o) {
    o.RorLengde = 300;
    o.UnderVann = 1;
    o.RespirentNr = Sjovann;
    o.Dybde = 30;
  });
  EXPECT_NE(TetthetsTap, 0);
  r.push_back(Ror(t, 50));
  return r;
}

const Rad Tabell[] = {
    {"ethanol through the tee, bend, valve, reducer and lifted pipe",
     [](EpanetTest& t) {
       t.LagRunde();
       t.Endre([](RorRecord& o) { o.MedieNr = Etanol; });
       return std::vector<int32_t>{t.forste, t.stikk, t.sist};
     },
     // EPANET's Reynolds number has no density factor: ethanol's friction
     // factor comes out some per cent apart.
     1, 0.08},
    {"a pump, then a cross with both branches walked",
     [](EpanetTest& t) {
       SetRegBoolean(SetFittingXFluxentaKey, true);  // the fittings' own coefficients
       std::vector<int32_t> r = {Forste(t, 80, 15, 10)};
       t.Ny(c_Pumpe);
       t.Endre([](RorRecord& o) { o.TrykkOkning = 20; });
       r.push_back(Ror(t, 30));
       const int32_t kryss = t.Ny(c_Kryss);
       t.Endre([](RorRecord& o) {
         o.VannMengd[2] = 3;
         o.VannMengd[3] = 2;
         o.RedDim = 90;
         o.KryssDim = 75;
       });
       r.push_back(t.NyStikk(DirRight, c_Ror));
       t.Endre([](RorRecord& o) { o.RorLengde = 40; });
       t.GaaTil(kryss);
       r.push_back(t.NyStikk(DirLeft, c_Ror));
       t.Endre([](RorRecord& o) { o.RorLengde = 25; });
       t.GaaTil(kryss);
       r.push_back(Ror(t, 60));
       return r;
     },
     1, 0.015},
    {"a pressure-reducing valve first, another straight after it, a name EPANET reads as a section",
     [](EpanetTest& t) {
       SetRorStrekkNavn("[JUNCTIONS] Høydebasseng");
       Forste(t, 0, 70, 5);
       ValgtObjekt.RorDelType = c_Ventil;
       ComboTypeChange();
       t.Endre([](RorRecord& o) {
         o.UnderType = 5;
         o.RedTrykk = 50;
       });
       t.Ny(c_Ventil, 5);
       t.Endre([](RorRecord& o) { o.RedTrykk = 35; });
       return std::vector<int32_t>{Ror(t, 120)};
     },
     1, 0.015},
    {"a material whose roughness is 0",
     [](EpanetTest& t) {
       Materiale[ValgtObjekt.MaterialNr].Ruhet = 0;
       return std::vector<int32_t>{Forste(t, 150, 30, 7)};
     },
     1, 0.015},
    {"a stretch in sea water", [](EpanetTest& t) { return Sjoledning(t, -1); }, 1, 0.015},
    {"glycol, heavier than the sea around it", [](EpanetTest& t) { return Sjoledning(t, Glykol); }, 1, 0.03},
};

class EpanetTabell : public EpanetTest, public ::testing::WithParamInterface<Rad> {};

}  // namespace

TEST_P(EpanetTabell, EpanetOpensTheFileAndFindsTheProgramsHeadAtEveryJunction) {
  const Rad& rad = GetParam();
  const std::vector<int32_t> ror = rad.bygg(*this);
  GaaTil(DataArk.GetHome());
  const std::string inp = root + "tabell.inp";
  std::string feil;
  ASSERT_TRUE(SkrivEpanet(inp, feil)) << feil;
  const std::string tekst = Les(inp);
  double friksjon = 0;
  for (int32_t p : ror) {
    GaaTil(p);
    friksjon += FriksjonsTap;
  }
  std::printf("%s\n", tekst.c_str());
  const Losning l = Los(inp);
  ASSERT_FALSE(l.trykk.empty()) << tekst;
  Sammenlign(tekst, l, friksjon, rad.kilder, 0, rad.andel);
}

INSTANTIATE_TEST_SUITE_P(Runder, EpanetTabell, ::testing::ValuesIn(Tabell));

TEST_F(EpanetTest, ALiftedFittingCostsTheWalkTheHeadItCostsEpanet) {
  // 50 m of pipe, a bend that rises 4 m, 50 m of pipe. The export keeps the
  // levels the walk gives; the walk pays the bend's lift in head as EPANET
  // does, so every junction after the bend agrees, 4 m lower.
  Forste(*this, 50, 40, 8);
  std::vector<int32_t> ror = {DataArk.DataPointer.Pos};
  Ny(c_Bend);
  Endre([](RorRecord& o) {
    o.Vinkel = 90;
    o.LofteHoyde = 4;
  });
  ror.push_back(Ror(*this, 50));
  GaaTil(ror[0]);
  const std::string inp = root + "loft.inp";
  std::string feil;
  ASSERT_TRUE(SkrivEpanet(inp, feil)) << feil;
  const std::string tekst = Les(inp);
  const Losning l = Los(inp);
  const double rho = Tetthet();
  GaaTil(ror[0]);
  const double foerBend = resttrykk;
  int hevet = 0;
  for (const auto& [id, k] : Knuter(tekst)) {
    EXPECT_NEAR(l.trykk.at(id) * rho, k.trykk, 0.02) << id << " kote " << k.kote;
    if (k.kote < 12) continue;
    ++hevet;
    EXPECT_LT(k.trykk, foerBend - 4 * rho) << id;  // the 4 m are paid
  }
  EXPECT_EQ(hevet, 2);  // the bend's outlet and the last pipe's
}

// A run whose walk stops at damage in the file is not exported as if it
// ended there: no file, the component named, the damaged-file code.
TEST_F(EpanetTest, ARunDamagedInTheMiddleGivesNoFile) {
  LagRunde();
  GaaTil(ventil);
  ASSERT_EQ(DataArk.DataPointer.Read(ventil), 0);
  DataArk.DataPointer.data = 1'000'000'000;  // the component's data block is gone
  ASSERT_EQ(DataArk.DataPointer.Save(), 0);
  GaaTil(forste);
  std::string feil;
  EXPECT_FALSE(SkrivEpanet(root + "skadet.inp", feil));
  EXPECT_NE(feil.find("posisjon " + std::to_string(ventil)), std::string::npos) << feil;
  EXPECT_FALSE(std::filesystem::exists(root + "skadet.inp"));

  EditorSlutt();
  const Kjoring k = KjorVerktoy("APPDATA='" + appdata + "' '" + ByggetVerktoy("varnholt-kalk") + "' --database '" +
                                db + "' --epanet '" + root + "kl.inp'");
  EXPECT_EQ(k.kode, 3) << k.ut;
  EXPECT_NE(k.ut.find("posisjon " + std::to_string(ventil)), std::string::npos) << k.ut;
  EXPECT_FALSE(std::filesystem::exists(root + "kl.inp"));
  opendatabase(db);  // for the fixture's own end
}

// The export replaces the user's file as every other writer does: its mode
// and its other names stay. A "Kalkuler alt" the user stopped gives no file.
TEST_F(EpanetTest, TheFileKeepsItsModeAndLinksAndAStoppedWalkWritesNothing) {
  LagRunde();
  const std::string fil = root + "runde.inp", lenke = root + "lenke.inp";
  WriteFileBytes(fil, "gammel");
  ::chmod(fil.c_str(), 0640);
  std::filesystem::create_hard_link(fil, lenke);
  std::string feil;
  ASSERT_TRUE(SkrivEpanet(fil, feil)) << feil;
  EXPECT_NE(Les(lenke).find("[PIPES]"), std::string::npos);
  EXPECT_EQ(std::filesystem::status(fil).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0640));

  struct Stopper : FremdriftVisning {
    void Start(const std::string&, int64_t) override {}
    bool Vis(int64_t gjort) override { return gjort < 2; }
    void Slutt() override {}
  } stopper;
  SetFremdriftVisning(&stopper);
  WriteFileBytes(fil, "gammel");
  EXPECT_FALSE(SkrivEpanet(fil, feil));
  SetFremdriftVisning(nullptr);
  EXPECT_NE(feil.find("avbrutt"), std::string::npos) << feil;
  EXPECT_EQ(Les(fil), "gammel");
  SetFremdriftVisning(&stopper);
  EXPECT_FALSE(SkrivEpanet(root + "ny.inp", feil));
  SetFremdriftVisning(nullptr);
  EXPECT_FALSE(std::filesystem::exists(root + "ny.inp"));
}
