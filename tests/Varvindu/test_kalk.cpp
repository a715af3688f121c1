// The calculation driver: LagKalk, "Kalkuler alt" with inherited values,
// the automatic values, the run totals and the command-line run.
#include <cmath>
#include <sstream>

#include "Rorvar/Rorvar_dimensjon.h"
#include "Rorvar/Rorvar_felt.h"
#include "editor_fixture.h"
#include "refdata/tabeller.h"

namespace {

// Holds the results of one component, read while standing on it. It keeps three residual
// pressures: on the main line after it, into its right branch and into its left branch. It also
// keeps flow slots 2 to 4, the level after the component (its Kote plus LofteHoyde) and its
// dimension fields, so that a neighbour's stored inputs can be compared with them.
struct Resultat {
  double rest, restStikk, restKryss, vm2, vm3, vm4, kote;
  double diameter, redDim, kryssDim;
  int16_t nd, redNd, kryssNd, valg;
};

// Adds only Regn to the editor fixture; every test builds its run through the editor commands and
// then reads stored records with Lagret.
class KalkTest : public EditorTest {
 protected:
  // The calculated results of the component at `pos` (stands on it).
  Resultat Regn(int32_t pos) {
    // The move comes first because the residual globals and ValgtObjekt describe the current
    // component. Callers must allow for the cursor being left on pos.
    GaaTil(pos);
    // The fields are copied into the returned aggregate, so a later move does not change a
    // Resultat already taken.
    const RorRecord& o = ValgtObjekt;
    return {resttrykk, RestTrykkStikk, RestTrykkKryss, o.VannMengd[2], o.VannMengd[3], o.VannMengd[4],
            o.Kote + o.LofteHoyde, o.Diameter, o.RedDim, o.KryssDim, o.NominellDia, o.RedNominell,
            o.KryssNominell, o.DiameterValg};
  }
};

}  // namespace

// A record whose Kalkuler and KalkulerNr are both 0 is given 1 and 7 when HentData loads it, and
// those values are written back to storage.
TEST_F(KalkTest, ARecordNeverCalculatedGetsItsDefaultsOnce) {
  RorRecord r = ValgtObjekt;
  r.Kalkuler = 0;
  r.KalkulerNr = 0;
  // The raw record is written straight to the current position, outside Endre, so that HentData
  // meets the zeroed fields as a file would hold them; 0 means the write succeeded.
  ASSERT_EQ(DataArk.WriteData(&r, sizeof r), 0);
  HentData();
  // Lagret reads the stored record, so this checks the file and not only ValgtObjekt.
  const RorRecord s = Lagret(DataArk.DataPointer.Pos);
  EXPECT_EQ(s.Kalkuler, 1);
  EXPECT_EQ(s.KalkulerNr, 7);
  // Calculation switched off: the hint, and still stored.
  Endre([](RorRecord& o) { o.Diameter = 0; });
  // A Diameter of 0 raises this hint, yet the next check shows the 0 is still stored.
  EXPECT_EQ(AdvarselListe.back(), "HINT:  Kalkulering er AV, se instillinger for objekt");
  EXPECT_EQ(Lagret(DataArk.DataPointer.Pos).Diameter, 0);
}

// The kn_Vektbelastning bit drives UnderVann both ways, and the bit itself is kept in the stored
// KalkulerNr.
TEST_F(KalkTest, CalculationBitsAndFlags) {
  SettKalkulerBit(kn_Vektbelastning, true);
  EXPECT_TRUE(ValgtObjekt.UnderVann);
  EXPECT_EQ(Lagret(DataArk.DataPointer.Pos).KalkulerNr & kn_Vektbelastning, kn_Vektbelastning);
  SettKalkulerBit(kn_Vektbelastning, false);
  EXPECT_FALSE(ValgtObjekt.UnderVann);
  SettAvbrudd(true);
  EXPECT_EQ(Lagret(DataArk.DataPointer.Pos).Avbrudd, 1);
}

