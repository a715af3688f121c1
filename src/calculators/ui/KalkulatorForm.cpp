/*
 * Runs the calculator window: typed numbers go to a checkable list, the tape, newest first, and
 * after each change SummerListe recomputes the sum, average, VAT and the extra calculation and
 * shows them in right-aligned labels. The list widget itself holds the state: Tape reads it out as
 * TapeTall values, and SettTape rebuilds it with its signals blocked, so each change reads, edits
 * and writes back, then sums once. Window size, panel options and the tape are loaded in the
 * constructor and saved on close.
 */
#include "calculators/ui/KalkulatorForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDrag>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/ui/QtPlatform.h"
#include "app/ui/Vindusplass.h"
#include "calculators/kalkfelles.h"
#include "net/systeminfo.h"
#include "net/ui/NettMeny.h"
#include "net/ui/SysInfoForm.h"
#include "Rorvar/Matte.h"

namespace {
QLabel* Tall(QWidget* eier, const char* navn) {
  auto* l = new QLabel(eier);
  l->setObjectName(navn);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFont(QFont("DejaVu Sans Mono", 9));
  return l;
}
QWidget* Panel(QWidget* eier, const char* navn) {
  auto* p = new QFrame(eier);
  p->setObjectName(navn);
  p->setFrameShape(QFrame::StyledPanel);
  return p;
}
// Amounts as the program shows them: 14 wide, 2 decimals, thousands grouped.
QString Belop(double x) { return Q(std::isfinite(x) ? TusenFormat(14, 2, x) : IkkeBeregnet).trimmed(); }

// A private MIME type, so the input field accepts only numbers dragged from this window's result
// labels.
const char* const TallFormat = "application/x-varnholt-kalkulatortall";
}  // namespace

QMimeData* KalkulatorTallData(const QString& etikett) {
  auto* m = new QMimeData;
  QString tall = etikett;
  // Spaces are removed so a grouped amount such as "1 234,50" reads back as a single number.
  tall.remove(' ');
  m->setText(tall);
  m->setData(TallFormat, tall.toUtf8());
  return m;
}

int KalkulatorSiffer(const QKeyEvent* k) {
#ifdef Q_OS_WIN
  // virtual keys: '0'..'9' on the top row, VK_NUMPAD0..9 on the keypad
  const quint32 vk = k->nativeVirtualKey();
  if (vk >= 0x30 && vk <= 0x39) return static_cast<int>(vk - 0x30);
  if (vk >= 0x60 && vk <= 0x69) return static_cast<int>(vk - 0x60);
#else
  // XKB key codes (X11, Wayland): 10..19 are the keys 1..9, 0 of the top row
  // on every layout; Shift and AltGr change the symbol, never the code.
  const quint32 kode = k->nativeScanCode();
  // Top-row codes 10 to 19 map to digits 1 to 9, then 0: code 10 gives 1 and 19 gives (19 - 9) %
  // 10 = 0.
  if (kode >= 10 && kode <= 19) return static_cast<int>((kode - 9) % 10);
  switch (kode) {  // the keypad
    case 90: return 0;
    case 87: return 1;
    case 88: return 2;
    case 89: return 3;
    case 83: return 4;
    case 84: return 5;
    case 85: return 6;
    case 79: return 7;
    case 80: return 8;
    case 81: return 9;
    default: break;
  }
#endif
  // When the native code matches no digit key, the Qt key still counts if it is a digit; otherwise
  // -1.
  if (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9) return k->key() - Qt::Key_0;
  return -1;
}

