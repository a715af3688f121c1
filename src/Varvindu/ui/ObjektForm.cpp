#include "Varvindu/ui/ObjektForm.h"
#include "calculators/ui/Verktoymeny.h"
#include "net/ui/NettMeny.h"

#include <cstring>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/hs_reg.h"
#include "app/textfil.h"
#include "app/ui/AdvarselForm.h"
#include "app/ui/QtPlatform.h"
#include "output/ui/TegneForm.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Plassering.h"
#include "Varvindu/ui/ObjektMeny.h"
#include "Varvindu/ui/PanelObjekt.h"
#include "Varvindu/ui/Smaavinduer.h"
#include "settings/ui/OppsettDialog.h"

TObjektForm::TObjektForm(QtPlatform* plat, QWidget* parent) : QMainWindow(parent), plat_(plat) {
  setObjectName("ObjektForm");
  setWindowTitle(ProgramTittel);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  auto* hoved = new QWidget(this);
  hoved->setObjectName("Hovedpanel");
  auto* hovedLayout = new QVBoxLayout(hoved);
  hovedLayout->setContentsMargins(0, 0, 0, 0);
  hovedLayout->setSpacing(0);
  // The tool bar spans the whole window, above the docked windows too.
  auto* panel2 = new QToolBar("Verktøy", this);
  panel2->setObjectName("Panel2");
  panel2->setMovable(false);
  panel2->setFloatable(false);
  panel2->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, panel2);
  LagVerktoylinje(panel2);

  // The component panel: the fixed part with the run name and the type
  // panels on the left, the calculation pages on the right.
  panel_ = new TObjektPanel(hoved, /*medRorStrekk=*/true);
  hovedLayout->addWidget(panel_, 1);
  rorStrekkEdit_ = panel_->Kontroll<QLineEdit>("RorStrekkEdit");
  merket_ = new QCheckBox("Merk dette objektet", hoved);
  merket_->setObjectName("Merket");
  connect(merket_, &QCheckBox::clicked, this, [](bool b) { MerketClick(b); });
  if (QLayout* l = panel_->Kontroll<QWidget>("Venstrepanel")->layout()) l->addWidget(merket_);
  // A type panel taller than the window scrolls; the window never grows by
  // itself when another component is shown.
  auto* rulle = new QScrollArea(this);
  rulle->setObjectName("Hovedrulle");
  rulle->setFrameShape(QFrame::NoFrame);
  rulle->setWidgetResizable(true);
  rulle->setWidget(hoved);
  setCentralWidget(rulle);

  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
  setStyleSheet("QMainWindow::separator { background: #fff8dc; }");

  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  const int widths[3] = {208, 80, 200};
  for (int i = 0; i < 3; ++i) {
    panels_[i] = new QLabel(this);
    panels_[i]->setObjectName(QString("StatusPanel%1").arg(i));
    panels_[i]->setFrameShape(QFrame::Panel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
    if (i < 2) panels_[i]->setAlignment(Qt::AlignCenter);
    if (i < 2) panels_[i]->setFixedWidth(widths[i]);
    else panels_[i]->setMinimumWidth(widths[i]);
    bar->addWidget(panels_[i], i == 2 ? 1 : 0);
  }
  // where the user stands in the tree
  posisjon_ = new QLabel(this);
  posisjon_->setObjectName("StatusPosisjon");
  posisjon_->setFrameShape(QFrame::Panel);
  posisjon_->setFrameShadow(QFrame::Sunken);
  bar->addPermanentWidget(posisjon_);
  plat_->statusPanel = [this](int panel, const std::string& text) { SetStatusPanel(panel, Q(text)); };

  LagMenyer();
  new TObjektMeny(this, panel2, findChild<QMenu*>("Rediger2"));
  sum_ = new TRorSumForm(this);

  WindowPlacement wp{0, 0, 898, 550, false};
  std::string diverse;
  LoadWindow(wp, "OBJEKTFORM", diverse);
  move(wp.left, wp.top);
  resize(898, 550);
  if (wp.maximized) setWindowState(windowState() | Qt::WindowMaximized);
  VisKnapper();
}

