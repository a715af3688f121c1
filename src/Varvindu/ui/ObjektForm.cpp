/*
 * TObjektForm is the editor's main window. Its constructor builds the tool bar, the scrolling
 * component panel, the status bar, the menus from the command table, the dock panel and the helper
 * windows, and then restores the saved placement. Commands reach the editor core through free
 * functions. The core calls back through FyllPanel, VisResultater, VisKnapper and the platform's
 * status and warning callbacks, which are set here and cleared in the destructor. While a run walk
 * goes on (runde_), panel refreshes and warnings are held back and replayed once by
 * RundeGaar(false). Tool buttons are kept by object name in knapper_ and actions in handlinger_,
 * so the code that enables them finds them by name.
 */
#include "Varvindu/ui/ObjektForm.h"
#include "calculators/ui/Verktoymeny.h"
#include "net/ui/NettMeny.h"

#include <cstring>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QTabWidget>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/hs_reg.h"
#include "app/textfil.h"
#include "app/ui/AdvarselForm.h"
#include "app/ui/FremdriftDialog.h"
#include "app/ui/QtPlatform.h"
#include "app/ui/Vindusplass.h"
#include "net/systeminfo.h"
#include "output/ui/TegneForm.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Plassering.h"
#include "Varvindu/Objektvalg.h"
#include "Varvindu/ui/DesktopForm.h"
#include "Varvindu/ui/Kommandoer.h"
#include "Varvindu/ui/ObjektMeny.h"
#include "Varvindu/ui/ObjektValgForm.h"
#include "Varvindu/ui/PanelObjekt.h"
#include "Varvindu/ui/Smaavinduer.h"
#include "settings/ui/OppsettDialog.h"
#include "rapport/rapport.h"
#include "refdata/referanseredigering.h"
#include "net/ui/NettMeny.h"
#include "rapport/ui/RapportForm.h"
#include "arbapi/ui/PointForm.h"
#include "refdata/ui/ReferanseRedigerForm.h"
#include "settings/ui/InnstillingDialog.h"