TKalkulatorForm::TKalkulatorForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("KalkulatorForm");
  setWindowTitle("Kalkulator");
  // the system information window names the first program window that asks
  if (ProgramLabelName.empty()) ProgramLabelName = "Kalkulator";
  auto* hoved = new QVBoxLayout(this);
  hoved->setContentsMargins(0, 0, 0, 0);
  auto* mb = new QMenuBar(this);
  hoved->setMenuBar(mb);
  innhold_ = new QWidget(this);
  innhold_->setObjectName("Innhold");
  hoved->addWidget(innhold_, 1);
  auto* v = new QVBoxLayout(innhold_);
  v->setContentsMargins(2, 2, 2, 2);
  v->setSpacing(2);

  mvaPanel = Panel(this, "mvaPanel");
  mvaPanel->setToolTip("Dobbelklikk for å hente et tall til utklippstavlen.");
  {
    auto* g = new QGridLayout(mvaPanel);
    g->addWidget(new QLabel("mva", mvaPanel), 0, 0);
    mvaLabel = Tall(mvaPanel, "mvaLabel");
    g->addWidget(mvaLabel, 0, 1);
    mva2label = new QLabel("inkl. mva", mvaPanel);
    mva2label->setObjectName("mva2label");
    g->addWidget(mva2label, 1, 0);
    inklmvalabel = Tall(mvaPanel, "inklmvalabel");
    g->addWidget(inklmvalabel, 1, 1);
    mvacheck = new QCheckBox("mva er inkludert i sum", mvaPanel);
    mvacheck->setObjectName("mvacheck");
    g->addWidget(mvacheck, 2, 0, 1, 2);
  }
  SnittPanel = Panel(this, "SnittPanel");
  {
    auto* g = new QGridLayout(SnittPanel);
    const char* tekst[4] = {"Antall", "Snitt", "Kvadrat", "Kvadratrot"};
    QLabel** ut[4] = {&ListeAntallLabel, &ListeSnittLabel, &Kvadrat, &Kvadratrot};
    const char* navn[4] = {"ListeAntallLabel", "ListeSnittLabel", "Kvadrat", "Kvadratrot"};
    for (int i = 0; i < 4; ++i) {
      g->addWidget(new QLabel(tekst[i], SnittPanel), i, 0);
      *ut[i] = Tall(SnittPanel, navn[i]);
      g->addWidget(*ut[i], i, 1);
    }
  }
  Regnepanel = Panel(this, "Regnepanel");
  {
    auto* h = new QHBoxLayout(Regnepanel);
    RegneCombo = new QComboBox(Regnepanel);
    RegneCombo->setObjectName("RegneCombo");
    RegneCombo->addItems({"%", "/", "*"});
    RegneTall = new QLineEdit("0", Regnepanel);
    RegneTall->setObjectName("RegneTall");
    RegneSum = Tall(Regnepanel, "RegneSum");
    h->addWidget(RegneCombo);
    h->addWidget(RegneTall, 1);
    h->addWidget(RegneSum, 1);
  }
  auto* inn = Panel(this, "InnPanel");
  {
    auto* g = new QGridLayout(inn);
    auto* h = new QHBoxLayout;
    g->addLayout(h, 0, 0);
    Melding = new QLabel(inn);
    Melding->setObjectName("InnMelding");
    Melding->setStyleSheet("color: #a00000;");
    // Hidden until an entry is refused with a reason; typing hides it again.
    Melding->hide();
    g->addWidget(Melding, 1, 0);
    eInn = new QLineEdit(inn);
    eInn->setObjectName("eInn");
    eInn->setAlignment(Qt::AlignRight);
    // The filter catches Enter, the letter commands, Ctrl+digit and drops on the field.
    eInn->installEventFilter(this);
    auto* c = new QPushButton("C", inn);
    c->setObjectName("CKnapp");
    c->setAutoDefault(false);
    c->setMaximumWidth(30);
    h->addWidget(eInn, 1);
    h->addWidget(c);
    connect(c, &QPushButton::clicked, eInn, &QLineEdit::clear);
  }
  auto* liste = ListePanel = Panel(this, "ListePanel");
  {
    auto* h = new QHBoxLayout(liste);
    TallListe = new QListWidget(liste);
    TallListe->setObjectName("TallListe");
    TallListe->setFont(QFont("DejaVu Sans Mono", 9));
    h->addWidget(TallListe, 1);
    auto* k = new QVBoxLayout;
    auto knapp = [this, k, liste](const char* tekst, const char* hint, auto f) {
      auto* b = new QPushButton(QString::fromUtf8(tekst), liste);
      b->setAutoDefault(false);
      if (*hint) b->setToolTip(QString::fromUtf8(hint));
      k->addWidget(b);
      connect(b, &QPushButton::clicked, this, f);
    };
    knapp("&Alle", "Merk alle", [this] { MerkAlle(1); });
    knapp("&Inverter", "", [this] { MerkAlle(-1); });
    knapp("&Lagre", "", [this] { LagreListe(); });
    knapp("&Hent", "", [this] { HentListe(); });
    knapp("&Slett", "Slett alle som ikke er merket", [this] { SlettUmerkede(); });
    k->addStretch(1);
    h->addLayout(k);
  }
  auto* sumPanel = Panel(this, "SumPanel");
  {
    auto* h = new QHBoxLayout(sumPanel);
    h->addWidget(new QLabel("Sum:", sumPanel));
    ListeSumLabel = Tall(sumPanel, "ListeSumLabel");
    ListeSumLabel->setToolTip("Dobbelklikk for å hente sum til utklippstavlen.");
    QFont f = ListeSumLabel->font();
    f.setBold(true);
    ListeSumLabel->setFont(f);
    h->addWidget(ListeSumLabel, 1);
  }
  // These panels open the colour dialog when their empty area is clicked; only the list panel
  // takes extra height.
  paneler_ = {mvaPanel, SnittPanel, Regnepanel, inn, liste, sumPanel};
  for (QWidget* w : paneler_) {
    v->addWidget(w, w == liste ? 1 : 0);
    w->installEventFilter(this);  // a click on the panel itself chooses its colour
  }
  // These labels can be dragged into the input field.
  resultater_ = {ListeSumLabel, mvaLabel, inklmvalabel, ListeAntallLabel, ListeSnittLabel, Kvadrat, Kvadratrot, RegneSum};
  for (QLabel* l : resultater_) {
    l->installEventFilter(this);
    l->setCursor(Qt::OpenHandCursor);
  }

  // ---- menus ----
  QMenu* vis = mb->addMenu("Vis");
  auto bryter = [](QMenu* m, const char* tekst) {
    QAction* a = m->addAction(QString::fromUtf8(tekst));
    a->setCheckable(true);
    return a;
  };
  visSnitt_ = bryter(vis, "Snitt");
  visMva_ = bryter(vis, "Mva");
  visRegne_ = bryter(vis, "Andre utregning");
  vis->addSeparator();
  juster_ = bryter(vis, "Juster vindu etter antall");
  overst_ = bryter(vis, "Alltid øverst");
  // Each menu switch shows or hides its panel and sums again, since SummerListe reads whether the
  // extra calculation is on.
  for (auto [a, p] : {std::pair{visSnitt_, SnittPanel}, {visMva_, mvaPanel}, {visRegne_, Regnepanel}}) {
    connect(a, &QAction::toggled, this, [this, p = p](bool paa) {
      p->setVisible(paa);
      SummerListe();
    });
  }
  connect(overst_, &QAction::toggled, this, [this](bool paa) { SettAlltidFremst(this, paa); });
  QMenu* lm = mb->addMenu("Liste");
  lm->addAction("Merk alle", this, [this] { MerkAlle(1); });
  lm->addAction("Merk ingen", this, [this] { MerkAlle(0); });
  lm->addAction("Inverter listemerker", this, [this] { MerkAlle(-1); });
  lm->addAction("Merk min og max", this, [this] {
    std::vector<TapeTall> t = Tape();
    MerkMinOgMax(t);
    SettTape(t);
    SummerListe();
  });
  lm->addSeparator();
  lm->addAction("Slett umerkede", this, [this] { SlettUmerkede(); });
  lm->addAction("Slett hele listen", this, [this] {
    // The height change is taken before the clear, while the count still holds the number of lines
    // removed.
    Vokse(-TallListe->count());
    TallListe->clear();
    SummerListe();
  });
  lm->addSeparator();
  microsoft_ = bryter(lm, "Microsoft Kalkulator modus");
  QMenu* hjelp = mb->addMenu("Hjelp");
  hjelp->setObjectName("KalkulatorHjelp1");
  hjelp->addAction("Systeminformasjon", this, [this] { VisSystemInformasjon(this); })
      ->setObjectName("Systeminformasjon1");
  hjelp->addAction("Oppdater direkte fra internett", this, [this] { Oppdaterdirektefrainternett1Click(this); })
      ->setObjectName("Oppdaterdirekte1");
  mini_ = mb->addAction("Mini");
  mini_->setObjectName("Mini");
  connect(mini_, &QAction::triggered, this, [this] { Mini(); });

  // Fires when a check box is ticked; SettTape's signal blocker keeps it silent while the list is
  // rebuilt.
  connect(TallListe, &QListWidget::itemChanged, this, [this] { SummerListe(); });
  connect(mvacheck, &QCheckBox::toggled, this, [this] { SummerListe(); });
  connect(RegneCombo, &QComboBox::currentIndexChanged, this, [this] { SummerListe(); });
  connect(RegneTall, &QLineEdit::textChanged, this, [this] { SummerListe(); });
  connect(eInn, &QLineEdit::textEdited, Melding, &QLabel::hide);

  // ---- remembered state ----
  WindowPlacement wp;
  wp.width = 260;
  wp.height = 520;
  std::string diverse;
  LoadWindow(wp, "KalkulatorForm", diverse);
  // A saved size of 0 or less falls back to 260 × 520.
  resize(wp.width > 0 ? wp.width : 260, wp.height > 0 ? wp.height : 520);
  PlasserSomLagret(this, "KalkulatorForm", wp);
  const TapeOppsett o = TolkTapeOppsett(diverse);
  visSnitt_->setChecked(o.snitt);
  visMva_->setChecked(o.mva);
  visRegne_->setChecked(o.regne);
  SnittPanel->setVisible(o.snitt);
  mvaPanel->setVisible(o.mva);
  Regnepanel->setVisible(o.regne);
  mvacheck->setChecked(o.mvaInkludert);
  RegneCombo->setCurrentIndex(o.regneart);
  microsoft_->setChecked(o.microsoft);
  overst_->setChecked(o.overst);
  RegneTall->setText(Q(o.regnetall));
  // Loads the saved tape; NavnTillegg is cleared after each load and save, so it names another
  // tape only right after a Ctrl+digit key.
  HentListe();
}