TObjektForm::~TObjektForm() {
  if (Visning == this) {
    Visning = nullptr;
    EditorSlutt();
  }
  plat_->statusPanel = nullptr;
  if (advarsel_) {
    plat_->warningAdded = nullptr;
    plat_->warningsCleared = nullptr;
  }
}

QToolButton* TObjektForm::LagKnapp(QWidget* eier, const char* navn, const QString& tekst, const QString& hint,
                                   void (*handling)()) {
  auto* b = new QToolButton(eier);
  b->setObjectName(navn);
  b->setText(tekst);
  if (!hint.isEmpty()) b->setToolTip(hint);
  b->setAutoRaise(true);
  b->setMinimumWidth(24);
  // A click takes the focus, so a value typed in a list box counts for the
  // component it was typed for before the button moves on.
  b->setFocusPolicy(Qt::ClickFocus);
  if (handling) connect(b, &QToolButton::clicked, this, [handling] { handling(); });
  static_cast<QToolBar*>(eier)->addWidget(b);
  knapper_[navn] = b;
  return b;
}

void TObjektForm::LagVerktoylinje(QWidget* p) {
  auto* tb = static_cast<QToolBar*>(p);
  // The drawing: open while the button is down.
  QToolButton* tegne = LagKnapp(p, "TegneKnapp", "Tegning", "Systemtegning av rørstrekket", nullptr);
  tegne->setCheckable(true);
  new TTegneForm(this, tegne);
  LagKnapp(p, "KalkulerKnapp", "Kalkuler", "Kalkuler alt", KalkulerKnappClick);
  tb->addSeparator();
  LagKnapp(p, "TopButton", "⤒", "Hopp til første", TopButtonClick);
  LagKnapp(p, "oButton", "↑", "Forrige objekt", oButtonClick);
  LagKnapp(p, "nButton", "↓", "Neste objekt", nButtonClick);
  LagKnapp(p, "BottomButton", "⤓", "Hopp til siste", BottomButtonClick);
  LagKnapp(p, "HomeKnapp", "⌂", "Hopp til første data", HomeKnappClick);
  LagKnapp(p, "MostLeftButton", "⇤", "Helt til venstre: tilbake til hovedløpet", MostLeftButtonClick);
  LagKnapp(p, "vButton", "←", "Til venstre: inn på stikk 2, eller tilbake til løpet stikket går ut fra",
           vButtonClick);
  LagKnapp(p, "hButton", "→", "Til høyre: inn på stikk 1", hButtonClick);
  LagKnapp(p, "MostRightButton", "⇥", "Helt til høyre: innerste stikk 1", MostRightButtonClick);
  LagKnapp(p, "PushKnapp", "⊕", "Merk av denne posisjon (push)", PushKnappClick);
  LagKnapp(p, "PopKnapp", "⊖", "Hopp til siste merket posisjon (pop)", PopKnappClick);
  tb->addSeparator();
  QToolButton* ny = LagKnapp(p, "NyKnapp", "Ny", "Nytt objekt", NyKnappClick);
  QToolButton* nyObjekt = LagKnapp(p, "NyObjektKnapp", "▾", "", nullptr);
  LagKnapp(p, "CopyButton", "Kopier", "Kopier", CopyButtonClick);
  LagKnapp(p, "CutButton", "Klipp", "Klipp ut", CutButtonClick);
  LagKnapp(p, "PasteButton", "Lim inn", "Lim inn", PasteButtonClick);
  LagKnapp(p, "PastePButton", "Peker", "Lim inn peker", PastePButtonClick);
  LagKnapp(p, "SpeedButton5", "Opp", "Flytt opp", SpeedButton5Click);
  LagKnapp(p, "SpeedButton6", "Ned", "Flytt ned", SpeedButton6Click);
  LagKnapp(p, "SlettKnapp", "Slett", "Slett dette objektet", SlettKnappClick);
  tb->addSeparator();
  QToolButton* doc = LagKnapp(p, "DocButton", "Dok", "Åpne dokument-tilknytning", DocButtonClick);
  QToolButton* memo = LagKnapp(p, "MemoButton", "Notat", "", nullptr);
  QToolButton* sum = LagKnapp(p, "SpeedButton2", "Sum", "Summer varekostnader, arbeid og vekt", nullptr);
  QToolButton* liste = LagKnapp(p, "SpeedButton28", "Liste", "Vis liste", nullptr);
  connect(liste, &QToolButton::clicked, this, [this] { Liste1Click(); });
  (void)doc;
  connect(memo, &QToolButton::clicked, this, [this] { MemoButtonClick(); });
  connect(sum, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });

  nyMeny_ = new QMenu(this);
  nyMeny_->setObjectName("NyMeny");
  auto leggTil = [this](QMenu* m, const char* navn, const QString& tekst, auto handling) {
    QAction* a = m->addAction(tekst);
    a->setObjectName(navn);
    connect(a, &QAction::triggered, this, handling);
    handlinger_[navn] = a;
    return a;
  };
  leggTil(nyMeny_, "Nyttobjekt1", "Nytt objekt", [] { NyKnappClick(); });
  leggTil(nyMeny_, "Nyttstikk1", "Nytt objekt på stikk", [] { Nyttstikk1Click(); });
  leggTil(nyMeny_, "NyttStikk2", "Nytt objekt på stikk 2", [] { NyttStikk2Click(); });
  nyMeny_->addSeparator();
  leggTil(nyMeny_, "Nyttrrstrekk2", "Nytt rørstrekk", [] { Nyttrrstrekk1Click(); });
  connect(nyMeny_, &QMenu::aboutToShow, this, [this] {
    const NyMenyTilstand m = NyMenyPopup();
    handlinger_["Nyttobjekt1"]->setEnabled(m.Nyttobjekt);
    handlinger_["Nyttstikk1"]->setEnabled(m.Nyttstikk1);
    handlinger_["NyttStikk2"]->setEnabled(m.NyttStikk2);
    handlinger_["Nyttrrstrekk2"]->setEnabled(DatabaseBrukbar());
  });
  connect(nyObjekt, &QToolButton::clicked, this,
          [this, ny] { nyMeny_->popup(ny->mapToGlobal(QPoint(0, ny->height()))); });
  ny->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ny, &QToolButton::customContextMenuRequested, this,
          [this, ny](const QPoint& p) { nyMeny_->popup(ny->mapToGlobal(p)); });
}