// The order of steps matters: LagMenyer must run before TObjektMeny, which finds the "Rediger2"
// menu by object name, and VisKnapper runs last, once every button it enables exists.
TObjektForm::TObjektForm(QtPlatform* plat, QWidget* parent) : QMainWindow(parent), plat_(plat) {
  setObjectName("ObjektForm");
  setWindowTitle(ProgramTittel);
  // created first, so the system information window names the program
  if (ProgramLabelName.empty()) ProgramLabelName = "Varnholt 6.18";
  // The flags give the title bar minimise and close buttons but no maximise button; a maximised
  // state can still come from the saved placement.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  // This widget holds the component panel and the mark box, and goes inside the scroll area rather
  // than becoming the central widget itself.
  auto* hoved = new QWidget(this);
  hoved->setObjectName("Hovedpanel");
  auto* hovedLayout = new QVBoxLayout(hoved);
  hovedLayout->setContentsMargins(0, 0, 0, 0);
  hovedLayout->setSpacing(0);
  // The tool bar spans the whole window, above the docked windows too.
  auto* panel2 = new QToolBar("Verktøy", this);
  panel2->setObjectName("Panel2");
  // The tool bar cannot be moved, floated or hidden from a context menu, so its buttons are always
  // at hand.
  panel2->setMovable(false);
  panel2->setFloatable(false);
  panel2->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, panel2);
  LagVerktoylinje(panel2);

  // The component panel: the fixed part with the run name and the type
  // panels on the left, the calculation pages on the right.
  panel_ = new TObjektPanel(hoved, /*medRorStrekk=*/true);
  // A stretch of 1 gives the panel all spare height in the column.
  hovedLayout->addWidget(panel_, 1);
  // The run-name box is found by object name inside the panel, which is built with medRorStrekk
  // set; VisKnapper enables it and VisRorStrekkNavn writes to it.
  rorStrekkEdit_ = panel_->Kontroll<QLineEdit>("RorStrekkEdit");
  merket_ = new QCheckBox("Merk dette objektet", hoved);
  merket_->setObjectName("Merket");
  // The box is connected through clicked, so only user clicks call MerketClick; VisKnapper's
  // setChecked does not.
  connect(merket_, &QCheckBox::clicked, this, [](bool b) { MerketClick(b); });
  // The box is placed in the left panel's layout when that panel has one; otherwise it stays a
  // child of hoved with no place in a layout.
  if (QLayout* l = panel_->Kontroll<QWidget>("Venstrepanel")->layout()) l->addWidget(merket_);
  // A type panel taller than the window scrolls; the window never grows by
  // itself when another component is shown.
  auto* rulle = new QScrollArea(this);
  rulle->setObjectName("Hovedrulle");
  rulle->setFrameShape(QFrame::NoFrame);
  // With a resizable widget, hoved fills the viewport when it is smaller than the window and
  // scrolls only when it is taller.
  rulle->setWidgetResizable(true);
  rulle->setWidget(hoved);
  setCentralWidget(rulle);

  // Tabbed docks let docked windows that share a side stack as tabs.
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
  setStyleSheet("QMainWindow::separator { background: #fff8dc; }");

  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  // Panels 0 and 1 are fixed at 208 and 80 pixels and centred; panel 2 is at least 200 pixels wide
  // and, with stretch 1, takes the rest of the bar.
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
  skrivebeskyttet_ = new QLabel(this);
  skrivebeskyttet_->setObjectName("StatusSkrivebeskyttet");
  skrivebeskyttet_->setFrameShape(QFrame::Panel);
  skrivebeskyttet_->setFrameShadow(QFrame::Sunken);
  skrivebeskyttet_->setStyleSheet("QLabel { color: #a00000; font-weight: bold; }");
  skrivebeskyttet_->setToolTip("Filen kan bare leses: endringer vises og regnes ut, men lagres ikke");
  // Hidden until VisKnapper finds a non-empty SkrivebeskyttetTekst.
  skrivebeskyttet_->hide();
  bar->addPermanentWidget(skrivebeskyttet_);
  // The callback captures this, which is why the destructor clears it.
  plat_->statusPanel = [this](int panel, const std::string& text) { SetStatusPanel(panel, Q(text)); };

  LagMenyer();
  // The object menu is given the tool bar and the Rediger menu that LagMenyer has just named
  // "Rediger2".
  new TObjektMeny(this, panel2, findChild<QMenu*>("Rediger2"));
  sum_ = new TRorSumForm(this);
  LagDokkPanel(panel2);
  objektValg_ = new TObjektValgForm(this);
  desktop_ = new TDesktopForm(this);
  // Keys are seen here before the controls get them.
  qApp->installEventFilter(this);
  // The window owns the progress dialog and hands only a raw pointer to the core; the destructor
  // resets that pointer before the member is destroyed.
  fremdrift_ = std::make_unique<TFremdriftDialog>();
  SetFremdriftVisning(fremdrift_.get());

  // The defaults are 898×550 and not maximised, and LoadWindow may replace them. The window is
  // first set to the default size, and then the saved placement is applied.
  WindowPlacement wp{0, 0, 898, 550, false};
  std::string diverse;
  LoadWindow(wp, "OBJEKTFORM", diverse);
  resize(898, 550);
  PlasserSomLagret(this, "OBJEKTFORM", wp);
  if (wp.maximized) setWindowState(windowState() | Qt::WindowMaximized);
  // The first pass: harVist_ is still false, so every button gets its state.
  VisKnapper();
}

// The filter is removed first, so no key press reaches a window being torn down; EditorSlutt runs
// only if this window is the current view.
TObjektForm::~TObjektForm() {
  qApp->removeEventFilter(this);
  SetFremdriftVisning(nullptr);
  if (Visning == this) {
    Visning = nullptr;
    EditorSlutt();
  }
  plat_->statusPanel = nullptr;
  // The warning callbacks exist only once CreateAdvarselForm has run.
  if (advarsel_) {
    plat_->warningAdded = nullptr;
    plat_->warningsCleared = nullptr;
  }
}

