#include "calculators/ui/PytagorasForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

#include "app/platform.h"
#include "app/ui/QtPlatform.h"
#include "calculators/kalkfelles.h"
#include "calculators/trekant.h"
#include "Varvindu/JaNei.h"

namespace {
bool SettA(double x, std::string& f) { return Pytagoras.SettVinkelA(x, f); }
bool SettB(double x, std::string& f) { return Pytagoras.SettVinkelB(x, f); }
bool SettX(double x, std::string& f) { return Pytagoras.SettX(x, f); }
bool SettY(double x, std::string& f) { return Pytagoras.SettY(x, f); }
bool SettZ(double x, std::string& f) { return Pytagoras.SettZ(x, f); }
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
  QMenu* vinkel = mb->addMenu("&Vinkel");
  QAction* a = vinkel->addAction("Vinkel (a)", QKeySequence("A"), this,
                                 [this] { Spor("Vinkel a:", Pytagoras.VinkelA, SettA); });
  a->setObjectName("VinkelA1");
  a = vinkel->addAction("Vinkel (b)", QKeySequence("B"), this, [this] { Spor("Vinkel b:", Pytagoras.VinkelB, SettB); });
  a->setObjectName("VinkelB1");
  QMenu* sider = mb->addMenu("Sider");
  a = sider->addAction("Katet (X)", QKeySequence("X"), this, [this] { Spor("Lengde X", Pytagoras.LenX, SettX); });
  a->setObjectName("KatetX1");
  a = sider->addAction("Katet (Y)", QKeySequence("Y"), this, [this] { Spor("Lengde Y", Pytagoras.LenY, SettY); });
  a->setObjectName("KatetY1");
  a = sider->addAction("Hypotenus (Z)", QKeySequence("Z"), this, [this] { Spor("Lengde Z", Pytagoras.LenZ, SettZ); });
  a->setObjectName("Hypotenus1");

  auto* rad = new QHBoxLayout;
  v->addLayout(rad, 1);
  verdier_ = new QLabel(this);
  verdier_->setObjectName("Verdier");
  verdier_->setFont(QFont("DejaVu Sans Mono", 12));
  verdier_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  rad->addWidget(verdier_, 1);
  formler_ = new QLabel(this);
  formler_->setObjectName("Formler");
  formler_->setFont(QFont("DejaVu Sans", 12));
  formler_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  formler_->setTextFormat(Qt::RichText);
  rad->addWidget(formler_, 1);
  auto* hjelp = new QLabel("Velg en størrelse i menyene (eller trykk A, B, X, Y, Z); piltastene endrer X og Y med 10 %.",
                           this);
  hjelp->setWordWrap(true);
  v->addWidget(hjelp);
  resize(700, 460);
  Oppdater();
}

void TPytagorasForm::Oppdater() {
  const Trekant& t = Pytagoras;
  verdier_->setText(Q("X = " + Kort(t.LenX) + "\nY = " + Kort(t.LenY) + "\nZ = " + Kort(t.LenZ) + "\n\na = " +
                      Kort(t.VinkelA) + "°\nb = " + Kort(t.VinkelB) + "°\nc = 90°"));
  // The formula panel: "Pytagoras:" and "Vinkler:" underlined, the root
  // sign over the sum of squares.
  const std::vector<std::string> l = t.Formler();
  QString html;
  for (size_t i = 0; i < l.size(); ++i) {
    QString linje = Q(l[i]).toHtmlEscaped();
    if (i == 0 || i == 8) linje = "<u>" + linje + "</u>";
    if (i == 3) linje = "Z=&radic;<span style=\"text-decoration: overline\">" + Q(l[3].substr(5)).toHtmlEscaped() + "</span>";
    html += (linje.isEmpty() ? QString("&nbsp;") : linje) + "<br>";
  }
  formler_->setText(html);
}

void TPytagorasForm::Spor(const char* ledetekst, double gjeldende, bool (*sett)(double, std::string&)) {
  const std::string svar = InputStr(ledetekst, Kort(gjeldende));
  if (svar.empty()) return;
  std::string feil;
  if (!sett(StrToDouble(svar), feil)) platform().MessageBox("Pytagoras", feil);
  Oppdater();
}

void TPytagorasForm::keyPressEvent(QKeyEvent* e) {
  std::string feil;
  bool ok = true;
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
