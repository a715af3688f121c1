// The preview's repaint, where the user feels it: the whole page procedure
// runs on every paint event, zoom and scroll. Measured for the test page and
// the filter sheet at the preview's default zoom (5 pixels per mm) and at a
// large zoom, and for the engine alone (a target that draws nothing).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>

#include "Rorvar/Rorvar.h"
#include "Varvindu/FilterUtskrift.h"
#include "output/ui/PrintForm.h"
#include "output/ui/QtTegneFlate.h"
#include "output/utskrift.h"

namespace {

TPrintForm* Forhandsvisning() {
  static std::unique_ptr<QApplication> app;
  static TPrintForm* form = nullptr;
  if (!app) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("APPDATA", "/tmp/varnholt-bench-utskrift", 1);
    static int argc = 1;
    static char navn[] = "bench";
    static char* argv[] = {navn, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
    form = new TPrintForm;
  }
  return form;
}

void Side(int side) {
  if (side == 0) {
    SettSide(nopaint);
  } else {
    ValgtObjekt.HullDiameter = 5;
    ValgtObjekt.HullAvstand = 7;
    ValgtObjekt.HullVinkel = 60;
    ValgtObjekt.HullRadius = 1;
    SettSide(FilterUtskrift);
  }
}

// One paint event of the preview's paint box, rendered into an image.
void BM_Repaint(benchmark::State& state) {
  TPrintForm* form = Forhandsvisning();
  Side(static_cast<int>(state.range(0)));
  ZoomSize = static_cast<int>(state.range(1));
  form->OppdaterStorrelse();
  QWidget* box = form->paintBox();
  QImage bilde(box->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    box->render(&bilde);
    benchmark::DoNotOptimize(bilde.constBits());
  }
  state.SetLabel(state.range(0) == 0 ? "testside" : "filterark");
}
BENCHMARK(BM_Repaint)->Args({0, 5})->Args({1, 5})->Args({0, 10})->Args({1, 10})->Unit(benchmark::kMillisecond);

// The page model and routines without drawing: what the engine itself costs.
void BM_SideUtenTegning(benchmark::State& state) {
  Forhandsvisning();
  Side(static_cast<int>(state.range(0)));
  SetPreviewCanvas(nullptr);
  for (auto _ : state) {
    ResetView();
    PrintPreView();
  }
  SetPreviewCanvas(Forhandsvisning()->flate());
}
BENCHMARK(BM_SideUtenTegning)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