// eier must be a QToolBar, as the static_cast assumes. With a null handling no connection is made,
// and the caller connects the button itself. A second button with the same name replaces the first
// in knapper_.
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
  // Routed through the table, so this button and the Rapporter menu item run the same handler.
  KommandoKnapp(p, "SpeedButton10", "Rapporter", "Rapporter av objekt og rørliste", "Utskrift1");
  QToolButton* stift = LagKnapp(p, "StiftKnapp", "Fremst", "Vindu alltid fremst", nullptr);
  stift->setCheckable(true);
  // toggled, not clicked, so the new pressed state is passed on.
  connect(stift, &QToolButton::toggled, this, [this](bool paa) { StiftKnappClick(paa); });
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
  // This arrow button gets no handler here; further down it is connected to open nyMeny_ under the
  // Ny button.
  QToolButton* nyObjekt = LagKnapp(p, "NyObjektKnapp", "▾", "", nullptr);
  LagKnapp(p, "CopyButton", "Kopier", "Kopier", CopyButtonClick);
  LagKnapp(p, "CutButton", "Klipp", "Klipp ut", CutButtonClick);
  LagKnapp(p, "PasteButton", "Lim inn", "Lim inn", PasteButtonClick);
  LagKnapp(p, "PastePButton", "Peker", "Lim inn peker", PastePButtonClick);
  LagKnapp(p, "SpeedButton5", "Opp", "Flytt opp", SpeedButton5Click);
  LagKnapp(p, "SpeedButton6", "Ned", "Flytt ned", SpeedButton6Click);
  LagKnapp(p, "SlettKnapp", "Slett", "Slett dette objektet", SlettKnappClick);
  // Egenskaperforobjekt, like SpeedButton22 further down, is a Skjult row and exists only for
  // buttons and other menus.
  KommandoKnapp(p, "SpeedButton1", "Egenskaper", "Egenskaper for objekt", "Egenskaperforobjekt");
  tb->addSeparator();
  QToolButton* doc = LagKnapp(p, "DocButton", "Dok", "Åpne dokument-tilknytning", DocButtonClick);
  QToolButton* memo = LagKnapp(p, "MemoButton", "Notat", "", nullptr);
  QToolButton* sum = LagKnapp(p, "SpeedButton2", "Sum", "Summer varekostnader, arbeid og vekt", nullptr);
  QToolButton* liste = LagKnapp(p, "SpeedButton28", "Liste", "Vis liste", nullptr);
  connect(liste, &QToolButton::clicked, this, [this] { Liste1Click(); });
  KommandoKnapp(p, "SpeedButton22", "Kalkulator", "Vis kalkulator", "SpeedButton22");
  (void)doc;
  connect(memo, &QToolButton::clicked, this, [this] { MemoButtonClick(); });
  connect(sum, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });

  nyMeny_ = new QMenu(this);
  nyMeny_->setObjectName("NyMeny");
  // The actions are also stored in handlinger_, so the aboutToShow handler can find them by name;
  // handling can be any callable.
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
  // The enabled states are worked out each time the menu opens; new run only needs a writable
  // database.
  connect(nyMeny_, &QMenu::aboutToShow, this, [this] {
    const NyMenyTilstand m = NyMenyPopup();
    handlinger_["Nyttobjekt1"]->setEnabled(m.Nyttobjekt);
    handlinger_["Nyttstikk1"]->setEnabled(m.Nyttstikk1);
    handlinger_["NyttStikk2"]->setEnabled(m.NyttStikk2);
    handlinger_["Nyttrrstrekk2"]->setEnabled(DatabaseSkrivbar());
  });
  // The menu opens at the bottom-left corner of the Ny button, (0, its height) mapped to screen
  // coordinates, not under the arrow.
  connect(nyObjekt, &QToolButton::clicked, this,
          [this, ny] { nyMeny_->popup(ny->mapToGlobal(QPoint(0, ny->height()))); });
  // A right-click on Ny opens the same menu at the pointer.
  ny->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ny, &QToolButton::customContextMenuRequested, this,
          [this, ny](const QPoint& p) { nyMeny_->popup(ny->mapToGlobal(p)); });
}