void TObjektForm::LagMenyer() {
  QMenuBar* mb = menuBar();
  auto meny = [mb](const char* navn, const QString& tekst) {
    QMenu* m = mb->addMenu(tekst);
    m->setObjectName(navn);
    return m;
  };
  auto leggTil = [this](QMenu* m, const char* navn, const QString& tekst, const QKeySequence& tast,
                        auto handling) {
    QAction* a = m->addAction(tekst);
    a->setObjectName(navn);
    if (!tast.isEmpty()) a->setShortcut(tast);
    connect(a, &QAction::triggered, this, handling);
    handlinger_[navn] = a;
    return a;
  };

  QMenu* fil = meny("Fil1", "&Fil");
  leggTil(fil, "pnefil1", "Åpne ...", QKeySequence("Ctrl+O"), [this] { pnefil1Click(); });
  leggTil(fil, "Ny1", "Ny", QKeySequence(), [this] { Ny1Click(); });
  fil->addSeparator();
  leggTil(fil, "pnedatamappen1", "Vis datamappen", QKeySequence(),
          [] { platform().StartProg(SolvantaPath("data\\fluxa"), "", ""); });
  fil->addSeparator();
  leggTil(fil, "Avslutt1", "Avslutt", QKeySequence("Ctrl+Q"), [this] { close(); });

  QMenu* rediger = meny("Rediger2", "Rediger");
  leggTil(rediger, "Angre1", "Angre (fra sikkerhetskopi)", QKeySequence("Ctrl+Z"), [] { Angre1Click(); });
  rediger->addSeparator();
  leggTil(rediger, "RedigerNy", "Ny", QKeySequence("Ctrl+N"), [] { NyKnappClick(); });
  leggTil(rediger, "Kopier1", "Kopier", QKeySequence("Ctrl+C"), [] { CopyButtonClick(); });
  leggTil(rediger, "Klipput1", "Klipp ut", QKeySequence("Ctrl+X"), [] { CutButtonClick(); });
  leggTil(rediger, "Liminn1", "Lim inn", QKeySequence("Ctrl+V"), [] { PasteButtonClick(); });
  leggTil(rediger, "Liminnpeker1", "Lim inn peker", QKeySequence(), [] { PastePButtonClick(); });
  leggTil(rediger, "Slett1", "Slett", QKeySequence(), [] { SlettKnappClick(); });
  connect(rediger, &QMenu::aboutToShow, this, [this] {
    const RedigerTilstand r = Rediger2Click();
    handlinger_["Angre1"]->setEnabled(r.Angre);
    handlinger_["Liminn1"]->setEnabled(r.LimInn);
    handlinger_["Liminnpeker1"]->setEnabled(r.LimInnPeker);
    handlinger_["Slett1"]->setEnabled(r.Slett);
    handlinger_["Klipput1"]->setEnabled(r.KlippUt);
  });

  QMenu* sok = meny("Find", "Søk");
  leggTil(sok, "Sketterrrnr1", "Søk etter ...", QKeySequence("Ctrl+F"), [] { Sketterrrnr1Click(); });
  leggTil(sok, "Finnnesteforekomst1", "Søk videre etter neste", QKeySequence("F3"),
          [] { Finnnesteforekomst1Click(); });
  connect(sok, &QMenu::aboutToShow, this, [this] { handlinger_["Finnnesteforekomst1"]->setEnabled(FindClick()); });

  QMenu* vis = meny("Vis1", "&Vis");
  leggTil(vis, "Oppdater1", "Oppdater", QKeySequence("F5"), [] { ComboTypeChange(); });

  QMenu* ror = meny("Rrstrekk1", "Rørstrekk");
  leggTil(ror, "Nyttrrstrekk1", "Nytt rørstrekk", QKeySequence(), [] { Nyttrrstrekk1Click(); });
  leggTil(ror, "Liste1", "Vis liste", QKeySequence(), [this] { Liste1Click(); });

  QMenu* tilk = meny("Dokument1", "&Tilknytning");
  leggTil(tilk, "pnedokument1", "Åpne dokument", QKeySequence(), [] { DocButtonClick(); });
  leggTil(tilk, "Visnotat1", "Vis notat", QKeySequence(), [this] { MemoButtonClick(); });
  tilk->addSeparator();
  leggTil(tilk, "Nydokumenttilknytning1", "Ny dokumenttilknytning", QKeySequence(),
          [this] { Nydokumenttilknytning1Click(); });
  leggTil(tilk, "Nyttnotat1", "Nytt notat", QKeySequence(), [this] { Nyttnotat1Click(); });
  tilk->addSeparator();
  leggTil(tilk, "Slettdokumenttilknytning1", "Slett dokumenttilknytning", QKeySequence(),
          [] { Slettdokumenttilknytning1Click(); });
  connect(tilk, &QMenu::aboutToShow, this, [this] {
    const KnappTilstand k = OppdaterKnapper();
    const std::string doc = DokumentNavn();
    QAction* apne = handlinger_["pnedokument1"];
    apne->setEnabled(k.DocButton);
    apne->setText(k.DocButton ? Q("Åpne " + doc) : QString("Åpne dokument"));
    handlinger_["Nydokumenttilknytning1"]->setEnabled(k.Rediger && !k.DocButton);
    handlinger_["Visnotat1"]->setEnabled(k.MemoButton);
    handlinger_["Nyttnotat1"]->setEnabled(k.Rediger && !k.MemoButton);
    handlinger_["Slettdokumenttilknytning1"]->setEnabled(k.DocButton);
  });

  LagVerktoyMeny(mb, this);
  QMenu* oppsett = meny("Oppsett2", "&Oppsett");
  leggTil(oppsett, "Oppsett1", "Harvesk oppsett", QKeySequence(), [this] { VisOppsett(this); });
  LagNettMenyer(mb, this);
}