// The walk carries each pipe's residual pressure, its VannMengd[4] and its outlet level into the
// next pipe's TrykkTilNaa, VannMengd[1] and Kote. The levels are 10 + 4 = 14 for p2, then 14 +
// (-2) = 12 for p3.
TEST_F(KalkTest, ThreePipesPassOnPressureFlowAndElevation) {
  const int32_t p1 = DataArk.DataPointer.Pos;
  Endre([](RorRecord& o) {
    o.RorLengde = 200;
    o.LofteHoyde = 4;
    o.Kote = 10;
    o.VannMengd[1] = 12;
  });
  const int32_t p2 = Ny(c_Ror);
  Endre([](RorRecord& o) {
    // These inputs differ from anything the walk produces here, so the equalities below can only
    // hold if the walk wrote them.
    o.TrykkTilNaa = 1;
    o.VannMengd[1] = 1;
    o.LofteHoyde = -2;
  });
  const int32_t p3 = Ny(c_Ror);
  Endre([](RorRecord& o) { o.TrykkTilNaa = 1; });

  GaaTil(p3);
  // The walk is started from the last pipe, yet p1 and p2 are still calculated; it returns to the
  // starting component and leaves the position stack empty.
  KalkulerKnappClick();
  EXPECT_EQ(DataArk.DataPointer.Pos, p3);  // back where it started
  EXPECT_EQ(DataArk.PStackPointer, 0);
  const Resultat r1 = Regn(p1), r2 = Regn(p2);
  const RorRecord s2 = Lagret(p2), s3 = Lagret(p3);
  EXPECT_DOUBLE_EQ(s2.TrykkTilNaa, r1.rest);
  EXPECT_DOUBLE_EQ(s2.VannMengd[1], r1.vm4);
  EXPECT_DOUBLE_EQ(s2.Kote, 14);
  EXPECT_DOUBLE_EQ(s3.TrykkTilNaa, r2.rest);
  EXPECT_DOUBLE_EQ(s3.Kote, 12);
  EXPECT_LT(r2.rest, r1.rest);  // friction loses head along the run
}

// The cross passes its RedDim 90 into the right branch and its KryssDim 63 into the left one,
// together with RestTrykkStikk/vm2 and RestTrykkKryss/vm3. The reducer passes on RedDim 75 but not
// DiameterValg, and the pipe after the pump keeps its own 200. The valve with Avbrudd still
// receives pressure, but nothing after it is written.
TEST_F(KalkTest, MixedRunInheritsThroughBranchesReducerAndPumpAndStopsAtAvbrudd) {
  const int32_t a = DataArk.DataPointer.Pos;
  const int32_t k = Ny(c_Kryss);
  Endre([](RorRecord& o) {
    o.RedDim = 90;
    o.KryssDim = 63;
    o.VannMengd[2] = 2;
    o.VannMengd[3] = 1;
  });
  const int32_t b1 = NyStikk(DirRight, c_Ror);
  // Set so that the inherited 90 visibly replaces a value entered by hand.
  Endre([](RorRecord& o) { o.Diameter = 160; });
  const int32_t b1n = Ny(c_Bend);
  GaaTil(k);
  const int32_t b2 = NyStikk(DirLeft, c_Ror);
  Endre([](RorRecord& o) {
    o.UnderVann = 1;
    o.Kote = -3;
  });
  GaaTil(k);
  const int32_t red = Ny(c_Reduksjon);
  Endre([](RorRecord& o) {
    o.RedDim = 75;
    o.DiameterValg = 30;
  });
  const int32_t etterRed = Ny(c_Ror);
  const int32_t pumpe = Ny(c_Pumpe);
  Endre([](RorRecord& o) { o.TrykkOkning = 20; });
  const int32_t etterPumpe = Ny(c_Ror);
  Endre([](RorRecord& o) { o.Diameter = 200; });
  const int32_t ventil = Ny(c_Ventil);
  Endre([](RorRecord& o) { o.Avbrudd = 1; });
  const int32_t sist = Ny(c_Ror);
  Endre([](RorRecord& o) {
    // Avbrudd is cleared here so that the only break is the valve's; 999 is left in place for as
    // long as the walk stops at the valve.
    o.Avbrudd = 0;
    o.TrykkTilNaa = 999;
  });

  GaaTil(a);
  KalkulerKnappClick();

  // Only the left branch pipe was given UnderVann and a Kote of -3, which the walk overwrites with
  // the cross's level.
  const Resultat rk = Regn(k);
  const RorRecord sb1 = Lagret(b1), sb2 = Lagret(b2);
  EXPECT_DOUBLE_EQ(sb1.TrykkTilNaa, rk.restStikk);
  EXPECT_DOUBLE_EQ(sb1.VannMengd[1], rk.vm2);
  EXPECT_DOUBLE_EQ(sb1.Diameter, 90);
  EXPECT_DOUBLE_EQ(sb1.Kote, rk.kote);
  EXPECT_DOUBLE_EQ(Lagret(b1n).TrykkTilNaa, Regn(b1).rest);
  EXPECT_DOUBLE_EQ(sb2.TrykkTilNaa, rk.restKryss);
  EXPECT_DOUBLE_EQ(sb2.VannMengd[1], rk.vm3);
  EXPECT_DOUBLE_EQ(sb2.Diameter, 63);
  EXPECT_DOUBLE_EQ(sb2.Kote, rk.kote);  // set even under water

  const Resultat rr = Regn(red);
  const RorRecord se = Lagret(etterRed);
  EXPECT_DOUBLE_EQ(se.Diameter, 75);
  EXPECT_DOUBLE_EQ(se.TrykkTilNaa, rr.rest);
  // Checked as "not 30", so the test fixes nothing about which value the pipe gets instead.
  EXPECT_NE(se.DiameterValg, 30);  // a reducer does not pass its choice on

  const Resultat rp = Regn(pumpe);
  const RorRecord sp = Lagret(etterPumpe);
  EXPECT_DOUBLE_EQ(sp.Diameter, 200);  // keeps its own dimension after a pump
  EXPECT_DOUBLE_EQ(sp.TrykkTilNaa, rp.rest);

  EXPECT_DOUBLE_EQ(Lagret(ventil).TrykkTilNaa, Regn(etterPumpe).rest);
  EXPECT_DOUBLE_EQ(Lagret(sist).TrykkTilNaa, 999);  // after the break: untouched
}