// One pass over the table. menyer maps each menu's navn to its QMenu, and at() throws
// std::out_of_range when a row names a menu that has not been made yet.
void TObjektForm::LagMenyer() {
  QMenuBar* mb = menuBar();
  std::map<std::string, QMenu*> menyer;
  for (const Kommando& k : Kommandoer()) {
    if (k.slag == Kommando::Skjult) continue;
    // Only Meny rows may have an empty meny: for an item or separator row the owner would be null,
    // and the code below dereferences it.
    QMenu* eier = *k.meny ? menyer.at(k.meny) : nullptr;
    switch (k.slag) {
      case Kommando::Meny: {
        QMenu* m = nullptr;
        if (std::strcmp(k.navn, "Verktoy1") == 0) {
          // The calculators fill the tool menu; the other tools follow them.
          LagVerktoyMeny(mb, this);
          // LagVerktoyMeny must create a menu with the object name "Verktoy1"; otherwise m is null
          // and is dereferenced on the next line.
          m = mb->findChild<QMenu*>("Verktoy1");
        } else {
          m = eier ? eier->addMenu(Q(k.tekst)) : mb->addMenu(Q(k.tekst));
          m->setObjectName(k.navn);
        }
        // Shows tooltips, so the IkkeTilgjengelig text of disabled items can be seen.
        m->setToolTipsVisible(true);
        menyer[k.navn] = m;
        break;
      }
      case Kommando::Skille:
        eier->addSeparator();
        break;
      default: {
        QAction* a = eier->addAction(Q(k.tekst));
        a->setObjectName(k.navn);
        // The shortcut text, such as "Ctrl+O", is parsed by QKeySequence.
        if (*k.tast) a->setShortcut(QKeySequence(k.tast));
        if (k.handling) {
          // The function pointer is captured by value and called with this window.
          connect(a, &QAction::triggered, this, [this, h = k.handling] { h(*this); });
        } else {
          // A row without a handler stays visible but cannot be triggered.
          a->setEnabled(false);
          a->setToolTip(IkkeTilgjengelig);
        }
        handlinger_[k.navn] = a;
        break;
      }
    }
  }

  SettEtterLagring([] { ComboTypeChange(); });  // new reference values shown and used at once
  FlensRapport = FlensRapportAvGrid;            // the flange editor's "Rapport"
  InstallNettVinduer(this);                     // mail and download windows

  // The Rediger states are recomputed each time the menu opens; Kopier1 and RedigerNy are left
  // enabled.
  connect(menyer.at("Rediger2"), &QMenu::aboutToShow, this, [this] {
    const RedigerTilstand r = Rediger2Click();
    handlinger_["Angre1"]->setEnabled(r.Angre);
    handlinger_["Liminn1"]->setEnabled(r.LimInn);
    handlinger_["Liminnpeker1"]->setEnabled(r.LimInnPeker);
    handlinger_["Slett1"]->setEnabled(r.Slett);
    handlinger_["Klipput1"]->setEnabled(r.KlippUt);
  });
  // "Søk videre" is enabled only when FindClick reports a search to continue.
  connect(menyer.at("Find"), &QMenu::aboutToShow, this,
          [this] { handlinger_["Finnnesteforekomst1"]->setEnabled(FindClick()); });
  // The quick-select item is made checkable and is synced to the object selection window's
  // visibility whenever Vis opens.
  QAction* hurtigvalg = handlinger_["Objekt1"];
  hurtigvalg->setCheckable(true);
  connect(menyer.at("Vis1"), &QMenu::aboutToShow, this,
          [this, hurtigvalg] { hurtigvalg->setChecked(objektValg_ && !objektValg_->isHidden()); });
  // With a document attached the item reads "Åpne " plus its name, and new attachment is disabled;
  // with no document, open and delete are disabled. The note items follow the same rule.
  connect(menyer.at("Dokument1"), &QMenu::aboutToShow, this, [this] {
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
  // The calculators' "Kalkulator" stays last in the tool menu.
  QMenu* verktoy = menyer.at("Verktoy1");
  // When Kalkulator1 is found and a separator stands just before it, both tool items are placed
  // before that separator. alle is a copy taken before any insert, so alle[i - 1] is still the
  // separator for the second insert and the order stays Fargekode, Postnummer. When Kalkulator1 is
  // missing, indexOf gives -1 and nothing moves.
  QAction* kalkulator = verktoy->findChild<QAction*>("Kalkulator1");
  const QList<QAction*> alle = verktoy->actions();
  const qsizetype i = alle.indexOf(kalkulator);
  if (i > 0 && alle[i - 1]->isSeparator())
    for (const char* navn : {"Offshorefargekodermedier1", "Postnummer1"})
      verktoy->insertAction(alle[i - 1], handlinger_[navn]);
}

// An unknown name does nothing. A row without a handler writes "caption: IkkeTilgjengelig" to
// status panel 2, with & removed, so "&Rapporter" shows as "Rapporter: …"; a Skjult row has no
// caption and shows its navn.
void TObjektForm::KjorKommando(const char* navn) {
  const Kommando* k = FinnKommando(navn);
  if (k && k->handling) k->handling(*this);
  else if (k) SetStatusPanel(2, QString("%1: %2").arg(Q(*k->tekst ? k->tekst : navn).remove('&'), IkkeTilgjengelig));
}

// The lookup is done once, when the button is built. kommando is captured as a pointer, so it must
// outlive the button; the callers pass string literals.
QToolButton* TObjektForm::KommandoKnapp(QWidget* eier, const char* navn, const QString& tekst, const QString& hint,
                                        const char* kommando) {
  QToolButton* b = LagKnapp(eier, navn, tekst, hint, nullptr);
  const Kommando* k = FinnKommando(kommando);
  if (k && k->handling) {
    connect(b, &QToolButton::clicked, this, [this, kommando] { KjorKommando(kommando); });
  } else {
    b->setEnabled(false);
    b->setToolTip(hint + " – " + IkkeTilgjengelig);
    ventende_.insert(navn);
  }
  return b;
}

// The report window gets the caption of the current calculation page, or an empty string when the
// panel has no page control.
void TObjektForm::Utskrift1Click() {
  QTabWidget* sider = panel_->kalkPageControl();
  VisRapportForm(this, sider ? S(sider->tabText(sider->currentIndex())) : std::string());
}

// Gives nullptr for an unknown name; VisKnapper skips those.
QToolButton* TObjektForm::Knapp(const char* navn) const {
  auto it = knapper_.find(navn);
  return it == knapper_.end() ? nullptr : it->second;
}

// During a run walk, warnings are collected in rundeAdvarsler_. A clear during the walk drops what
// was collected and sets rundeSlettet_, so RundeGaar can clear the list and then add the rest.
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
    // Only a docked warning window in a window that is not maximised widens the window by 300
    // pixels and gets that width.
    const int bredde = 300;
    resize(width() + bredde, height());
    resizeDocks({advarsel_}, {bredde}, Qt::Horizontal);
  }
}