QToolButton* TObjektForm::Knapp(const char* navn) const {
  auto it = knapper_.find(navn);
  return it == knapper_.end() ? nullptr : it->second;
}

void TObjektForm::CreateAdvarselForm() {
  advarsel_ = new TAdvarselForm(this);
  plat_->warningAdded = [this](const std::string& e) {
    if (runde_) rundeAdvarsler_.push_back(e);
    else advarsel_->AddEntry(Q(e));
  };
  plat_->warningsCleared = [this] {
    if (runde_) {
      rundeSlettet_ = true;
      rundeAdvarsler_.clear();
    } else {
      advarsel_->ClearEntries();
    }
  };
  // A narrowed or maximised window leaves the list readable.
  advarsel_->setMinimumWidth(220);
  // Docked, the warnings take room of their own beside the panel instead of
  // squeezing the calculation pages.
  if (!advarsel_->isFloating() && !isMaximized()) {
    const int bredde = 300;
    resize(width() + bredde, height());
    resizeDocks({advarsel_}, {bredde}, Qt::Horizontal);
  }
}

void TObjektForm::FormCreate(const std::vector<std::string>& parametre) {
  Visning = this;
  EditorStart(parametre);
}

void TObjektForm::VisFormShow() {
  Visning = this;
  FormShow();
}

