/*
 * Builds the report dialog: a tab of section boxes with a button for the object report, a tab of
 * list-report buttons, a settings tab, and a PDF box below the tabs. The two BoksDef tables drive
 * both creating the boxes and copying them to and from a RapportValg through member pointers, so
 * Valg and SettValg cover exactly the boxes the tables create. Showing the dialog loads the stored
 * choices, and hiding or closing it saves the window placement and the choices once per showing.
 * Every report button ends in Skriv, which picks PDF or browser output from the PDF box.
 */
#include "rapport/ui/RapportForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/hs_reg.h"
#include "app/ui/QtPlatform.h"
#include "app/ui/Vindusplass.h"
#include "rapport/ui/RapportPdf.h"

namespace {

// Component name, caption and the field of RapportValg behind each box.
struct BoksDef {
  const char* navn;
  const char* tekst;
  // Valg writes the box's state into RapportValg through this member pointer and SettValg reads it
  // back, so one row in a table is all a new box needs.
  bool RapportValg::*felt;
  // True puts the box in a row layout of its own, 20 pixels in.
  bool innrykk;
};
const BoksDef kSeksjoner[] = {
    {"objCheck", "Objektdata", &RapportValg::objekt, false},
    {"rorCheck", "Rørdata", &RapportValg::ror, false},
    {"matrCheck", "Materialdata", &RapportValg::materiale, false},
    {"MekCheck", "Mekanisk", &RapportValg::mekanisk, false},
    {"hydCheck", "Hydraulikk", &RapportValg::hydraulikk, false},
    {"tappCheck", "Tappesteder", &RapportValg::tappesteder, true},
    {"klamCheck", "Klammer", &RapportValg::klammer, false},
    {"vektCheck", "Vektbelastning", &RapportValg::vekt, false},
    {"sveCheck", "Sveising", &RapportValg::sveising, false},
    {"filtCheck", "Filter", &RapportValg::filter, false},
    {"vareCheck", "Varedata", &RapportValg::vare, false},
};
const BoksDef kOppsett[] = {
    {"Rekalkuler", "Rekalkuler før rapport genereres", &RapportValg::rekalkuler, false},
    {"cMinimal", "Begrens detaljer i rapport", &RapportValg::minimal, false},
};

struct KnappDef {
  const char* navn;
  const char* tekst;
  RapportType type;
};
const KnappDef kLister[] = {
    {"SpeedButton3", "Liste over rørstrekk", RapportType::Rorstrekk},
    {"SpeedButton1", "Hydraulisk rørliste", RapportType::Hydraulikk},
    {"SveisetabellKnapp", "Sveisetabell", RapportType::Sveisetabell},
    {"SpeedButton2", "Sveiseparametere", RapportType::Sveiseparametere},
    {"VarelisteKnapp", "Vareliste", RapportType::Vareliste},
    {"FlenseRapport", "Flensemål", RapportType::Flensemaal},
};

// The object name set here is the one Boks later finds the box by; eier owns the box.
QCheckBox* NyBoks(QWidget* eier, QVBoxLayout* l, const BoksDef& d) {
  auto* b = new QCheckBox(QString::fromUtf8(d.tekst), eier);
  b->setObjectName(d.navn);
  if (d.innrykk) {
    auto* rad = new QHBoxLayout;
    rad->addSpacing(20);
    rad->addWidget(b);
    l->addLayout(rad);
  } else {
    l->addWidget(b);
  }
  return b;
}

}  // namespace

TRapportform::TRapportform(QWidget* parent) : QDialog(parent) {
  setObjectName("Rapportform");
  setWindowTitle("Rapport");
  setModal(false);
  auto* hoved = new QVBoxLayout(this);
  hoved->setContentsMargins(6, 6, 6, 6);
  sider_ = new QTabWidget(this);
  sider_->setObjectName("PageControl1");
  // All three tabs in sight: the dialog grows to fit them where the font
  // needs more room than the 246 pixels it is designed for.
  sider_->setUsesScrollButtons(false);
  sider_->setElideMode(Qt::ElideNone);
  hoved->addWidget(sider_, 1);

  auto* objekt = new QWidget(sider_);
  objekt->setObjectName("TabSheet1");
  auto* ol = new QVBoxLayout(objekt);
  ol->setSpacing(3);
  for (const BoksDef& d : kSeksjoner) NyBoks(objekt, ol, d);
  ol->addStretch(1);
  auto* lag = new QPushButton("Lag rapport", objekt);
  lag->setObjectName("RapportKnapp");
  ol->addWidget(lag);
  connect(lag, &QPushButton::clicked, this, [this] { RapportKnappClick(); });
  sider_->addTab(objekt, "Objektrapport");

  auto* liste = new QWidget(sider_);
  liste->setObjectName("TabSheet2");
  auto* ll = new QVBoxLayout(liste);
  for (const KnappDef& d : kLister) {
    auto* k = new QPushButton(QString::fromUtf8(d.tekst), liste);
    k->setObjectName(d.navn);
    ll->addWidget(k);
    // Copied so that each lambda holds its own report type rather than the loop's reference.
    const RapportType t = d.type;
    connect(k, &QPushButton::clicked, this, [this, t] { ListeRapport(t); });
  }
  ll->addStretch(1);
  sider_->addTab(liste, "Listerapport");

  auto* oppsett = new QWidget(sider_);
  oppsett->setObjectName("TabSheet3");
  auto* pl = new QVBoxLayout(oppsett);
  auto* lagre = new QCheckBox("Sett som forvalgt rapport", oppsett);
  lagre->setObjectName("cLAgre");
  pl->addWidget(lagre);
  for (const BoksDef& d : kOppsett) NyBoks(oppsett, pl, d);
  pl->addStretch(1);
  sider_->addTab(oppsett, "Oppsett");

  // One box for every report of the dialog: HTML in the browser or an A4 PDF.
  auto* pdf = new QCheckBox("som PDF", this);
  pdf->setObjectName("PdfCheck");
  pdf->setToolTip("Lagre rapporten som PDF i export/pdf i stedet for å åpne den i nettleseren");
  hoved->addWidget(pdf);

  // Starts from a default RapportValg; showEvent replaces it with the stored choices each time the
  // dialog appears.
  RapportValg start;
  SettValg(start);
  WindowPlacement wp;
  std::string diverse;
  LoadWindow(wp, "RORRAPPORTFORM", diverse);
  // The width is at least 246 pixels, and wider when the tabs need more room; PlasserSomLagret
  // then places the window from the saved placement.
  resize(std::max(246, minimumSizeHint().width()), 400);
  PlasserSomLagret(this, "RORRAPPORTFORM", wp);
  // Set after the defaults, so this box starts from the registry setting rather than RapportValg's
  // default.
  Boks("cMinimal")->setChecked(GetRegBoolean("MinimizePipeReport"));
}