// Visning is set before EditorStart, so core callbacks made during start-up reach this window.
void TObjektForm::FormCreate(const std::vector<std::string>& parametre) {
  Visning = this;
  EditorStart(parametre);
}

// The object selection window opens with the main window only when the core asks for it.
void TObjektForm::VisFormShow() {
  Visning = this;
  FormShow();
  if (ObjektValgVedStart()) objektValg_->show();
}

// Panels are numbered 0 to 2; any other number is ignored.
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
    // Only a flag is set; RundeGaar(false) fills the panel once when the walk ends.
    panelVenter_ = true;
    return;
  }
  // The panel also shows the run name and the reference numbers.
  panel_->FyllPanel();
  // The status bar's position label follows every panel fill.
  posisjon_->setText(Q(PlasseringTekst()));
}

// The results refresh is held back during a walk in the same way as FyllPanel.
void TObjektForm::VisResultater() {
  if (runde_) {
    panelVenter_ = true;
    return;
  }
  panel_->oppdater();
}

// This guards the memcmp in VisKnapper: the struct must be byte-copyable and 18 bytes long, and
// changing its fields means updating this check.
static_assert(std::is_trivially_copyable_v<KnappTilstand> && sizeof(KnappTilstand) == 18);

// The read-only label is updated on every call; the buttons only when the state differs from the
// last one shown.
void TObjektForm::VisKnapper() {
  const KnappTilstand& k = Knapper();
  if (skrivebeskyttet_) {
    const QString tekst = Q(SkrivebeskyttetTekst());
    skrivebeskyttet_->setText(tekst);
    skrivebeskyttet_->setVisible(!tekst.isEmpty());
  }
  // The same bytes as last time mean nothing to update.
  if (harVist_ && std::memcmp(&k, &vist_, sizeof k) == 0) return;
  vist_ = k;
  harVist_ = true;
  // Several buttons share a flag: cut follows delete; move up and move down need editing plus a
  // neighbour in that direction; Kalkuler and Sum follow HomeKnapp.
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
  // Names without a button, for which Knapp gives nullptr, are skipped.
  for (const auto& [navn, paa] : tilstand)
    if (QToolButton* b = Knapp(navn)) b->setEnabled(paa);
  if (merket_) {
    merket_->setEnabled(k.Rediger);
    // The blocker keeps setChecked from emitting the box's signals.
    const QSignalBlocker blokk(merket_);
    merket_->setChecked(k.Merket);
  }
  if (rorStrekkEdit_) rorStrekkEdit_->setEnabled(k.Rediger);
  if (objektValg_) objektValg_->SettBrukbar(k.Rediger);
}

