/*
 * Builds the drawing's tool window and keeps its controls in step with the tool state in the core.
 * Each placing tool is an exclusive checkable button that calls VelgVerktoy. The rotate and nudge
 * buttons call the core directly, and the font, width and colour controls write through
 * SettFontSize, SettLinjeTykkelse and SettFarge. Aapne connects the core's callbacks, page
 * procedure and click handler to this window and the preview. closeEvent and the destructor clear
 * them again. oppdaterknapper copies the core's Tegneverktoy back into the controls with their
 * signals blocked, so nothing is written back.
 */
#include "output/ui/TegneForm.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/ui/QtPlatform.h"
#include "app/ui/Vindusplass.h"
#include "output/Tegning.h"
#include "output/tegneflate.h"
#include "output/ui/PrintForm.h"
#include "output/utskrift.h"
#include "Varvindu/Feltregler.h"
#include "Varvindu/Varvindu.h"

namespace {

// The sample line beside the line width box, drawn at the chosen width.
class LinjeProve : public QFrame {
 public:
  using QFrame::QFrame;
  // Starts at 3, matching the line width box's first text.
  int bredde = 3;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Kept between 1 and the frame's height, so a width of 0 still shows and a wide one fits the
    // 16-px frame.
    p.setPen(QPen(Qt::black, std::clamp(bredde, 1, height())));
    p.drawLine(2, height() / 2, width() - 2, height() / 2);
  }
};

// Values are in the packed layout that RedOf, GreenOf and BlueOf read. They are stored as combo
// item data, so oppdaterknapper can find an entry by value.
struct Farge {
  const char* navn;
  int32_t verdi;
};
const Farge Farger[] = {
    {"Svart", 0x000000},  {"Rødbrun", 0x000080}, {"Grønn", 0x008000}, {"Oliven", 0x008080},
    {"Marineblå", 0x800000}, {"Lilla", 0x800080}, {"Blågrønn", 0x808000}, {"Grå", 0x808080},
    {"Sølv", 0xC0C0C0},   {"Rød", 0x0000FF},     {"Lime", 0x00FF00},  {"Gul", 0x00FFFF},
    {"Blå", 0xFF0000},    {"Fuchsia", 0xFF00FF}, {"Cyan", 0xFFFF00},  {"Hvit", 0xFFFFFF},
};

struct Verktoy {
  TegneVerktoy v;
  const char* navn;
  const char* tekst;
};
// The label tools. Their buttons also take a right-click, which deletes that kind of label.
const Verktoy Etiketter[] = {
    {TegneVerktoy::Tekst, "TekstBox", "Tekst"},         {TegneVerktoy::Rornummer, "RornummerBox", "Rørnummer"},
    {TegneVerktoy::Diameter, "DiameterBox", "Diameter"}, {TegneVerktoy::Lengde, "LengdeBox", "Lengde"},
    {TegneVerktoy::Flow, "FlowBox", "Vannmengde"},       {TegneVerktoy::Trykk, "TrykkBox", "Trykk"},
    {TegneVerktoy::Vare, "VareBox", "Varedata"},         {TegneVerktoy::Kote, "KoteBox", "Kote"},
};

// Installed as the click handler once the drawing window closes, so a click on the preview only
// beeps.
void DefaultMus(int, int, int, int) { platform().Beep(); }

}  // namespace

