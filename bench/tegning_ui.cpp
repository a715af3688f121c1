// The system drawing's repaint: the preview draws the whole run on every
// paint, so paintTheBox must feel instant. Runs of 1,000 and 10,000 placed
// components (pipes with number and diameter labels, a tee with a branch
// every 50th), drawn into a preview-sized image at zoom 5 as the preview
// window draws them, and without any rasterising (walk, records, engine).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "output/Tegning.h"
#include "output/ui/QtTegneFlate.h"
#include "output/utskrift.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"

namespace {

std::string gMappe;
int gLaget = 0;

void Start() {
  if (!gMappe.empty()) return;
  char mal[] = "/tmp/varnholt-bench-XXXXXX";
  gMappe = mkdtemp(mal);
  setenv("APPDATA", (gMappe + "/appdata").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char navn[] = "bench_tegning";
  static char* argv[] = {navn, nullptr};
  new QGuiApplication(argc, argv);
  StartUp({});
  AdvarselFormExists = false;
}

// A database whose one run holds `antall` components, placed in rows of 40
// across the page unless `plassert` is false.
void LagDatabase(int antall, bool plassert = true) {
  Start();
  if (gLaget == (plassert ? antall : -antall)) return;
  EditorSlutt();
  const std::string db = gMappe + "/tegning" + std::to_string(antall) + ".fluxa";
  std::filesystem::remove(db);
  ValgtObjekt = RorRecord{};
  EditorStart({db});
  FormShow();
  ValgtObjekt.RorLengde = 12;
  ValgtObjekt.RorNr.set("1");
  LagKalk();
  tDataPointer& dp = DataArk.DataPointer;
  auto plasser = [plassert](RorRecord& r, int i) {
    r.RorNr.set(std::to_string(i));
    if (!plassert) return;
    r.oObjekt.x = 5 + (i % 40) * 5;
    r.oObjekt.y = 20 + (i / 40) % 50 * 5;
    r.oObjekt.lengde = 4;
    r.oObjekt.Tykkelse = 3;
    r.oObjekt.Font = 6;
    r.oNummer.Vis = r.oDia.Vis = 1;
    r.oNummer.Font = r.oDia.Font = 6;
    r.oNummer.y = -3;
    r.oDia.y = 1;
  };
  plasser(ValgtObjekt, 0);
  LagreData();
  for (int i = 1; i < antall; ++i) {
    RorRecord r = ValgtObjekt;
    r.RorDelType = (i % 50 == 25) ? c_Tror : c_Ror;
    plasser(r, i);
    dp.Direction = DirDown;
    DataArk.NewDataPointer(static_cast<int32_t>(RorRecordStr), &r);
    if (r.RorDelType == c_Tror) {
      RorRecord s = r;
      s.RorDelType = c_Ror;
      plasser(s, ++i);
      dp.Direction = DirRight;
      DataArk.NewDataPointer(static_cast<int32_t>(RorRecordStr), &s);
      dp.MoveLeft();
    }
  }
  HomeKnappClick();
  gLaget = plassert ? antall : -antall;
}

void BM_paintTheBox_forhandsvisning(benchmark::State& state) {
  LagDatabase(static_cast<int>(state.range(0)));
  ZoomSize = 5;
  QtTegneFlate flate(false, 0, 0, 96);
  SetPreviewCanvas(&flate);
  ResetView();
  QImage bilde(PaintBoxWidth, PaintBoxHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    bilde.fill(Qt::white);
    QPainter p(&bilde);
    flate.Attach(&p);
    ResetView();
    paintTheBox();
    flate.Attach(nullptr);
  }
  SetPreviewCanvas(nullptr);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_paintTheBox_forhandsvisning)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same without pixels: the walk over the records and the engine's
// arithmetic alone.
void BM_paintTheBox_uten_bilde(benchmark::State& state) {
  LagDatabase(static_cast<int>(state.range(0)));
  ZoomSize = 5;
  QtTegneFlate flate(false, 0, 0, 96);
  SetPreviewCanvas(&flate);
  for (auto _ : state) {
    ResetView();
    paintTheBox();
  }
  SetPreviewCanvas(nullptr);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_paintTheBox_uten_bilde)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// "Plasser automatisk" on a run where nothing is placed yet; the records are
// cleared again between the runs outside the timing.
void BM_PlasserAutomatisk(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    gLaget = 0;
    LagDatabase(static_cast<int>(state.range(0)), false);
    state.ResumeTiming();
    state.counters["plassert"] = PlasserAutomatisk(TegneOmraade{190, 277});
  }
}
BENCHMARK(BM_PlasserAutomatisk)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