std::vector<TapeTall> TKalkulatorForm::Tape() const {
  std::vector<TapeTall> t;
  for (int i = 0; i < TallListe->count(); ++i)
    t.push_back({TallListe->item(i)->checkState() == Qt::Checked, S(TallListe->item(i)->text())});
  return t;
}

void TKalkulatorForm::SettTape(const std::vector<TapeTall>& t) {
  // Without the blocker, each added item would fire itemChanged and sum again.
  const QSignalBlocker b(TallListe);
  TallListe->clear();
  for (const TapeTall& x : t) {
    auto* it = new QListWidgetItem(Q(x.tekst), TallListe);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    it->setCheckState(x.merket ? Qt::Checked : Qt::Unchecked);
  }
}

void TKalkulatorForm::SettInnTall() {
  std::string feil;
  const double verdi = TolkTapeInn(S(eInn->text()), sum_.ListeSum, &feil);
  // A value of 0 counts as refused: a beep, and the reason shown only if TolkTapeInn gave one. A
  // typed 0 is never entered.
  if (verdi == 0) {
    platform().Beep();
    Melding->setText(Q(feil));
    Melding->setVisible(!feil.empty());
    return;
  }
  Melding->hide();
  std::vector<TapeTall> t = Tape();
  // In Microsoft mode only the newest number stays marked.
  if (microsoft_->isChecked())
    for (TapeTall& x : t) x.merket = false;
  // The new number goes first and marked; the window grows by one line if that option is on.
  t.insert(t.begin(), {true, TapeTekst(verdi)});
  SettTape(t);
  Vokse(1);
  SummerListe();
  eInn->clear();
}