// Because the tee's branch begins with Avbrudd, the whole walk ends there. Neither the branch
// (555) nor the main line after the tee (777) is written, and the position stack is still emptied.
TEST_F(KalkTest, ABranchStartingWithAvbruddEndsTheWalkThere) {
  const int32_t t = Ny(c_Tror);
  const int32_t s = NyStikk(DirRight, c_Ror);
  Endre([](RorRecord& o) {
    o.Avbrudd = 1;
    o.TrykkTilNaa = 555;
  });
  GaaTil(t);
  const int32_t n = Ny(c_Ror);
  Endre([](RorRecord& o) { o.TrykkTilNaa = 777; });
  // Moving home makes the walk start at the run's first component.
  HomeKnappClick();
  KalkulerKnappClick();
  EXPECT_DOUBLE_EQ(Lagret(s).TrykkTilNaa, 555);
  EXPECT_DOUBLE_EQ(Lagret(n).TrykkTilNaa, 777);
  EXPECT_EQ(DataArk.PStackPointer, 0);
}

// With the time and Z settings on, SjekkReg fills in Tid and ByggeLengde for each component type.
TEST_F(KalkTest, AutomaticValuesFollowTheSettings) {
  SetRegBoolean("SetTimeFluxenta", true);
  SetRegBoolean("SetZFluxenta", true);
  Endre([](RorRecord& o) {
    o.RorLengde = 12;
    o.ByggeLengde = 6000;
  });
  // Asserts the pipe count that the weld-time expectation below is built on.
  ASSERT_DOUBLE_EQ(AntallRor, 2);
  // The sum is rounded to a whole number and then divided by 60; if the sum were 95.4, sveis would
  // be 95/60 ≈ 1.583.
  const double sveis = std::nearbyint(Varmetid / 60 + kjoletid3 + 30) / 60;
  SjekkReg();
  EXPECT_DOUBLE_EQ(ValgtObjekt.Tid, sveis);

  struct Tilfelle {
    int16_t type, undertype;
    double bygge, tid, z;
  };
  // Each row gives a type, a subtype, the ByggeLengde entered, the expected Tid as a multiple of
  // sveis and the expected ByggeLengde. For the two Muffe rows, an entered 25 is kept while 0
  // becomes 10.
  for (const Tilfelle& c : {Tilfelle{c_Kryss, 0, 0, 4 * sveis, 220}, Tilfelle{c_Muffe, 0, 0, sveis, 10},
                            Tilfelle{c_Muffe, 0, 25, sveis, 25}, Tilfelle{c_Bend, 0, 0, 2 * sveis, 110},
                            Tilfelle{c_Tank, 0, 0, sveis, 1000}}) {
    Ny(c.type, c.undertype);
    Endre([&](RorRecord& o) {
      o.ByggeLengde = c.bygge;
      o.Diameter = 110;
    });
    // Recomputed for each case after Diameter is set to 110, so the expectation still holds if the
    // globals it reads differ from those at the first pipe.
    const double s = std::nearbyint(Varmetid / 60 + kjoletid3 + 30) / 60;
    SjekkReg();
    // Converts the row's multiple of sveis to this case's s; for the cross, 4·sveis/sveis·s = 4s.
    EXPECT_DOUBLE_EQ(ValgtObjekt.Tid, c.tid / sveis * s) << c.type;
    EXPECT_DOUBLE_EQ(ValgtObjekt.ByggeLengde, c.z) << c.type;
  }
  Ny(c_Ventil);
  Endre([](RorRecord& o) { o.NominellDia = 100; });
  SjekkReg();
  // For a valve, Tid follows the nominal diameter: 100 / 5 = 20.
  EXPECT_DOUBLE_EQ(ValgtObjekt.Tid, ValgtObjekt.NominellDia / 5.0);

  SetRegBoolean("SetTextFluxenta", true);
  SjekkReg();
  EXPECT_FALSE(ValgtObjekt.Vare.Tekst.empty());
  // The generated text is never empty and stays within 79 characters.
  EXPECT_LE(ValgtObjekt.Vare.Tekst.size(), 79u);
}

