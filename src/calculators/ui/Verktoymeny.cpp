/*
 * Builds the main window's "Verktøy" menu: each entry is a QAction with a fixed object name, and
 * its triggered signal calls a show function with the owning window as parent. Geometri and
 * Kalkulator go through captureless lambdas, which convert to the same function-pointer type.
 */
#include "calculators/ui/Verktoymeny.h"

#include <QMenu>
#include <QMenuBar>

#include "calculators/ui/KalkulatorForm.h"
#include "calculators/ui/PytagorasForm.h"
#include "calculators/ui/TFMform.h"
#include "calculators/ui/bendform.h"

void LagVerktoyMeny(QMenuBar* meny, QWidget* eier) {
  QMenu* m = meny->addMenu("Verktøy");
  m->setObjectName("Verktoy1");
  auto leggTil = [m, eier](const char* navn, const char* tekst, void (*vis)(QWidget*)) {
    QAction* a = m->addAction(QString::fromUtf8(tekst));
    a->setObjectName(navn);
    // The connection's context object is eier, so an action stops calling its function once the
    // owner is destroyed.
    QObject::connect(a, &QAction::triggered, eier, [eier, vis] { vis(eier); });
  };
  leggTil("Oppvarming1", "Oppvarming", VisOppvarming);
  leggTil("FMTverrfagligmerkesystem1", "TFM - Tverrfaglig merkesystem", VisTFM);
  leggTil("Geometri1", "Geometri", [](QWidget* eier) { VisPytagoras(eier); });
  leggTil("Veskesyle1", "Veskesøyle", VisVeskehoyde);
  m->addSeparator();
  leggTil("Kalkulator1", "Kalkulator", [](QWidget* eier) { VisKalkulator(eier); });
}