void TKalkulatorForm::SummerListe() {
  TapeValg v;
  v.mvaInkludert = mvacheck->isChecked();
  v.regnepanel = visRegne_->isChecked();
  v.regneart = RegneCombo->currentIndex();
  v.regnetall = StrToDouble(S(RegneTall->text()));
  // Recomputes everything from the tape and the panel options. Kvadrat and Kvadratrot are optional
  // and show empty when absent.
  sum_ = ::SummerListe(Tape(), v);
  ListeSumLabel->setText(Belop(sum_.ListeSum));
  ListeSnittLabel->setText(Belop(sum_.ListeSnitt));
  ListeAntallLabel->setText(QString::number(sum_.ListeAntall));
  Kvadrat->setText(sum_.Kvadrat ? Belop(*sum_.Kvadrat) : QString());
  Kvadratrot->setText(sum_.Kvadratrot ? Belop(*sum_.Kvadratrot) : QString());
  RegneSum->setText(Belop(sum_.RegneSum));
  mva2label->setText(sum_.mva2label);
  mvaLabel->setText(Belop(sum_.mva));
  inklmvalabel->setText(Belop(sum_.inklmva));
}

void TKalkulatorForm::MerkAlle(int hvordan) {
  std::vector<TapeTall> t = Tape();
  // -1 inverts each mark, 1 marks all, any other value unmarks all.
  for (TapeTall& x : t) x.merket = hvordan < 0 ? !x.merket : hvordan == 1;
  SettTape(t);
  SummerListe();
}