void TObjektForm::SetStatusPanel(int panel, const QString& text) {
  if (panel >= 0 && panel < 3) panels_[panel]->setText(text);
}

QString TObjektForm::StatusPanel(int panel) const {
  return panel >= 0 && panel < 3 ? panels_[panel]->text() : QString();
}

// ---- the core's refresh calls ----

void TObjektForm::FyllPanel() {
  // A run walk passes every component through here; the panel shows only
  // where it ends.
  if (runde_) {
    panelVenter_ = true;
    return;
  }
  // The panel also shows the run name and the reference numbers.
  panel_->FyllPanel();
  posisjon_->setText(Q(PlasseringTekst()));
}

void TObjektForm::VisResultater() {
  if (runde_) {
    panelVenter_ = true;
    return;
  }
  panel_->oppdater();
}

static_assert(std::is_trivially_copyable_v<KnappTilstand> && sizeof(KnappTilstand) == 18);

void TObjektForm::VisKnapper() {
  const KnappTilstand& k = Knapper();
  if (harVist_ && std::memcmp(&k, &vist_, sizeof k) == 0) return;
  vist_ = k;
  harVist_ = true;
  const std::pair<const char*, bool> tilstand[] = {
      {"oButton", k.oButton},       {"nButton", k.nButton},
      {"TopButton", k.TopButton},   {"BottomButton", k.BottomButton},
      {"hButton", k.hButton},       {"vButton", k.vButton},
      {"MostRightButton", k.MostRightButton}, {"MostLeftButton", k.MostLeftButton},
      {"HomeKnapp", k.HomeKnapp},   {"PushKnapp", k.PushKnapp},
      {"PopKnapp", k.PopKnapp},     {"DocButton", k.DocButton},
      {"MemoButton", k.MemoButton}, {"PasteButton", k.PasteButton},
      {"PastePButton", k.PastePButton}, {"SlettKnapp", k.SlettKnapp},
      {"CutButton", k.SlettKnapp},  {"NyKnapp", k.Rediger},
      {"NyObjektKnapp", k.Rediger}, {"CopyButton", k.Rediger},
      {"SpeedButton5", k.Rediger && k.oButton}, {"SpeedButton6", k.Rediger && k.nButton},
      {"KalkulerKnapp", k.HomeKnapp}, {"SpeedButton2", k.HomeKnapp},
  };
  for (const auto& [navn, paa] : tilstand)
    if (QToolButton* b = Knapp(navn)) b->setEnabled(paa);
  if (merket_) {
    merket_->setEnabled(k.Rediger);
    const QSignalBlocker blokk(merket_);
    merket_->setChecked(k.Merket);
  }
  if (rorStrekkEdit_) rorStrekkEdit_->setEnabled(k.Rediger);
}