// A branch pipe made from the 110 mm main line takes the tee's 63 mm branch
// diameter from the walk: the weight it stores is that of 63 mm, after one
// walk, and the run's total weight is final at once.
TEST_F(KalkTest, OneWalkStoresTheWeightOfTheInheritedDiameter) {
  // With weight on, each pipe's stored Vekt equals TotalRorvekt read while standing on it.
  SetRegBoolean("SetWeightFluxenta", true);
  Endre([](RorRecord& o) {
    o.Diameter = 110;
    o.RorLengde = 60;
  });
  const int32_t t = Ny(c_Tror);
  Endre([](RorRecord& o) {
    o.RedDim = 63;
    o.RedNominell = 50;
    o.VannMengd[2] = 2;
  });
  const int32_t s = NyStikk(DirRight, c_Ror);
  Endre([](RorRecord& o) { o.RorLengde = 40; });
  // Before the walk, the branch pipe still carries the main line's 110.
  ASSERT_DOUBLE_EQ(ValgtObjekt.Diameter, 110);
  GaaTil(t);
  const int32_t e = Ny(c_Ror);
  Endre([](RorRecord& o) { o.RorLengde = 30; });

  KalkulerKnappClick();
  // The run total after one walk, compared below with the total after a second walk.
  const double vekt = rorfilsum().vekt;
  const RorRecord b = Lagret(s);
  EXPECT_DOUBLE_EQ(b.Diameter, 63);
  GaaTil(s);
  EXPECT_DOUBLE_EQ(b.Vekt, TotalRorvekt);  // its own 40 m of 63 mm
  GaaTil(e);
  EXPECT_DOUBLE_EQ(Lagret(e).Vekt, TotalRorvekt);
  KalkulerKnappClick();
  // A second walk changes neither the total nor the branch pipe's weight, so the first walk
  // already stored the final values.
  EXPECT_DOUBLE_EQ(rorfilsum().vekt, vekt);
  EXPECT_DOUBLE_EQ(Lagret(s).Vekt, b.Vekt);
}

