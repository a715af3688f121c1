/*
 * Draws a right-angled triangle from the shared globals Pytagoras and PytagorasVisning and lets
 * the user enter one angle or side at a time. Menu actions go through Spor to a small free setter,
 * then Oppdater recomputes the triangle, rewrites the value line and repaints the Tegning canvas.
 * The Vis toggles write straight into PytagorasVisning, and the arrow keys scale the sides.
 * Printing runs the same TegnTrekant on the print canvas, and VisPytagoras keeps one window alive
 * and reuses it.
 */
#include "calculators/ui/PytagorasForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/platform.h"
#include "app/ui/QtPlatform.h"
#include "calculators/kalkfelles.h"
#include "calculators/trekant.h"
#include "calculators/trekant_tegning.h"
#include "output/ui/QtTegneFlate.h"
#include "output/utskrift.h"
#include "Varvindu/JaNei.h"

namespace {
// Each of these adapts a member setter of the global triangle to the plain function-pointer type
// Spor takes, which a member call cannot be passed as. It returns the setter's verdict and leaves
// any refusal text in f.
bool SettA(double x, std::string& f) { return Pytagoras.SettVinkelA(x, f); }
bool SettB(double x, std::string& f) { return Pytagoras.SettVinkelB(x, f); }
bool SettX(double x, std::string& f) { return Pytagoras.SettX(x, f); }
bool SettY(double x, std::string& f) { return Pytagoras.SettY(x, f); }
bool SettZ(double x, std::string& f) { return Pytagoras.SettZ(x, f); }

// The paint box: the drawing on a white canvas.
class Tegning : public QWidget {
 public:
  explicit Tegning(QWidget* eier) : QWidget(eier) {
    setObjectName("PaintBox1");
    setMinimumSize(900, 560);
  }

 protected:
  // The canvas is cleared to white, and a drawing target of the widget's size at 96 dots per inch
  // is handed the painter. The painter is detached again before p goes out of scope at the end of
  // the method.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    QtTegneFlate flate(false, width(), height(), 96);
    flate.Attach(&p);
    TegnTrekant(flate, Pytagoras, PytagorasVisning);
    flate.Attach(nullptr);
  }
};
}  // namespace

TPytagorasForm::TPytagorasForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("PytagorasForm");
  setWindowTitle("Pytagoras");
  setStyleSheet("#PytagorasForm { background: white; }");
  setAttribute(Qt::WA_StyledBackground);
  auto* v = new QVBoxLayout(this);
  auto* mb = new QMenuBar(this);
  v->setMenuBar(mb);
  QMenu* fil = mb->addMenu("&Fil");
  fil->addAction("Lukk", QKeySequence("Ctrl+Q"), this, [this] { close(); });
  // SettSide receives the drawing as a callback that works on a copy of the triangle, with display
  // settings scaled to the page width. LPTPrint then prints that page.
  QAction* utskrift = fil->addAction("Utskrift", QKeySequence("Ctrl+P"), this, [] {
    // the same drawing on the printer's page, sized to its width
    SettSide([] {
      Trekant t = Pytagoras;
      TrekantVisning v = TrekantUtskrift(PytagorasVisning, PrintCanvas->PageWidth());
      TegnTrekant(*PrintCanvas, t, v);
    });
    LPTPrint();
  });
  utskrift->setObjectName("Utskrift1");
  QMenu* vinkel = mb->addMenu("&Vinkel");
  QAction* a = vinkel->addAction("Vinkel", QKeySequence("A"), this,
                                 [this] { Spor("Vinkel a:", Pytagoras.VinkelA, SettA); });
  a->setObjectName("VinkelA1");
  a = vinkel->addAction("Vinkel", QKeySequence("B"), this, [this] { Spor("Vinkel b:", Pytagoras.VinkelB, SettB); });
  a->setObjectName("VinkelB1");
  QMenu* sider = mb->addMenu("Sider");
  a = sider->addAction("Katet", QKeySequence("X"), this, [this] { Spor("Lengde X", Pytagoras.LenX, SettX); });
  a->setObjectName("KatetX1");
  a = sider->addAction("Katet", QKeySequence("Y"), this, [this] { Spor("Lengde Y", Pytagoras.LenY, SettY); });
  a->setObjectName("KatetY1");
  a = sider->addAction("Hypotenus", QKeySequence("Z"), this, [this] { Spor("Lengde Z", Pytagoras.LenZ, SettZ); });
  a->setObjectName("Hypotenus1");

  QMenu* vis = mb->addMenu("Vis");
  // Builds a checkable action bound through a pointer-to-member to one bool of TrekantVisning,
  // starting from its current value. Toggling writes the member and redraws. The object names
  // matter, since Oppdater and keyPressEvent look actions up by them.
  auto bryter = [this, vis](const char* navn, const char* tekst, const char* tast, bool TrekantVisning::*felt) {
    QAction* b = vis->addAction(QString::fromUtf8(tekst));
    b->setObjectName(navn);
    b->setShortcut(QKeySequence(tast));
    b->setCheckable(true);
    b->setChecked(PytagorasVisning.*felt);
    connect(b, &QAction::toggled, this, [this, felt](bool paa) {
      PytagorasVisning.*felt = paa;
      Oppdater();
    });
  };
  bryter("Proposjonal1", "Proposjonal vinkel", "P", &TrekantVisning::proporsjonal);
  bryter("Isometrisk1", "Isometrisk", "I", &TrekantVisning::isometrisk);
  bryter("Farger1", "Farger", "F", &TrekantVisning::farger);
  bryter("Diagonalt1", "Diagonalt", "D", &TrekantVisning::diagonalt);
  bryter("Kube1", "Kube", "K", &TrekantVisning::kube);
  QMenu* zoom = mb->addMenu("Zoom");
  a = zoom->addAction("Zoom inn", QKeySequence(Qt::Key_Plus), this, [this] {
    TrekantZoom(PytagorasVisning, true);
    Oppdater();
  });
  a->setObjectName("Zoominn1");
  a = zoom->addAction("Zoom ut", QKeySequence(Qt::KeypadModifier | Qt::Key_Slash), this, [this] {
    TrekantZoom(PytagorasVisning, false);
    Oppdater();
  });
  a->setObjectName("Zoomut1");

  tegning_ = new Tegning(this);
  v->addWidget(tegning_, 1);
  verdier_ = new QLabel(this);
  verdier_->setObjectName("Verdier");
  v->addWidget(verdier_);
  resize(1024, 730);
  Oppdater();
}