TTegneForm::TTegneForm(QMainWindow* hoved, QToolButton* tegneKnapp)
    : QDockWidget(hoved), hoved_(hoved), tegneKnapp_(tegneKnapp) {
  setObjectName("TegneForm");
  setWindowTitle("Tegning");
  auto* innhold = new QWidget(this);
  innhold->setAutoFillBackground(true);
  QPalette pal = innhold->palette();
  pal.setColor(QPalette::Window, Qt::white);
  innhold->setPalette(pal);
  setWidget(innhold);

  auto* v = new QVBoxLayout(innhold);
  v->setContentsMargins(4, 4, 4, 4);
  v->setSpacing(2);
  auto* gruppe = new QButtonGroup(this);
  gruppe->setExclusive(true);
  // Each button is recorded in verktoy_, where Knapp looks it up. The exclusive group keeps
  // exactly one tool checked.
  auto verktoy = [&](TegneVerktoy t, const char* navn, const QString& tekst, const QString& hint) {
    QToolButton* b = LagKnapp(navn, tekst, hint);
    b->setCheckable(true);
    gruppe->addButton(b);
    verktoy_[t] = b;
    v->addWidget(b);
    connect(b, &QToolButton::clicked, this, [t] { VelgVerktoy(t); });
    return b;
  };
  QToolButton* peker = verktoy(TegneVerktoy::Peker, "PekeKnapp", "Peker",
                               "Dobbelklikk for å vise eller skjule objektvinduet");
  // Filtered for the double-click that shows or hides the editor.
  peker->installEventFilter(this);
  verktoy(TegneVerktoy::Posisjon, "objektknapp", "Posisjon", "");
  for (const Verktoy& e : Etiketter) verktoy(e.v, e.navn, e.tekst, "")->installEventFilter(this);

  auto* rot = new QGridLayout;
  rot->setSpacing(2);
  auto knapp = [&](const char* navn, const QString& tekst, const QString& hint, auto handling) {
    QToolButton* b = LagKnapp(navn, tekst, hint);
    connect(b, &QToolButton::clicked, this, handling);
    return b;
  };
  // The rotate buttons sit in the top corners, and the arrows form a cross around the empty centre
  // cell, each moving the object one step.
  rot->addWidget(knapp("SpeedButton5", "↺", "Roter mot klokken", [] { RoterMotKlokken(); }), 0, 0);
  rot->addWidget(knapp("SpeedButton6", "↻", "Roter med klokken", [] { RoterMedKlokken(); }), 0, 2);
  rot->addWidget(knapp("SpeedButton3", "↑", "Flytt objekt opp", [] { FlyttObjekt(0, -1); }), 1, 1);
  rot->addWidget(knapp("SpeedButton1", "←", "Flytt objekt til venstre", [] { FlyttObjekt(-1, 0); }), 2, 0);
  rot->addWidget(knapp("SpeedButton2", "→", "Flytt objekt til høgre", [] { FlyttObjekt(1, 0); }), 2, 2);
  rot->addWidget(knapp("SpeedButton4", "↓", "Flytt objekt ned", [] { FlyttObjekt(0, 1); }), 3, 1);
  v->addSpacing(4);
  v->addLayout(rot);
  v->addSpacing(4);

  auto* fontLabel = new QLabel("Font", this);
  fontLabel->setObjectName("FontLabel");
  v->addWidget(fontLabel);
  FontSizeCombo = new QComboBox(this);
  FontSizeCombo->setObjectName("FontSizeCombo");
  FontSizeCombo->setEditable(true);
  for (int s : {4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 30, 32}) FontSizeCombo->addItem(QString::number(s));
  // Set before the signal is connected, so building the window sends no font size to the core.
  FontSizeCombo->setCurrentText("6");
  connect(FontSizeCombo, &QComboBox::currentTextChanged, this,
          [](const QString& t) { SettFontSize(t.toStdString()); });
  v->addWidget(FontSizeCombo);

  auto* linje = new QHBoxLayout;
  LineSIzeCombo = new QComboBox(this);
  LineSIzeCombo->setObjectName("LineSIzeCombo");
  LineSIzeCombo->setEditable(true);
  for (int s : {1, 3, 5, 7, 9, 11, 13, 15}) LineSIzeCombo->addItem(QString::number(s));
  LineSIzeCombo->setCurrentText("3");
  auto* prove = new LinjeProve(this);
  LineShape = prove;
  LineShape->setObjectName("LineShape");
  LineShape->setFixedSize(28, 16);
  connect(LineSIzeCombo, &QComboBox::currentTextChanged, this, [prove](const QString& t) {
    SettLinjeTykkelse(t.toStdString());
    // The sample shows the width the core stored, not the raw text typed.
    prove->bredde = ValgtObjekt.oObjekt.Tykkelse;
    prove->update();
  });
  linje->addWidget(LineSIzeCombo, 1);
  linje->addWidget(LineShape);
  v->addLayout(linje);

  ColorBox1 = new QComboBox(this);
  ColorBox1->setObjectName("ColorBox1");
  for (const Farge& f : Farger) {
    QPixmap px(12, 12);
    px.fill(QColor(RedOf(f.verdi), GreenOf(f.verdi), BlueOf(f.verdi)));
    ColorBox1->addItem(QIcon(px), Q(f.navn), f.verdi);
  }
  // Fires on user choice only, so setting the index in code does not write a colour.
  connect(ColorBox1, &QComboBox::activated, this,
          [this](int i) { SettFarge(ColorBox1->itemData(i).toInt()); });
  v->addWidget(ColorBox1);

  v->addSpacing(6);
  QToolButton* auto_ = knapp("PlasserAutomatisk", "Plasser\nautomatisk",
                             "Plasser objektene i rørstrekket slik at de får plass på arket", [] {
                               PlasserAutomatiskSpor(Tegneomraade());
                             });
  v->addWidget(auto_);
  v->addStretch(1);

  verktoy_[TegneVerktoy::Peker]->setChecked(true);
  // Toggling the editor's button opens or closes this window. closeEvent unchecks that button with
  // its signals blocked, so closing does not loop back here.
  if (tegneKnapp_)
    connect(tegneKnapp_, &QToolButton::toggled, this, [this](bool nede) { nede ? Aapne() : (void)close(); });
  // Floating in front of the editor at first; dragged onto it, it docks.
  if (hoved_) {
    hoved_->addDockWidget(Qt::RightDockWidgetArea, this);
    setFloating(true);
  }
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  hide();
  adjustSize();
  // The width is fixed at 115 px or at the layout's width if that is wider.
  setFixedWidth(std::max(115, sizeHint().width()));
  WindowPlacement wp{0, 0, width(), std::max(538, sizeHint().height()), false};
  std::string diverse;
  LoadWindow(wp, "TEGNEFORM", diverse);
  // Only the placement comes from the stored record. The height is always at least 538 px or the
  // layout's height, whichever is larger.
  resize(width(), std::max(538, sizeHint().height()));
  PlasserSomLagret(this, "TEGNEFORM", wp);
}