// The held panel refresh runs before the warnings are replayed. Starting a walk, or ending one
// with no warning window, drops anything collected. For example, if three warnings come, then a
// clear, then two more, the end of the walk clears the list and adds the last two.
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
  QStringList liste;
  for (const auto& e : rundeAdvarsler_) liste << Q(e);
  advarsel_->AddEntries(liste);
  rundeSlettet_ = false;
  rundeAdvarsler_.clear();
}

void TObjektForm::VisTittel(const std::string& tittel) { setWindowTitle(Q(tittel)); }

// The text is written only when it differs, and with signals blocked, so showing a name does not
// count as an edit.
void TObjektForm::VisRorStrekkNavn(const std::string& navn) {
  const QString q = Q(navn);
  if (rorStrekkEdit_->text() != q) {
    const QSignalBlocker blokk(rorStrekkEdit_);
    rorStrekkEdit_->setText(q);
  }
}

// ---- commands with dialogs ----

void TObjektForm::pnefil1Click() {
  // The dialog opens in the data folder with the rørfil filter selected. A cancel, or no selected
  // file, leaves the database as it is.
  QFileDialog dlg(this, "Åpne rørfil", Q(SolvantaPath("data\\fluxa")));
  dlg.setNameFilters({"Rørfiler (*.fluxa)", "Arbolink databaser (*.pdb256)", "Alle filer (*)"});
  dlg.selectNameFilter("Rørfiler (*.fluxa)");
  dlg.setFileMode(QFileDialog::ExistingFile);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  AapneDatabase(S(dlg.selectedFiles().first()));
}

// In save mode the dialog adds ".fluxa" to a name that has no suffix.
void TObjektForm::Ny1Click() {
  QFileDialog dlg(this, "Ny", Q(SolvantaPath("data\\fluxa")));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setNameFilters({"Rørfiler (*.fluxa)", "Alle filer (*)"});
  dlg.setDefaultSuffix("fluxa");
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  NyDatabase(S(dlg.selectedFiles().first()));
}

// getOpenFileName gives an empty string on cancel, and nothing is attached then.
void TObjektForm::Nydokumenttilknytning1Click() {
  const QString fil = QFileDialog::getOpenFileName(
      this, "Legg til dokument", Q(SolvantaPath("data\\docs")),
      "Alle filer (*);;PDF-filer (*.PDF);;OpenDocument-filer (*.od*);;Microsoft Office filer (*.doc* *.xls*);;"
      "Bildefiler (*.jpg *.png *.tif* *.bmp)");
  if (!fil.isEmpty()) Nydokumenttilknytning(S(fil));
}

// Does nothing when the object has no memo; after the modal memo window closes, the button states
// are refreshed.
void TObjektForm::MemoButtonClick() {
  if (!Knapper().MemoButton) return;
  TNotatForm notat(this);
  notat.exec();
  OppdaterKnapper();
}

void TObjektForm::Nyttnotat1Click() {
  // The :: calls the free function of the same name; only when it reports a new note is the memo
  // window opened on it.
  if (::Nyttnotat1Click()) MemoButtonClick();
}

// A modal list, offset 30 by 50 pixels from the window; the view is refreshed only when the user
// chose a run.
void TObjektForm::Liste1Click() {
  if (!DatabaseBrukbar()) return;
  TRorstrekkForm liste(this);
  liste.move(pos() + QPoint(30, 50));
  liste.exec();
  if (liste.valgt) ComboTypeChange();
}

// The sum window is not modal; each press shows it, raises it and recalculates it.
void TObjektForm::SpeedButton2Click() {
  sum_->show();
  sum_->raise();
  sum_->Oppdater();
}

// Needs the database open; after the properties dialog the current object's data is reloaded.
void TObjektForm::SpeedButton1Click() {
  if (!DataArk.IsOpen()) return;
  ChangePointer(DataArk, this);
  HentData();
}