// If the Diagonalt action was checked, unchecking it emits toggled, which runs Oppdater once more
// from inside this call. The inner call finds it already unchecked, so the recursion stops there.
void TPytagorasForm::Oppdater() {
  if (!PytagorasVisning.isometrisk) {
    // "Diagonalt" goes with "Isometrisk" only
    PytagorasVisning.diagonalt = false;
    if (auto* d = findChild<QAction*>("Diagonalt1")) d->setChecked(false);
  }
  // beregn derives the remaining quantities before the label reads them.
  Pytagoras.beregn();
  const Trekant& t = Pytagoras;
  verdier_->setText(Q("X = " + Kort(t.LenX) + "   Y = " + Kort(t.LenY) + "   Z = " + Kort(t.LenZ) + "   a = " +
                      Kort(t.VinkelA) + "°   b = " + Kort(t.VinkelB) + "°   c = 90°.   Velg en størrelse i " +
                      "menyene (A, B, X, Y, Z); piltastene endrer X og Y med 10 %."));
  tegning_->update();
}

// A blank or cancelled answer changes nothing. Otherwise the text is parsed and handed to the
// setter. Oppdater runs whether the setter accepted or refused, so the view always shows the state
// the setter left.
void TPytagorasForm::Spor(const char* ledetekst, double gjeldende, bool (*sett)(double, std::string&)) {
  const std::string svar = InputStr(ledetekst, Kort(gjeldende));
  if (svar.empty()) return;
  std::string feil;
  if (!sett(StrToDouble(svar), feil)) platform().MessageBox("Pytagoras", feil);
  Oppdater();
}

void TPytagorasForm::keyPressEvent(QKeyEvent* e) {
  // X11 never matches the keypad's divide key to the menu's shortcut (it
  // offers the key without its keypad flag), so it arrives here
  constexpr quint32 XK_KP_Divide = 0xffaf;
  // Either test catches the keypad divide: the Qt key with its keypad flag, or the raw native key
  // code when the flag is missing.
  if ((e->key() == Qt::Key_Slash && (e->modifiers() & Qt::KeypadModifier)) ||
      e->nativeVirtualKey() == XK_KP_Divide) {
    findChild<QAction*>("Zoomut1")->trigger();
    return;
  }
  std::string feil;
  bool ok = true;
  // Left and Right call Skaler with true as the first argument, Down and Up with false. Left and
  // Down pass true as the second. Other keys go to the base class and are not consumed here.
  switch (e->key()) {
    case Qt::Key_Left: ok = Pytagoras.Skaler(true, true, feil); break;
    case Qt::Key_Right: ok = Pytagoras.Skaler(true, false, feil); break;
    case Qt::Key_Down: ok = Pytagoras.Skaler(false, true, feil); break;
    case Qt::Key_Up: ok = Pytagoras.Skaler(false, false, feil); break;
    default: QWidget::keyPressEvent(e); return;
  }
  if (!ok) platform().MessageBox("Pytagoras", feil);
  Oppdater();
}

// The QPointer turns null once the window is deleted, which triggers a fresh construction. Every
// call recomputes, refreshes, shows and raises the single instance.
TPytagorasForm* VisPytagoras(QWidget* parent) {
  // recreated when the window that owned it is gone
  static QPointer<TPytagorasForm> f;
  if (!f) {
    Pytagoras.beregn();
    f = new TPytagorasForm(parent);
  }
  f->Oppdater();
  f->show();
  f->raise();
  return f;
}
