// How long the user waits in the window for a list report of the report
// dialog: the main window shown with its warnings window, the dialog opened
// from it with its default settings ("Rekalkuler før rapport genereres"
// ticked) and the report's button clicked, offscreen. Runs of 1,000 and
// 10,000 components (pipes with a tee and a short branch every 50th); HTML,
// with the recalculation (the default) and without it for comparison, and
// the hydraulic list as PDF ("som PDF").
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/ui/QtPlatform.h"
#include "rapport/rapport.h"
#include "rapport/ui/RapportForm.h"
#include "Varvindu/ui/ObjektForm.h"
#include "runde.h"

namespace {

// The browser is not started: the file is written and that is all.
class StillePlatform : public QtPlatform {
 public:
  bool ApneDokument(const std::string&) override { return true; }
  // An existing PDF of the same name is replaced without asking.
  bool AskJaNei(const std::string&, bool) override { return true; }
};

struct Vindu {
  StillePlatform plat;
  std::unique_ptr<TObjektForm> form;
  TRapportform* dialog = nullptr;
  int antall = 0;
};

Vindu& HentVindu(int antall) {
  static Vindu v;
  if (!qApp) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char navn[] = "bench_rapportvindu";
    static char* argv[] = {navn, nullptr};
    new QApplication(argc, argv);
  }
  if (v.antall == antall) return v;
  v.form.reset();
  SetPlatform(nullptr);
  LagDatabase(antall);  // without a window: the run is only written
  EditorSlutt();
  SetPlatform(&v.plat);
  v.form = std::make_unique<TObjektForm>(&v.plat);
  v.form->CreateAdvarselForm();
  v.form->FormCreate({gMappe + "/run" + std::to_string(antall) + ".fluxa"});
  v.form->show();
  v.form->VisFormShow();
  v.dialog = VisRapportForm(v.form.get(), "");
  QApplication::processEvents();
  v.antall = antall;
  return v;
}

void BM_ListeRapportVindu(benchmark::State& state) {
  Vindu& v = HentVindu(static_cast<int>(state.range(0)));
  const bool rekalkuler = state.range(1) != 0;
  const auto t = static_cast<RapportType>(state.range(2));
  const bool pdf = state.range(3) != 0;
  v.dialog->findChild<QCheckBox*>("Rekalkuler")->setChecked(rekalkuler);
  v.dialog->findChild<QCheckBox*>("PdfCheck")->setChecked(pdf);
  const char* navn = t == RapportType::Hydraulikk ? "SpeedButton1" : "VarelisteKnapp";
  QPushButton* knapp = v.dialog->findChild<QPushButton*>(navn);
  for (auto _ : state) {
    knapp->click();
    QApplication::processEvents();
  }
  state.SetLabel(RapportNavn(t) + (pdf ? " PDF" : " HTML") +
                 (rekalkuler ? " (forvalg: rekalkuler)" : " uten rekalkulering"));
  v.dialog->findChild<QCheckBox*>("Rekalkuler")->setChecked(true);
  v.dialog->findChild<QCheckBox*>("PdfCheck")->setChecked(false);
}

constexpr int H = static_cast<int>(RapportType::Hydraulikk);
constexpr int V = static_cast<int>(RapportType::Vareliste);

BENCHMARK(BM_ListeRapportVindu)
    ->Args({1000, 0, H, 0})
    ->Args({1000, 1, H, 0})
    ->Args({1000, 1, V, 0})
    ->Args({10000, 0, H, 0})
    ->Args({10000, 1, H, 0})
    ->Args({10000, 1, V, 0})
    ->Args({10000, 1, H, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