// While a long walk runs, the close is refused and asked for again after the walk stops; that
// second close() comes back here with the walk finished.
void TObjektForm::closeEvent(QCloseEvent* e) {
  // Asked to close (a logout, a stop signal) in the middle of a long walk:
  // the walk is stopped at its next step and the window closes after it.
  if (fremdrift_ && fremdrift_->Aktiv()) {
    fremdrift_->Stopp([this] { close(); });
    e->ignore();
    return;
  }
  // Without the dock panel: it is opened again by its button.
  const int bredde = dokkPanel_ && !dokkPanel_->isHidden() ? breddeUtenDokk_ : width();
  WindowPlacement wp = Vindusplass(this, isMaximized());
  wp.width = bredde;
  SaveWindow(wp, "OBJEKTFORM", "");
  if (advarsel_) advarsel_->savePlacement();
  objektValg_->savePlacement();
  if (!desktop_->isHidden()) desktop_->savePlacement();
  const auto* sider = findChild<QTabWidget*>("KalkPageControl");
  // The current calculation page (0 without a page control) and whether quick select is open are
  // kept for the next start.
  LagreLukkeTilstand(sider ? sider->currentIndex() : 0, !objektValg_->isHidden());
  QMainWindow::closeEvent(e);
}

// ---- the commands of the menus "Vis", "XML-datafiler", "Oppsett", "Hjelp" ----

void TObjektForm::egne1Click() {
  // The drawing is open while its button is down.
  QToolButton* tegne = Knapp("TegneKnapp");
  // Only opens: click() toggles the button and emits its signals, so the drawing window sees it;
  // if the button is already down nothing happens.
  if (!tegne->isChecked()) tegne->click();
}

// Toggles the object selection window.
void TObjektForm::Objekt1Click() {
  if (objektValg_->isHidden()) {
    objektValg_->show();
    objektValg_->raise();
  } else {
    objektValg_->close();
  }
}

void TObjektForm::Snarveier1Click() { desktop_->Vis(); }

// hent is one of the table loaders, such as HentMaterialer. The panel's lists are refreshed only
// when a database is usable.
void TObjektForm::AapneXmlData(void (*hent)(const std::string&)) {
  QFileDialog dlg(this, "Åpne XML-data", Q(SolvantaPath("xml")));
  dlg.setNameFilters({"Alle filer (*)", "XML data (*.xml)"});
  dlg.setDefaultSuffix("xml");
  dlg.setFileMode(QFileDialog::ExistingFile);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  hent(S(dlg.selectedFiles().first()));
  // The lists of the panel follow the new tables.
  if (DatabaseBrukbar()) ComboTypeChange();
}

void TObjektForm::Oppstart1Click() {
  TOppstartForm oppstart(this);
  oppstart.exec();
}

// A missing help file gives a message naming the path instead of opening anything.
void TObjektForm::Plastrrhjelp1Click() {
  const std::string hjelp = DocFilPath() + "html/fluxenta/index.html";
  if (!FileExists(hjelp)) {
    platform().MessageBox("Varnholt hjelp", "Finner ikke hjelpefilen " + hjelp);
    return;
  }
  platform().ApneDokument(hjelp);
}

void TObjektForm::StiftKnappClick(bool paa) { SettAlltidFremst(this, paa); }

// ---- the dock panel ----

void TObjektForm::LagDokkPanel(QToolBar* verktoy) {
  // A cream docking site on the right, hidden beyond the window's width
  // until "Vis dokkpanelet" widens the window for it.
  dokkPanel_ = new QDockWidget(this);
  dokkPanel_->setObjectName("DockPanel");
  dokkPanel_->setWindowTitle("Dokkpanel");
  dokkPanel_->setFeatures(QDockWidget::NoDockWidgetFeatures);
  dokkPanel_->setTitleBarWidget(new QWidget(dokkPanel_));
  auto* flate = new QWidget(dokkPanel_);
  flate->setObjectName("DockFlate");
  flate->setAutoFillBackground(true);
  QPalette pal = flate->palette();
  pal.setColor(QPalette::Window, QColor(0xff, 0xf8, 0xdc));
  flate->setPalette(pal);
  flate->setMinimumWidth(40);
  dokkPanel_->setWidget(flate);
  addDockWidget(Qt::RightDockWidgetArea, dokkPanel_);
  dokkPanel_->hide();
  verktoy->addSeparator();
  LagKnapp(verktoy, "hKnapp", "Dokk ▸", "Vis dokkpanelet", nullptr);
  LagKnapp(verktoy, "vKnapp", "◂ Dokk", "Skjul dokkpanelet", nullptr)->hide();
  // A tool button hidden in a tool bar is hidden through its action.
  for (QAction* a : verktoy->actions())
    if (verktoy->widgetForAction(a) == Knapp("vKnapp")) vKnappHandling_ = a;
  for (QAction* a : verktoy->actions())
    if (verktoy->widgetForAction(a) == Knapp("hKnapp")) hKnappHandling_ = a;
  // Only one of the two dock buttons shows at a time; hKnappClick and vKnappClick swap their
  // actions.
  vKnappHandling_->setVisible(false);
  connect(Knapp("hKnapp"), &QToolButton::clicked, this, [this] { hKnappClick(); });
  connect(Knapp("vKnapp"), &QToolButton::clicked, this, [this] { vKnappClick(); });
}