void TKalkulatorForm::SlettUmerkede() {
  std::vector<TapeTall> t = Tape(), ny;
  for (const TapeTall& x : t)
    if (x.merket) ny.push_back(x);
  // Negative by the number of lines removed, so the window shrinks to match.
  Vokse(static_cast<int>(ny.size()) - static_cast<int>(t.size()));
  SettTape(ny);
  SummerListe();
}

void TKalkulatorForm::Vokse(int antall) {
  // 14 pixels per line, never below 120: removing 3 lines from a height of 300 gives 258.
  if (juster_->isChecked() && antall != 0) resize(width(), std::max(120, height() + 14 * antall));
}

void TKalkulatorForm::Mini() {
  // the panels cannot be squeezed into 42 pixels: only the menu bar stays
  if (mini_->text() == "Mini") {
    LastHeight = height();
    innhold_->hide();
    // The layout is updated before the resize, so the hidden content no longer holds the height
    // up.
    layout()->activate();
    resize(width(), 42);
    mini_->setText("Normal");
  } else {
    innhold_->show();
    layout()->activate();
    resize(width(), LastHeight);
    mini_->setText("Mini");
  }
}

void TKalkulatorForm::VelgFarge(QWidget* panel) {
  QColorDialog d(panel->palette().color(QPalette::Window), this);
  d.setObjectName("FargeDialog");
  // A cancelled dialog or an invalid colour changes nothing.
  if (d.exec() != QDialog::Accepted || !d.selectedColor().isValid()) return;
  auto farg = [](QWidget* w, QPalette::ColorRole rolle, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(rolle, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
  };
  farg(panel, QPalette::Window, d.selectedColor());
  // the tape goes with the panel that holds its buttons
  farg(TallListe, QPalette::Base, ListePanel->palette().color(QPalette::Window));
}

void TKalkulatorForm::LagreListe() {
  std::string melding;
  // Saved under NavnTillegg's suffix, which is then cleared so the next save goes to the plain
  // tape.
  if (!LagreTape(Tape(), NavnTillegg, &melding)) platform().MessageBox("FEIL", melding);
  NavnTillegg.clear();
}

void TKalkulatorForm::HentListe() {
  std::vector<TapeTall> t;
  // The list is replaced only when HentTape succeeds; a failed load keeps the current tape.
  if (HentTape(t, NavnTillegg)) {
    SettTape(t);
    SummerListe();
  }
  NavnTillegg.clear();
}

TapeOppsett TKalkulatorForm::Oppsett() const {
  TapeOppsett o;
  o.snitt = visSnitt_->isChecked();
  o.mva = visMva_->isChecked();
  o.regne = visRegne_->isChecked();
  o.mvaInkludert = mvacheck->isChecked();
  o.regneart = RegneCombo->currentIndex();
  o.microsoft = microsoft_->isChecked();
  o.overst = overst_->isChecked();
  o.regnetall = S(RegneTall->text());
  return o;
}

bool TKalkulatorForm::eventFilter(QObject* o, QEvent* e) {
  // Enter enters the number and is consumed, so the field gets no Enter of its own.
  if (o == eInn && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      SettInnTall();
      return true;
    }
  }
  // The commands act on key release, when the field's text is final; the press of each command
  // letter is swallowed below.
  if (o == eInn && e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    const double x = StrToDouble(S(eInn->text()));
    const bool ctrl = k->modifiers() & Qt::ControlModifier, shift = k->modifiers() & Qt::ShiftModifier;
    const int key = k->key();
    // Ctrl+Shift+3 arrives as '#' (or '"', '/' ... by layout): the physical key says which digit
    if (const int siffer = ctrl ? KalkulatorSiffer(k) : -1; siffer >= 0) {
      // Ctrl+digit saves the tape under that digit as a suffix; with Shift it loads that tape
      // instead.
      NavnTillegg = std::string(1, static_cast<char>('0' + siffer));
      shift ? HentListe() : LagreListe();
      return true;
    }
    // Other Ctrl keys, such as copy and paste, go on to the field.
    if (ctrl) return false;
    switch (key) {
      case Qt::Key_C:
        eInn->clear();
        if (shift) {
          // Shift+C empties the tape as well, without changing the window height.
          TallListe->clear();
          SummerListe();
        }
        return true;
      case Qt::Key_K: eInn->setText(Q(KalkTall(0, 0, x * x))); return true;
      case Qt::Key_P: eInn->setText(Q(DoubleToStr(0, 8, M_PI))); return true;
      case Qt::Key_R:
        // A negative number has no square root here, so the field is emptied.
        eInn->setText(x >= 0 ? Q(DoubleToStr(0, 8, std::sqrt(x))) : QString());
        return true;
      case Qt::Key_S: eInn->setText(Q(DoubleToStr2(0, 10, Sinus(x)))); return true;
      default: break;
    }
  }
  if (o == eInn && e->type() == QEvent::KeyPress) {
    // the letters are commands, not text
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (!(static_cast<QKeyEvent*>(e)->modifiers() & Qt::ControlModifier) &&
        (key == Qt::Key_C || key == Qt::Key_K || key == Qt::Key_P || key == Qt::Key_R || key == Qt::Key_S))
      return true;
  }
  // Double-clicking the sum or a VAT label copies its number without the grouping spaces.
  if (e->type() == QEvent::MouseButtonDblClick && (o == ListeSumLabel || o == mvaLabel || o == inklmvalabel)) {
    QApplication::clipboard()->setText(static_cast<QLabel*>(o)->text().remove(' '));
    return true;
  }
  // dragging a result onto the input field enters it
  auto* l = qobject_cast<QLabel*>(o);
  if (l && resultater_.contains(l) && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove)) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
      draStart_ = m->position().toPoint();
      // Consuming the press also keeps it from reaching the panel's colour click.
      return true;  // not a click on the panel behind it
    }
    if (e->type() == QEvent::MouseMove && (m->buttons() & Qt::LeftButton) && !l->text().isEmpty() &&
        (m->position().toPoint() - draStart_).manhattanLength() >= QApplication::startDragDistance()) {
      auto* d = new QDrag(l);
      d->setMimeData(KalkulatorTallData(l->text()));
      d->exec(Qt::CopyAction);
      return true;
    }
  }
  if (o == eInn && (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove)) {
    auto* d = static_cast<QDragMoveEvent*>(e);
    if (d->mimeData()->hasFormat(TallFormat)) {
      d->acceptProposedAction();
      return true;
    }
  }
  if (o == eInn && e->type() == QEvent::Drop) {
    auto* d = static_cast<QDropEvent*>(e);
    if (d->mimeData()->hasFormat(TallFormat)) {
      d->acceptProposedAction();
      // A dropped number is entered at once, as if typed and followed by Enter.
      eInn->setText(QString::fromUtf8(d->mimeData()->data(TallFormat)));
      SettInnTall();
      return true;
    }
  }
  if (auto* p = qobject_cast<QWidget*>(o); p && e->type() == QEvent::MouseButtonRelease && paneler_.contains(p)) {
    auto* m = static_cast<QMouseEvent*>(e);
    // Only a click on the panel's empty area, where no child widget is, opens the colour dialog.
    if (m->button() == Qt::LeftButton && !p->childAt(m->position().toPoint())) {
      VelgFarge(p);
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void TKalkulatorForm::closeEvent(QCloseEvent* e) {
  // Avslutning is true only while the closing state is saved.
  Avslutning = true;
  // the next showing starts whole, at the height before "Mini"
  if (mini_->text() == "Normal") Mini();
  const WindowPlacement wp = Vindusplass(this);
  SaveWindow(wp, "KalkulatorForm", TapeOppsettTekst(Oppsett()));
  NavnTillegg.clear();
  // With the suffix cleared first, the tape is saved to the plain name on each close.
  LagreListe();
  Avslutning = false;
  QWidget::closeEvent(e);
}

TKalkulatorForm* VisKalkulator(QWidget* parent) {
  // recreated when the window that owned it is gone
  static QPointer<TKalkulatorForm> f;
  // The QPointer turns null when the window is deleted, so a new one is built; otherwise the same
  // window is shown and raised.
  if (!f) f = new TKalkulatorForm(parent);
  f->show();
  f->raise();
  return f;
}