// The lift of any component is paid in head where the run's level rises
// by it: a bend that rises 4 m leaves 4 m less head after it, on the main
// line as on a tee's branch. A component made after a rising pipe starts
// level.
TEST_F(KalkTest, TheLiftOfAnyComponentCostsTheHeadItRaisesTheLevel) {
  // The pipe's own lift of 6 and inlet factor of 0.5 are set so that the bend made next can be
  // seen not to take the lift over.
  Endre([](RorRecord& o) {
    o.RorLengde = 50;
    o.Kote = 10;
    o.TrykkTilNaa = 40;
    o.VannMengd[1] = 8;
    o.LofteHoyde = 6;
    o.InnLopsFaktor = 0.5;
  });
  const int32_t a = DataArk.DataPointer.Pos;
  const int32_t b = Ny(c_Bend);
  EXPECT_DOUBLE_EQ(ValgtObjekt.LofteHoyde, 0);
  Endre([](RorRecord& o) {
    o.Vinkel = 90;
    o.LofteHoyde = 4;
  });
  const int32_t t = Ny(c_Tror);
  Endre([](RorRecord& o) {
    o.LofteHoyde = 2;
    o.VannMengd[2] = 3;
    o.RedDim = 90;
  });
  const int32_t s = NyStikk(DirRight, c_Ror);
  GaaTil(t);
  const int32_t p = Ny(c_Pumpe);
  Endre([](RorRecord& o) {
    o.TrykkOkning = 20;
    o.LofteHoyde = 3;
  });
  const int32_t e = Ny(c_Ror);
  KalkulerKnappClick();

  struct Tilfelle {
    int32_t pos, neste;
    double loft;
  };
  // Read once from the current component's medium; the cases assume b, t and p share it.
  const double rho = Medier[ValgtObjekt.MedieNr].densitet;
  // Each row holds a component, the record after it and its lift, giving the case's residual
  // pressure, its TotalTap and the next record's stored Kote and TrykkTilNaa. The checks take
  // TotalTap as friction plus lift·rho, so the bend's 4 m costs 4·rho of head.
  for (const Tilfelle& c : {Tilfelle{b, t, 4}, Tilfelle{t, s, 2}, Tilfelle{p, e, 3}}) {
    GaaTil(c.pos);
    const RorRecord o = ValgtObjekt;
    // RestTrykkStikk is used for the tee→branch case and resttrykk otherwise, and both are read
    // right after the move, while they still belong to c.pos.
    const double tap = TotalTap, rest = c.neste == s ? RestTrykkStikk : resttrykk;
    const double kote = o.Kote + o.LofteHoyde;
    const RorRecord n = Lagret(c.neste);
    EXPECT_DOUBLE_EQ(n.Kote, kote) << o.RorDelType;
    EXPECT_DOUBLE_EQ(n.TrykkTilNaa, rest) << o.RorDelType;
    // A pump's residual is its inlet pressure plus TrykkOkning minus lift·rho; a branch pays
    // TapiStikk in place of friction.
    if (o.RorDelType == c_Pumpe) {
      EXPECT_NEAR(rest, o.TrykkTilNaa + o.TrykkOkning - c.loft * rho, 1e-9);
    } else if (c.neste == s) {
      EXPECT_NEAR(rest, o.TrykkTilNaa - TapiStikk - c.loft * rho, 1e-9);
    } else {
      EXPECT_NEAR(tap, FriksjonsTap + c.loft * rho, 1e-9);
      EXPECT_NEAR(rest, o.TrykkTilNaa - tap, 1e-9);
    }
  }
  // A pipe's inlet factor, copied into the bend, is no loss of the bend.
  GaaTil(a);
  EXPECT_GT(innlopstap, 0);
  GaaTil(b);
  EXPECT_EQ(innlopstap, 0);
}