// Does nothing if the panel is already shown. It remembers the width without the panel and then
// widens the window by DokkBredde for it. With warnings docked on the right, the panel is split
// off beside them.
void TObjektForm::hKnappClick() {
  if (!dokkPanel_->isHidden()) return;
  breddeUtenDokk_ = width();
  // A column of its own, beside the docked warnings.
  if (advarsel_ && !advarsel_->isFloating() && !advarsel_->isHidden() &&
      dockWidgetArea(advarsel_) == Qt::RightDockWidgetArea)
    splitDockWidget(advarsel_, dokkPanel_, Qt::Horizontal);
  dokkPanel_->show();
  resize(breddeUtenDokk_ + DokkBredde, height());
  resizeDocks({dokkPanel_}, {DokkBredde}, Qt::Horizontal);
  hKnappHandling_->setVisible(false);
  vKnappHandling_->setVisible(true);
}

// Restores the width remembered when the panel was opened.
void TObjektForm::vKnappClick() {
  if (dokkPanel_->isHidden()) return;
  dokkPanel_->hide();
  resize(breddeUtenDokk_, height());
  vKnappHandling_->setVisible(false);
  hKnappHandling_->setVisible(true);
}

// ---- keys ----

bool TObjektForm::eventFilter(QObject* o, QEvent* e) {
  // Only key presses are handled; every other event goes on as usual.
  if (e->type() != QEvent::KeyPress) return QMainWindow::eventFilter(o, e);
  auto* w = qobject_cast<QWidget*>(o);
  // Only keys meant for this window or a window docked in it. A key that a
  // menu item has taken as its shortcut never arrives here, so each command
  // runs once.
  if (!w || (w->window() != this && !(qobject_cast<QDockWidget*>(w->window()) && w->window()->parentWidget() == this)))
    return QMainWindow::eventFilter(o, e);
  // From here the key belongs to this window or to one of its docked windows.
  const auto* k = static_cast<QKeyEvent*>(e);
  // Only Shift, Ctrl and Alt count, so Ctrl+Shift+C does not match the Ctrl-only keys below.
  const Qt::KeyboardModifiers mod = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Ctrl+F1 opens the about window through its table row.
  if (k->key() == Qt::Key_F1 && mod == Qt::ControlModifier) {
    KjorKommando("Omprogrammet1");
    return true;
  }
  // F5 refreshes with any modifiers held.
  if (k->key() == Qt::Key_F5) {
    ComboTypeChange();
    return true;
  }
  if (mod != Qt::ControlModifier) return QMainWindow::eventFilter(o, e);
  // Ctrl+C, X, V and P reach the object even while their menu items are
  // disabled; a text box keeps its own copy and paste.
  const char* kommando = k->key() == Qt::Key_C   ? "Kopier1"
                         : k->key() == Qt::Key_X ? "Klipput1"
                         : k->key() == Qt::Key_V ? "Liminn1"
                         : k->key() == Qt::Key_P ? "Utskrift1"
                                                 : nullptr;
  if (!kommando) return QMainWindow::eventFilter(o, e);
  // A ShortcutOverride, ignored at first, asks the focused widget whether it wants the key itself.
  // A text box accepts Ctrl+C, for example, and then keeps its own copy.
  QKeyEvent overstyr(QEvent::ShortcutOverride, k->key(), k->modifiers());
  overstyr.ignore();
  QApplication::sendEvent(w, &overstyr);
  if (overstyr.isAccepted()) return QMainWindow::eventFilter(o, e);
  // Runs through the table even when the menu item is disabled.
  KjorKommando(kommando);
  return true;
}
