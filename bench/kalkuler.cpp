// Kalkuler runs on every keystroke of the editor: it must cost microseconds.
// A pipe, a tee and a reducer, the dimensioning alone and with the
// mechanical and hydraulic calculations the first calculation selects.
#include <benchmark/benchmark.h>

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "refdata/tabeller.h"

namespace {

void Tabeller() {
  NullstillTabeller();
  NullstillDimensjonTabeller();
  MaterialRec& pe = Materiale[3];
  pe.MaterialType = 1;
  pe.MaterialNavn.set("PE 100");
  pe.Sigma = 8;
  pe.MRS = 10;
  pe.Densitet = 0.96;
  pe.Ruhet = 0.01;
  pe.Sveisbarhet = 15;
  MaxMaterial = 4;
  Medier[5].densitet = 0.9997;
  Medier[5].viskositet = 1.3063e-6;
  Medier[5].temperatur = 10;
}

RorRecord Objekt(int16_t type, int32_t kalkulerNr) {
  RorRecord r{};
  SettVersjon(r);
  SettStandardVerdier(r);  // PE 100 110 SDR 11, 100 m, 10 l/s of water
  r.RorDelType = type;
  r.KalkulerNr = kalkulerNr;
  r.ByggeLengde = type == c_Ror ? 12000 : 0;
  if (type == c_Tror) {
    r.RedDim = 63;
    r.Vinkel = 90;
    r.VannMengd[2] = 4;
  } else if (type == c_Reduksjon) {
    r.RedDim = 90;
    r.gangerD = 2;
  }
  return r;
}

void BM_Kalkuler(benchmark::State& state) {
  Tabeller();
  const RorRecord start = Objekt(static_cast<int16_t>(state.range(0)),
                                 static_cast<int32_t>(state.range(1)));
  for (auto _ : state) {
    ValgtObjekt = start;
    benchmark::DoNotOptimize(Kalkuler());
  }
}

}  // namespace

// Arguments: component type (0 pipe, 3 tee, 6 reducer), KalkulerNr bits.
BENCHMARK(BM_Kalkuler)
    ->ArgNames({"type", "kalkulernr"})
    ->Args({c_Ror, kn_Rordata})
    ->Args({c_Tror, kn_Rordata})
    ->Args({c_Reduksjon, kn_Rordata})
    ->Args({c_Ror, kn_Rordata | kn_Mekanisk | kn_Hydraulikk})
    ->Args({c_Tror, kn_Rordata | kn_Mekanisk | kn_Hydraulikk})
    ->Args({c_Reduksjon, kn_Rordata | kn_Mekanisk | kn_Hydraulikk});