// The total price is 2·100 for the pipe (priced per length) plus 50 + 10 + 5 = 265. The labour is
// 2.25 h · 350.5 = 788.625, so the total comes to 1053.625.
TEST_F(KalkTest, RunTotalsSumPartsLengthsAndLabour) {
  // The hourly rate is given with a decimal comma and must be read as 350.5.
  SetRegStr("Arbeid_Timepris", "350,5");
  const int32_t a = DataArk.DataPointer.Pos;
  Endre([](RorRecord& o) {
    o.RorLengde = 100;
    o.Vare.Pris = 2;
    o.Tid = 1.5;
    o.Vekt = 40;
  });
  const int32_t t = Ny(c_Tror);
  Endre([](RorRecord& o) {
    o.Vare.Pris = 50;
    o.ByggeLengde = 500;
    o.Tid = 0.5;
  });
  NyStikk(DirRight, c_Bend);
  Endre([](RorRecord& o) {
    o.ByggeLengde = 250;
    o.Vare.Pris = 10;
    o.Tid = 0;
  });
  GaaTil(t);
  Ny(c_Pumpe);
  Endre([](RorRecord& o) {
    o.Effektforbruk = 750;
    o.ByggeLengde = 0;
    o.Vare.Pris = 5;
    o.Tid = 0.25;
  });
  GaaTil(a);
  const double volum = Volum;
  // The totals walk covers the branch too (4 components) and leaves the cursor on a.
  const RorSum s = rorfilsum();
  EXPECT_EQ(s.antall, 4);
  EXPECT_DOUBLE_EQ(s.pris, 200 + 50 + 10 + 5);
  EXPECT_DOUBLE_EQ(s.lengde, 100 + 0.5 + 0.5 + 0);
  EXPECT_DOUBLE_EQ(s.volum, volum * s.lengde);
  EXPECT_DOUBLE_EQ(s.timer, 1.5 + 0.5 + 0.25);
  EXPECT_DOUBLE_EQ(s.effekt, 750);
  EXPECT_DOUBLE_EQ(s.arbeid, s.timer * 350.5);
  EXPECT_DOUBLE_EQ(s.total, s.arbeid + s.pris);
  EXPECT_EQ(DataArk.DataPointer.Pos, a);
  // Nine lines; values are right-aligned in 10 characters with two decimals.
  const auto linjer = SumLinjer(s);
  ASSERT_EQ(linjer.size(), 9u);
  EXPECT_EQ(linjer[3].tekst, "Antall objekt");
  EXPECT_EQ(linjer[3].verdi, "      4.00");
  EXPECT_EQ(linjer[4].verdi, "    101.00");
}

// Builds a tee with one branch, adds a second run named Annen, then closes the editor before each
// command-line run. Output is one line per component in walk order (a, t, its branch s, e) and
// then a sum line.
TEST_F(KalkTest, CommandLineRunPrintsTheWalkAndTheTotals) {
  const int32_t a = DataArk.DataPointer.Pos;
  const int32_t t = Ny(c_Tror);
  const int32_t s = NyStikk(DirRight, c_Ror);
  GaaTil(t);
  const int32_t e = Ny(c_Ror);
  plat.inputs = {"Annen"};
  Nyttrrstrekk1Click();
  EditorSlutt();

  std::ostringstream ut;
  std::string feil;
  ASSERT_EQ(KjorKalkulatorRunde(db, "Rør 1", ut, feil), 0) << feil;
  std::istringstream linjer(ut.str());
  std::vector<std::string> l;
  for (std::string x; std::getline(linjer, x);) l.push_back(x);
  ASSERT_EQ(l.size(), 5u) << ut.str();
  const int32_t orden[] = {a, t, s, e};
  for (int i = 0; i < 4; ++i) {
    // rfind(…, 0) == 0 tests for a prefix; the trailing space keeps pos=1 from also matching
    // pos=12.
    EXPECT_EQ(l[i].rfind("pos=" + std::to_string(orden[i]) + " ", 0), 0u) << l[i];
    for (const char* f : {" RorDelType=", " TrykkTilNaa=", " resttrykk=", " VannMengd[1]="})
      EXPECT_NE(l[i].find(f), std::string::npos) << f;
  }
  EXPECT_EQ(l[4].rfind("sum antall=4 ", 0), 0u) << l[4];

  // What it printed is what it stored, as the editor stores it.
  ASSERT_TRUE(opendatabase(db));
  // The database is reopened only to read what the command-line run stored.
  const RorRecord se = Lagret(e);
  std::ostringstream trykk;
  // TallTekst formats the number as the output does; the surrounding spaces require a whole-field
  // match.
  trykk << " TrykkTilNaa=" << TallTekst(se.TrykkTilNaa) << " ";
  EXPECT_NE(l[3].find(trykk.str()), std::string::npos) << l[3];
  EditorSlutt();

  // The run the editor would open: the last one, a single component.
  std::ostringstream ut2;
  // An empty run name takes the last run, Annen, which holds a single component.
  ASSERT_EQ(KjorKalkulatorRunde(db, "", ut2, feil), 0);
  EXPECT_NE(ut2.str().find("sum antall=1 "), std::string::npos);

  std::ostringstream tom;
  // A missing database fails with this message and does not create the file.
  EXPECT_NE(KjorKalkulatorRunde(root + "mangler.fluxa", "", tom, feil), 0);
  EXPECT_EQ(feil, "Finner ikke databasen " + root + "mangler.fluxa");
  EXPECT_FALSE(FileExists(root + "mangler.fluxa"));
  EXPECT_NE(KjorKalkulatorRunde(db, "Finnes ikke", tom, feil), 0);
  EXPECT_NE(feil.find("Finner ikke rørstrekket"), std::string::npos);
  const std::string fremmed = root + "bilde.fluxa";
  // A file of 1000 0x7f bytes is refused and left byte-for-byte unchanged.
  WriteFileBytes(fremmed, std::string(1000, '\x7f'));
  EXPECT_NE(KjorKalkulatorRunde(fremmed, "", tom, feil), 0);
  EXPECT_EQ(ReadFileBytes(fremmed), std::string(1000, '\x7f'));
  // None of the three failed runs wrote any output.
  EXPECT_TRUE(tom.str().empty());
}