void TObjektForm::RundeGaar(bool paa) {
  runde_ = paa;
  if (!paa && panelVenter_) {
    panelVenter_ = false;
    FyllPanel();
    VisResultater();
  }
  if (paa || !advarsel_) {
    rundeSlettet_ = false;
    rundeAdvarsler_.clear();
    return;
  }
  if (rundeSlettet_) advarsel_->ClearEntries();
  for (const auto& e : rundeAdvarsler_) advarsel_->AddEntry(Q(e));
  rundeSlettet_ = false;
  rundeAdvarsler_.clear();
}

void TObjektForm::VisTittel(const std::string& tittel) { setWindowTitle(Q(tittel)); }

void TObjektForm::VisRorStrekkNavn(const std::string& navn) {
  const QString q = Q(navn);
  if (rorStrekkEdit_->text() != q) {
    const QSignalBlocker blokk(rorStrekkEdit_);
    rorStrekkEdit_->setText(q);
  }
}

// ---- commands with dialogs ----

void TObjektForm::pnefil1Click() {
  QFileDialog dlg(this, "Åpne rørfil", Q(SolvantaPath("data\\fluxa")));
  dlg.setNameFilters({"Rørfiler (*.fluxa)", "Arbolink databaser (*.pdb256)", "Alle filer (*)"});
  dlg.selectNameFilter("Rørfiler (*.fluxa)");
  dlg.setFileMode(QFileDialog::ExistingFile);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  AapneDatabase(S(dlg.selectedFiles().first()));
}

void TObjektForm::Ny1Click() {
  QFileDialog dlg(this, "Ny", Q(SolvantaPath("data\\fluxa")));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setNameFilters({"Rørfiler (*.fluxa)", "Alle filer (*)"});
  dlg.setDefaultSuffix("fluxa");
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  NyDatabase(S(dlg.selectedFiles().first()));
}

void TObjektForm::Nydokumenttilknytning1Click() {
  const QString fil = QFileDialog::getOpenFileName(
      this, "Legg til dokument", Q(SolvantaPath("data\\docs")),
      "Alle filer (*);;PDF-filer (*.PDF);;OpenDocument-filer (*.od*);;Microsoft Office filer (*.doc* *.xls*);;"
      "Bildefiler (*.jpg *.png *.tif* *.bmp)");
  if (!fil.isEmpty()) Nydokumenttilknytning(S(fil));
}

void TObjektForm::MemoButtonClick() {
  if (!Knapper().MemoButton) return;
  TNotatForm notat(this);
  notat.exec();
  OppdaterKnapper();
}

void TObjektForm::Nyttnotat1Click() {
  if (::Nyttnotat1Click()) MemoButtonClick();
}

void TObjektForm::Liste1Click() {
  if (!DatabaseBrukbar()) return;
  TRorstrekkForm liste(this);
  liste.move(pos() + QPoint(30, 50));
  liste.exec();
  if (liste.valgt) ComboTypeChange();
}

void TObjektForm::SpeedButton2Click() {
  sum_->show();
  sum_->raise();
  sum_->Oppdater();
}

void TObjektForm::closeEvent(QCloseEvent* e) {
  WindowPlacement wp{x(), y(), width(), height(), isMaximized()};
  SaveWindow(wp, "OBJEKTFORM", "");
  if (advarsel_) advarsel_->savePlacement();
  QMainWindow::closeEvent(e);
}