// Returns null when no child has that name, and the callers use the result without a check, so
// every name passed in must match one set in the constructor.
QCheckBox* TRapportform::Boks(const char* navn) const { return findChild<QCheckBox*>(navn); }

RapportValg TRapportform::Valg() const {
  RapportValg v;
  for (const BoksDef& d : kSeksjoner) v.*d.felt = Boks(d.navn)->isChecked();
  for (const BoksDef& d : kOppsett) v.*d.felt = Boks(d.navn)->isChecked();
  return v;
}

void TRapportform::SettValg(const RapportValg& v) {
  for (const BoksDef& d : kSeksjoner) Boks(d.navn)->setChecked(v.*d.felt);
  for (const BoksDef& d : kOppsett) Boks(d.navn)->setChecked(v.*d.felt);
}

void TRapportform::showEvent(QShowEvent* e) {
  // Cleared so the next hide or close saves again.
  lukket_ = false;
  RapportValg v = Valg();
  // LesRapportOppsett starts from the boxes' current state, and its result decides the "set as
  // default" box.
  Boks("cLAgre")->setChecked(LesRapportOppsett(v));
  SettValg(v);
  QDialog::showEvent(e);
}

void TRapportform::Lukket() {
  // Both closeEvent and hideEvent come here, and closing a shown dialog also hides it; the flag
  // keeps the saving to once per showing.
  if (lukket_) return;
  lukket_ = true;
  const WindowPlacement wp = Vindusplass(this);
  SaveWindow(wp, "RORRAPPORTFORM", "");
  LagreRapportOppsett(Valg(), Boks("cLAgre")->isChecked());
}

void TRapportform::closeEvent(QCloseEvent* e) {
  Lukket();
  QDialog::closeEvent(e);
}

void TRapportform::hideEvent(QHideEvent* e) {
  Lukket();
  QDialog::hideEvent(e);
}

void TRapportform::Skriv(RapportType t) {
  const RapportValg v = Valg();
  // The editor is out of sight while a list report walks its run, so that
  // nothing can be edited meanwhile; it comes back where it was.
  const bool gang = t == RapportType::Hydraulikk || t == RapportType::Sveisetabell || t == RapportType::Vareliste;
  // The parent's top window is taken as the editor; with no parent, nothing is hidden.
  QWidget* editor = parentWidget() ? parentWidget()->window() : nullptr;
  // Hidden only while visible, so it is shown again only when this call hid it.
  const bool skjul = gang && editor && editor->isVisible();
  if (skjul) editor->hide();
  if (Boks("PdfCheck")->isChecked())
    LagRapportPDF(t, v);
  else
    LagRapport(t, v);
  if (skjul) editor->show();
}

void TRapportform::RapportKnappClick() {
  const RapportType t = RapportType::Objekt;
  // Closing first saves the placement and choices through Lukket; the boxes keep their state after
  // the close, so Skriv still reads them.
  close();
  Skriv(t);
}

void TRapportform::ListeRapport(RapportType t) { Skriv(t); }

TRapportform* VisRapportForm(QWidget* eier, const std::string& kalkFane) {
  // A dialog already parented to eier is found by its object name and reused, so each owner has
  // one; with no owner, each call makes a new one.
  auto* f = eier ? eier->findChild<TRapportform*>("Rapportform") : nullptr;
  if (!f) f = new TRapportform(eier);
  RapportValg v = f->Valg();
  // ClearCheck and VelgFane change a copy of the current choices for the given calculation tab,
  // and SettValg puts that copy back into the boxes before the dialog is shown.
  ClearCheck(v);
  VelgFane(v, kalkFane);
  f->SettValg(v);
  f->show();
  f->raise();
  f->activateWindow();
  return f;
}