// The defaults a component gets when it is shown are written by the core,
// so a walk without a window stores what the editor stores.
TEST_F(KalkTest, ArrivalDefaultsWithoutAWindow) {
  // Runs with no view, so the defaults checked below are written by the core itself.
  ASSERT_EQ(Visning, nullptr);
  // The zeros on the pipe show that the bend's 90, 0.5 and 110 are defaults and not copies.
  Endre([](RorRecord& o) { o.Vinkel = 0; o.EnkeltMotstand = 0; o.Diameter = 0; });
  const int32_t b = Ny(c_Bend);
  const RorRecord s = Lagret(b);
  EXPECT_DOUBLE_EQ(s.Vinkel, 90);
  EXPECT_DOUBLE_EQ(s.EnkeltMotstand, 0.5);
  EXPECT_DOUBLE_EQ(s.Diameter, 110);
  EXPECT_EQ(s.Material.str(), Materiale[s.MaterialNr].MaterialNavn.str());
  EXPECT_TRUE(SisteKalkulerOk);
}

TEST_F(KalkTest, ATankTakesItsDiameterFromItsOwnMaterialsSeries) {
  // Returns the index of the first material with the given MaterialType, or -1 if there is none.
  auto finn = [](int type) {
    for (int i = 0; i < MaxMaterial; ++i)
      if (Materiale[i].MaterialType == type) return i;
    return -1;
  };
  struct Tilfelle {
    int type;
    double rorDiameter, tankDiameter;
  } tilfeller[] = {
      {19, 114.3, 114.3},  // stainless has no series: the pipe's own size, not the plastic 110
      {18, 114.3, 114.3},
      {5, 118, 118},       // ductile iron ND 100
      {20, 114.3, 114.3},  // steel ND 100
      {1, 125, 125},       // ND 100 has two plastic rows; the run's own wins
      {1, 110, 110},
  };
  // For each material, the run's first pipe is set to ND 100 and the tank after it is given
  // Diameter 1000. After a walk from the first pipe, the tank must hold the pipe's own diameter
  // and ND 100.
  for (const Tilfelle& t : tilfeller) {
    SCOPED_TRACE(testing::Message() << "type " << t.type << " d " << t.rorDiameter);
    const int nr = finn(t.type);
    ASSERT_GE(nr, 0);
    // Home is looked up again each time because the previous pass left the cursor on the tank.
    const int32_t a = DataArk.GetHome();
    GaaTil(a);
    Endre([&](RorRecord& o) {
      o.MaterialNr = nr;
      o.Diameter = t.rorDiameter;
    });
    ASSERT_EQ(ValgtObjekt.NominellDia, 100);
    // Only the first pass finds nothing below home and makes the tank; later passes reuse it.
    int32_t tank = DataArk.DataPointer.yDown;
    if (tank == 0) tank = Ny(c_Tank);
    GaaTil(tank);
    Endre([&](RorRecord& o) {
      o.MaterialNr = nr;
      o.Diameter = 1000;
    });
    GaaTil(a);
    KalkulerKnappClick();
    EXPECT_DOUBLE_EQ(Lagret(tank).Diameter, t.tankDiameter);
    EXPECT_EQ(Lagret(tank).NominellDia, 100);
  }
}