TTegneForm::~TTegneForm() {
  SaveWindow(Vindusplass(this), "TEGNEFORM", "");
  // Cleared so the core never calls into a destroyed window.
  TegneVinduer = TegningVinduer{};
  TegningOppdater = nullptr;
}

QToolButton* TTegneForm::LagKnapp(const char* navn, const QString& tekst, const QString& hint) {
  auto* b = new QToolButton(this);
  b->setObjectName(navn);
  b->setText(tekst);
  if (!hint.isEmpty()) b->setToolTip(hint);
  // The buttons grow to the column's width but keep their height.
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  b->setAutoRaise(false);
  return b;
}

QToolButton* TTegneForm::Knapp(TegneVerktoy v) const {
  auto it = verktoy_.find(v);
  // Null for a tool that has no button.
  return it == verktoy_.end() ? nullptr : it->second;
}

void TTegneForm::TegnPaaNytt() {
  // Repaints only a visible preview. Note that PrintForm() creates the preview if none exists yet.
  if (PrintForm()->isVisible()) PrintForm()->paintBox()->update();
}

void TTegneForm::Aapne() {
  // These lambdas capture `this`. They stay valid because closeEvent and the destructor reset
  // them.
  TegneVinduer.HovedvinduSynlig = [this] { return hoved_->isVisible(); };
  TegneVinduer.HentData = [] { HentData(); };
  TegneVinduer.Tegn = [this] { TegnPaaNytt(); };
  TegneVinduer.oppdaterknapper = [this] { oppdaterknapper(); };
  TegningOppdater = [] { updateobject(true); };
  PrintPreView = paintTheBox;
  HitMouseDown = TegneBoksMouseDown;
  // Installs the preview under the editor only if no one has installed the hooks yet.
  if (!ShowPreviewHook) InstallPrintForm(hoved_);
  ScreenPrint();
  show();
  raise();
}

void TTegneForm::oppdaterknapper() {
  // Loads Tegneverktoy from the current object before it is shown.
  VerktoyFraObjekt();
  const QSignalBlocker b1(FontSizeCombo), b2(LineSIzeCombo), b3(ColorBox1);
  FontSizeCombo->setCurrentText(Q(Tegneverktoy.FontSize));
  LineSIzeCombo->setCurrentText(Q(Tegneverktoy.LinjeTykkelse));
  // Text that is not a number gives 0, which the sample draws as 1.
  static_cast<LinjeProve*>(LineShape)->bredde = std::atoi(Tegneverktoy.LinjeTykkelse.c_str());
  LineShape->update();
  const int i = ColorBox1->findData(Tegneverktoy.Farge);
  // A colour missing from the list leaves the box as it was.
  if (i >= 0) ColorBox1->setCurrentIndex(i);
  if (QToolButton* b = Knapp(Tegneverktoy.verktoy)) b->setChecked(true);
}

void TTegneForm::showEvent(QShowEvent* e) {
  QDockWidget::showEvent(e);
  updateinside(true);
}

void TTegneForm::closeEvent(QCloseEvent* e) {
  SaveWindow(Vindusplass(this), "TEGNEFORM", "");
  TegneVinduer = TegningVinduer{};
  TegningOppdater = nullptr;
  // The preview keeps its window but draws an empty page until the drawing is opened again.
  PrintPreView = nopaint;
  HitMouseDown = DefaultMus;
  PrintForm()->close();
  if (tegneKnapp_) {
    const QSignalBlocker b(tegneKnapp_);
    tegneKnapp_->setChecked(false);
  }
  // Brings the editor back in case a double-click on the pointer had hidden it.
  hoved_->show();
  QDockWidget::closeEvent(e);
}

bool TTegneForm::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick && o == Knapp(TegneVerktoy::Peker)) {
    // Docked, this window and the drawing would go with the editor: they
    // float first.
    if (hoved_->isVisible()) {
      if (!isFloating()) setFloating(true);
      if (!PrintForm()->isFloating()) PrintForm()->setFloating(true);
    }
    hoved_->setVisible(!hoved_->isVisible());
    // Consumed, so the double-click does not also act as a click on the tool.
    return true;
  }
  if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    for (const Verktoy& v : Etiketter)
      if (o == Knapp(v.v)) {
        // The right-press is consumed, so the button is not pressed or checked.
        SlettEtikett(v.v);
        return true;
      }
  }
  return QDockWidget::eventFilter(o, e);
}
