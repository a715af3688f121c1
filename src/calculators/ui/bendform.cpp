/*
 * Four calculator dialogs: bend lengths, slope, liquid column and tank heating. Each one reads its
 * boxes, calls a function from calculators/ and writes the results into labels; the shared
 * ValgtObjekt record is read when a dialog opens and written by "Hent". Each dialog lives in a
 * function-static QPointer, created on first use and again after its parent has deleted it. Bend
 * and slope run modally through exec; liquid column and heating are shown without blocking. The
 * bend and heating forms raise fyller_ while code fills their boxes, so their change handlers do
 * not recompute or write back.
 */
#include "calculators/ui/bendform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QSlider>
#include <QTabWidget>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "calculators/FallUnit.h"
#include "calculators/bendunit.h"
#include "calculators/kalkfelles.h"
#include "calculators/oppvarming.h"
#include "calculators/ui/KalkSkjema.h"
#include "calculators/vannsoyle.h"
#include "Varvindu/Varvindu.h"

using namespace kalkskjema;

// ---- Bend ----

TBendForm::TBendForm(QWidget* parent) : QDialog(parent) {
  setObjectName("BendForm");
  setWindowTitle("Beregning av byggelengder");
  auto* v = new QVBoxLayout(this);
  auto* faner = new QTabWidget(this);
  v->addWidget(faner);
  auto* w = new QWidget(faner);
  faner->addTab(w, "Sammensatte bend");
  auto* g = new QGridLayout(w);
  int r = 0;
  // Input column on the left, starting at row 0; r ends one row past the last input.
  DiaEdit = Boks(g, r++, 0, "DiaEdit", "Rørdiameter", "");
  eRadius = Boks(g, r++, 0, "eRadius", "Bøyeradius", "");
  vi = Boks(g, r, 0, "vi", "Vinkel", "0");
  Vink = new QSlider(Qt::Horizontal, w);
  Vink->setObjectName("Vink");
  // The slider holds the angle in tenths of a degree: 0..900 is 0°..90°, so 45.5° is position 455,
  // with a tick at every whole degree.
  Vink->setRange(0, 900);
  Vink->setTickInterval(10);
  Vink->setTickPosition(QSlider::TicksBelow);
  Vink->setMinimumWidth(260);
  g->addWidget(Vink, r++, 2, 1, 2);
  H1 = Boks(g, r++, 0, "H1", "Høyde c", "");
  H2 = Boks(g, r++, 0, "H2", "Høyde h", "");
  H1->setToolTip("Skriv ønsket høyde og trykk Enter for å finne vinkelen");
  H2->setToolTip("Skriv ønsket høyde og trykk Enter for å finne vinkelen");
  int rr = 0;
  // The result column on the right starts again at row 0 beside the inputs; the extra ++rr leaves
  // an empty row between b and l.
  VL = Resultat(g, rr++, 2, "VL", "Lengde a");
  bb = Resultat(g, rr++, 2, "bb", "Totallengde b");
  ++rr;
  L2 = Resultat(g, rr++, 2, "L2", "Lengde l");
  B1 = Resultat(g, rr++, 2, "B1", "Lengde x");
  // The lower labels go below whichever column is longer: inputs end with r = 5 (diameter, radius,
  // angle, c, h) and results with rr = 5 (four labels plus the gap), so Byggelengde lands on row
  // 5.
  r = std::max(r, rr);
  LabelBLB = Resultat(g, r++, 0, "LabelBLB", "Byggelengde");
  IL = Resultat(g, r++, 0, "IL", "Indre buelengde");
  YL = Resultat(g, r++, 0, "YL", "Ytre buelengde");
  CL = Resultat(g, r++, 0, "CL", "Senter buelengde");
  // A fixed-width font keeps the figures of the results lined up from one calculation to the next.
  for (QLabel* l : {VL, bb, L2, B1, LabelBLB, IL, YL, CL}) l->setFont(QFont("DejaVu Sans Mono", 10));
  auto* hent = Knapp(this, "HentKnapp", "Hent");
  v->addWidget(hent, 0, Qt::AlignRight);
  g->setRowStretch(r, 1);
  // Diameter and radius recompute directly; Vis fills them with fyller_ up, so loading an object
  // gives one calculation, not one per box.
  for (QLineEdit* e : {DiaEdit, eRadius})
    connect(e, &QLineEdit::textChanged, this, [this] {
      if (!fyller_) Kalk();
    });
  // Slider to angle box: fyller_ is up while vi is written, so the vi handler below does not push
  // the slider back. The results are then computed from the slider's position.
  connect(Vink, &QSlider::valueChanged, this, [this](int pos) {
    if (fyller_) return;
    fyller_ = true;
    vi->setText(Q(Kort(pos / 10.0)));
    H2->setText(Q(KalkTall(100, 1, SlagTall)));
    fyller_ = false;
    Kalk();
  });
  // Angle box to slider: the typed angle is clamped to 0..90 and rounded to tenths, e.g. 47.36
  // gives position 474 (47.4°), while the box keeps the typed text. The slider's own handler
  // returns early because fyller_ is set, and Kalk runs once here.
  connect(vi, &QLineEdit::textChanged, this, [this] {
    if (fyller_) return;
    const double v = Tall(vi);
    fyller_ = true;
    Vink->setValue(static_cast<int>(std::lround(std::clamp(v, 0.0, 90.0) * 10)));
    fyller_ = false;
    Kalk();
  });
  // Enter in the height boxes is handled by eventFilter, which solves for the angle instead of
  // reading the height as an input.
  H1->installEventFilter(this);
  H2->installEventFilter(this);
  connect(hent, &QPushButton::clicked, this, [this] { Hent(); });
  resize(620, 330);
}

// Enter in H1 or H2 asks BendVinkelFraHoyde for the slider position (tenths of a degree) that
// gives the typed height at the current bend radius; the last argument tells which of the two
// heights was typed. Returning true consumes the key, and other keys and objects go to the base
// filter.
bool TBendForm::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && (o == H1 || o == H2)) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      const int pos = BendVinkelFraHoyde(Tall(eRadius), Tall(static_cast<QLineEdit*>(o)), o == H1);
      // the boxes then show the heights of the angle found, also when the
      // slider is already there
      if (Vink->value() != pos) Vink->setValue(pos);
      else Kalk();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

// Fills the boxes from the selected object with fyller_ up and ends with a single Kalk. The slider
// gets the angle clamped to 0..90° in tenths, while vi shows the stored angle as it is: a stored
// 120 leaves the slider at 900.
void TBendForm::Vis() {
  const RorRecord& o = ValgtObjekt;
  fyller_ = true;
  DiaEdit->setText(Q(Kort(o.Diameter)));
  eRadius->setText(Q(Kort(o.BendRadius)));
  Vink->setValue(static_cast<int>(std::lround(std::clamp(o.Vinkel, 0.0, 90.0) * 10)));
  vi->setText(Q(Kort(o.Vinkel)));
  fyller_ = false;
  Kalk();
}

// Computes from the radius, the slider's angle (not the text in vi) and the diameter. ByggeLen is
// kept for Hent and SlagTall for the slider handler. fyller_ is saved and restored rather than
// cleared, so a caller that had it up, such as Vis or a handler, still has it up afterwards.
void TBendForm::Kalk() {
  const BendResultat b = BendKalk(Tall(eRadius), Vink->value() / 10.0, Tall(DiaEdit));
  ByggeLen = b.ByggeLen;
  SlagTall = b.SlagTall;
  const bool var = fyller_;
  fyller_ = true;
  VL->setText(Q(b.VL));
  LabelBLB->setText(Q(b.LabelBLB));
  bb->setText(Q(b.bb));
  H2->setText(Q(b.H2));
  L2->setText(Q(b.L2));
  B1->setText(Q(b.B1));
  H1->setText(Q(b.H1));
  IL->setText(Q(b.IL));
  YL->setText(Q(b.YL));
  CL->setText(Q(b.CL));
  fyller_ = var;
}

void TBendForm::Hent() {
  // A non-finite building length is refused with a message and the dialog stays open for other
  // numbers; nothing is written to the object.
  if (!std::isfinite(ByggeLen)) {
    platform().MessageBox("Beregning av byggelengder", "Byggelengden kan ikke beregnes: tallene er for store.");
    return;
  }
  // the angle the lengths were computed for: the slider's tenth of a degree
  BendHent(Vink->value() / 10.0, Tall(eRadius), ByggeLen);
  // After BendHent has written to the object, ComboTypeChange lets the editor show the new values
  // before accept ends exec.
  ComboTypeChange();
  accept();
}

void VisBendKalkulator(QWidget* parent) {
  // recreated when the window that owned it is gone
  static QPointer<TBendForm> f;
  if (!f) f = new TBendForm(parent);
  // Vis reloads from the current object on every opening, because the same dialog is reused for
  // whichever object is selected.
  f->Vis();
  f->exec();
}

// ---- Fall ----

TFallForm::TFallForm(QWidget* parent) : QDialog(parent) {
  setObjectName("FallForm");
  setWindowTitle("Fall");
  auto* g = new QGridLayout(this);
  // The slope is entered as the x in 1:x and starts at 100.
  fall = Boks(g, 0, 0, "fall", "Fall:      1:", "100");
  auto* hent = Knapp(this, "HentKnapp", "Hent");
  g->addWidget(hent, 1, 1, Qt::AlignRight);
  connect(hent, &QPushButton::clicked, this, [this] { Hent(); });
  // Enter in the slope box acts the same as the Hent button.
  connect(fall, &QLineEdit::returnPressed, this, [this] { Hent(); });
}

void TFallForm::Hent() {
  // The lift height comes from the object's pipe length and the typed slope; only a finite height
  // is stored in resultat and closes the dialog.
  const double h = FallHoyde(ValgtObjekt.RorLengde, Tall(fall));
  if (!std::isfinite(h)) {
    // nothing is handed back: the dialog stays for another slope
    platform().MessageBox("Fall", "Løftehøyden kan ikke beregnes: tallene er for store.");
    return;
  }
  resultat = h;
  accept();
}

double HentFall(QWidget* parent) {
  // recreated when the window that owned it is gone
  static QPointer<TFallForm> f;
  if (!f) f = new TFallForm(parent);
  // resultat is reset to the object's own lift height before exec, so closing without Hent returns
  // that height unchanged.
  f->resultat = ValgtObjekt.LofteHoyde;
  const std::string t = FallTekst(ValgtObjekt.RorLengde, ValgtObjekt.LofteHoyde);
  // The box is refilled only when FallTekst gives text; otherwise it keeps the last slope typed,
  // or 100 the first time.
  if (!t.empty()) f->fall->setText(Q(t));
  // Focus with the text selected lets the user type a new ratio at once.
  f->fall->setFocus();
  f->fall->selectAll();
  f->exec();
  return f->resultat;
}

// ---- Veskehøyde ----

TVeskeTankForm::TVeskeTankForm(QWidget* parent) : QDialog(parent) {
  setObjectName("VeskeTankForm");
  setWindowTitle("Veskehøyde");
  auto* h = new QHBoxLayout(this);
  auto* venstre = new QWidget(this);
  auto* g = new QGridLayout(venstre);
  g->addWidget(new QLabel("Densitet", venstre), 0, 1);
  g->addWidget(new QLabel("Høyde", venstre), 0, 2);
  // Three layers: index 0 is the top, 1 the middle and 2 the bottom. These arrays, lag_, d_, h_
  // and figur_ are all indexed the same way.
  const char* lagNavn[3] = {"Topplag", "Medielag", "Bunnlag"};
  const char* dNavn[3] = {"eDtopplag", "eDmellomlag", "eDbunnlag"};
  const char* hNavn[3] = {"eHtopplag", "eHmellomlag", "eHbunnlag"};
  const char* dStart[3] = {"0.850", "1.000", "2.000"};
  const char* hStart[3] = {"100", "900", "200"};
  for (int i = 0; i < 3; ++i) {
    lag_[i] = new QCheckBox(lagNavn[i], venstre);
    lag_[i]->setObjectName(lagNavn[i]);
    // The top and middle layers start checked and the bottom layer unchecked.
    lag_[i]->setChecked(i < 2);
    g->addWidget(lag_[i], i + 1, 0);
    d_[i] = new QLineEdit(dStart[i], venstre);
    d_[i]->setObjectName(dNavn[i]);
    h_[i] = new QLineEdit(hStart[i], venstre);
    h_[i]->setObjectName(hNavn[i]);
    g->addWidget(d_[i], i + 1, 1);
    g->addWidget(h_[i], i + 1, 2);
    connect(lag_[i], &QCheckBox::clicked, this, [this] { Kalk(); });
    // The boxes recompute on editingFinished (Enter or leaving the box), not on every keystroke.
    for (QLineEdit* e : {d_[i], h_[i]}) connect(e, &QLineEdit::editingFinished, this, [this] { Kalk(); });
  }
  trykk_ = Resultat(g, 4, 0, "TotalTrykkLabel", "Trykk i bunn");
  hoyde_ = Resultat(g, 5, 0, "TotalHoydeLabel", "Høyde alle lag");
  diff_ = Resultat(g, 6, 0, "DiffHoydeLabel", "Differansehøyde");
  g->setRowStretch(7, 1);
  h->addWidget(venstre);
  // the tank: one coloured figure per layer, shown when its box is checked
  auto* tank = new QFrame(this);
  tank->setObjectName("Tank");
  tank->setFrameShape(QFrame::Box);
  tank->setFixedWidth(110);
  auto* tv = new QVBoxLayout(tank);
  tv->setContentsMargins(2, 2, 2, 2);
  tv->setSpacing(0);
  // The stretch sits above the figures, so the layers stack down to the tank's bottom, and a
  // hidden layer leaves no gap between the others.
  tv->addStretch(1);
  const char* farge[3] = {"#e9d28a", "#9cc7e6", "#8b6f4e"};
  for (int i = 0; i < 3; ++i) {
    figur_[i] = new QLabel(lagNavn[i], tank);
    figur_[i]->setObjectName(QString("Figur") + lagNavn[i]);
    figur_[i]->setStyleSheet(QString("background:%1; padding:6px;").arg(farge[i]));
    static_cast<QLabel*>(figur_[i])->setAlignment(Qt::AlignCenter);
    tv->addWidget(figur_[i], 1);
  }
  // The arrow gets the tank and the same three figure pointers and watches their events itself.
  pil_ = new THoydepil(tank, figur_, this);
  pil_->setObjectName("Hoydepil");
  h->addWidget(pil_);
  h->addWidget(tank);
  h->setSpacing(2);
  resize(460, 240);
}

// Copies the three figure pointers and filters the events of each figure and of the tank, so a
// change of geometry or visibility repaints the arrow; the widgets themselves belong to the tank
// frame.
THoydepil::THoydepil(QWidget* tank, QWidget* const figur[3], QWidget* parent) : QWidget(parent), tank_(tank) {
  setFixedWidth(26);
  for (int i = 0; i < 3; ++i) {
    figur_[i] = figur[i];
    figur_[i]->installEventFilter(this);
  }
  tank_->installEventFilter(this);
}

bool THoydepil::eventFilter(QObject* o, QEvent* e) {
  // a layer shown or hidden moves the others: the arrow follows
  switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      update();
      break;
    default:
      break;
  }
  // The filter only observes: every event is passed on unchanged.
  return QWidget::eventFilter(o, e);
}

// The top end is the top edge of the first layer not hidden, taken in order from top to bottom,
// and the bottom end is the last row inside the tank's frame. With the top layer unchecked, the
// arrow therefore starts at the middle layer. Both points go through global coordinates because
// the figures live in the tank, a sibling of this widget. isHidden reads the explicit hide state,
// so the right layer is found even before the dialog is on screen.
QLine THoydepil::Pil() const {
  const QWidget* topp = nullptr;
  for (const QWidget* f : figur_)
    if (!topp && !f->isHidden()) topp = f;
  if (!topp) return {};
  const int x = width() / 2;
  const int y0 = mapFromGlobal(topp->mapToGlobal(QPoint(0, 0))).y();
  const int y1 = mapFromGlobal(tank_->mapToGlobal(QPoint(0, tank_->contentsRect().bottom()))).y();
  return QLine(x, y0, x, y1);
}

// Draws the line with a filled head at each end pointing outward, 8 px long and 8 px wide (a = 4),
// a 12 px tick across each end, and "h" right-aligned just left of the line at mid-height.
void THoydepil::paintEvent(QPaintEvent*) {
  const QLine l = Pil();
  if (l.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(palette().color(QPalette::WindowText), 1.2));
  p.drawLine(l);
  const int x = l.x1(), a = 4;
  p.setBrush(palette().color(QPalette::WindowText));
  p.drawPolygon(QPolygon({QPoint(x, l.y1()), QPoint(x - a, l.y1() + 2 * a), QPoint(x + a, l.y1() + 2 * a)}));
  p.drawPolygon(QPolygon({QPoint(x, l.y2()), QPoint(x - a, l.y2() - 2 * a), QPoint(x + a, l.y2() - 2 * a)}));
  // short ticks at both ends, as on a drawing
  p.drawLine(x - 6, l.y1(), x + 6, l.y1());
  p.drawLine(x - 6, l.y2(), x + 6, l.y2());
  p.drawText(QRect(0, (l.y1() + l.y2()) / 2 - 10, x - 1, 20), Qt::AlignRight | Qt::AlignVCenter, "h");
}

void TVeskeTankForm::showEvent(QShowEvent* e) {
  // Recomputes each time the dialog is shown, so the texts and the layer figures match the boxes
  // before the first paint.
  Kalk();
  QDialog::showEvent(e);
}

void TVeskeTankForm::Kalk() {
  // Each layer's checked state, density and height go to VannsoyleKalk; the labels show bottom
  // pressure, total height and difference height.
  const Vannsoyle v = VannsoyleKalk(lag_[0]->isChecked(), Tall(d_[0]), Tall(h_[0]), lag_[1]->isChecked(), Tall(d_[1]),
                                    Tall(h_[1]), lag_[2]->isChecked(), Tall(d_[2]), Tall(h_[2]));
  trykk_->setText(Q(Kort(v.SumLag.Trykk)));
  hoyde_->setText(Q(Kort(v.SumLag.Hoyde)));
  diff_->setText(Q(Kort(v.Diff())));
  // Only checked layers keep a figure; pil_->update repaints the arrow even when no visibility
  // changed.
  for (int i = 0; i < 3; ++i) figur_[i]->setVisible(lag_[i]->isChecked());
  pil_->update();
}

void VisVeskehoyde(QWidget* parent) {
  // recreated when the window that owned it is gone
  static QPointer<TVeskeTankForm> f;
  if (!f) f = new TVeskeTankForm(parent);
  // Non-modal: on a second call, show and raise bring the open window to the front instead of
  // creating another.
  f->show();
  f->raise();
}

// ---- Oppvarming ----

TVarmeform::TVarmeform(QWidget* parent) : QDialog(parent) {
  setObjectName("Varmeform");
  setWindowTitle("Oppvarming");
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  v->addLayout(g);
  int r = 0;
  TankVolum = Boks(g, r++, 0, "TankVolum", "tankvolum", "");
  MinTemp = Boks(g, r, 0, "MinTemp", "fra temperatur °C", "");
  g->addWidget(new QLabel("= returtemperatur", this), r++, 2);
  MaxTemp = Boks(g, r, 0, "MaxTemp", "til temperatur °C", "");
  g->addWidget(new QLabel("= turtemperatur", this), r, 2);
  lDelta = new QLabel(this);
  lDelta->setObjectName("lDelta");
  g->addWidget(new QLabel("Δ", this), r, 3);
  g->addWidget(lDelta, r++, 4);
  Omgivelse = Boks(g, r, 0, "Omgivelse", "omgivelsetemperatur °C", "");
  lDeltaTemp = new QLabel(this);
  lDeltaTemp->setObjectName("lDeltaTemp");
  g->addWidget(new QLabel("Δ", this), r, 3);
  g->addWidget(lDeltaTemp, r++, 4);
  g->addWidget(new QLabel("elementstørrelse KW", this), r, 0);
  ElementKW = new QComboBox(this);
  ElementKW->setObjectName("ElementKW");
  ElementKW->setEditable(true);
  // The element sizes are offered as text with decimal commas, and the box stays editable for
  // other sizes; Endret reads the current text through StrToDouble.
  for (const char* k : {"0,33", "0,67", "1", "1,5", "2", "3", "4", "4,5", "5", "6", "7,5", "9", "10", "12", "15", "30"})
    ElementKW->addItem(k);
  g->addWidget(ElementKW, r++, 1);
  ElementAnt = Boks(g, r++, 0, "ElementAnt", "antall elementer", "");
  Oppvarmingstid = Boks(g, r, 0, "Oppvarmingstid", "oppvarmingstid timer", "");
  Oppvarmingstid->setToolTip("Skriv ønsket oppvarmingstid og trykk Enter for å finne elementstørrelsen");
  g->addWidget(new QLabel("effektforbruk", this), r, 2);
  KWH = new QLabel(this);
  KWH->setObjectName("KWH");
  g->addWidget(KWH, r++, 3, 1, 2);
  g->addWidget(new QLabel("oppvarmet vannmengde", this), r, 0);
  Vannmengde = new QLabel(this);
  Vannmengde->setObjectName("Vannmengde");
  g->addWidget(Vannmengde, r, 1);
  g->addWidget(new QLabel(" l/sec", this), r++, 2);
  g->addWidget(new QLabel("rørlengde som tilsvarer samme volum som tankvolum", this), r, 0, 1, 2);
  lengd = new QLabel(this);
  lengd->setObjectName("lengd");
  g->addWidget(lengd, r++, 2, 1, 3);
  lVarmetap = Tekst(this, "");
  lVarmetap->setObjectName("lVarmetap");
  v->addWidget(lVarmetap);
  v->addWidget(new QLabel("Spesifikk varmekapasitet 4,18 J/(g·°C)", this));
  melding_ = Tekst(this, "");
  melding_->setObjectName("Melding");
  melding_->setStyleSheet("color: #a00000;");
  v->addWidget(melding_);
  auto* knapper = new QHBoxLayout;
  knapper->addStretch(1);
  auto* hent = Knapp(this, "HentKnapp", "Hent");
  auto* avbryt = Knapp(this, "AvbrytKnapp", "&Avbryt");
  knapper->addWidget(hent);
  knapper->addWidget(avbryt);
  v->addLayout(knapper);
  for (QLineEdit* e : {TankVolum, MinTemp, MaxTemp, Omgivelse, ElementAnt}) {
    // textEdited fires only on user typing, not on setText, so the refills in VisVerdier do not
    // come back here.
    connect(e, &QLineEdit::textEdited, this, [this, e] { Endret(e); });
    // once the user is done with a box it shows what the record keeps
    connect(e, &QLineEdit::editingFinished, this, [this, e] { VisVerdier(e); });
  }
  // The combo's currentTextChanged also fires when VisVerdier sets its text; fyller_ makes Endret
  // ignore that case.
  connect(ElementKW, &QComboBox::currentTextChanged, this, [this] { Endret(nullptr); });
  connect(ElementKW->lineEdit(), &QLineEdit::editingFinished, this, [this] { VisVerdier(ElementKW); });
  // Enter in the heating-time box solves for the element size instead (TidGitt).
  connect(Oppvarmingstid, &QLineEdit::returnPressed, this, [this] { TidGitt(); });
  // The record already holds the dialog's values from editing, so Hent only lets the editor show
  // them and closes.
  connect(hent, &QPushButton::clicked, this, [this] {
    ComboTypeChange();
    accept();
  });
  connect(avbryt, &QPushButton::clicked, this, [this] {
    // The dialog does not block the editor: when the user has moved to
    // another component since, the copy is not put back anywhere.
    if (GjeldendeObjektSted() == kopiSted_) {
      ValgtObjekt = KopiObjekt;
      ComboTypeChange();
    }
    QDialog::reject();
  });
  resize(640, 380);
}

// Takes the copy and its place for "Avbryt", then fills the boxes. It passes the shown values to
// VarmeSomVist with PauseKalkuler set, runs varmekalk once with it cleared, shows its error text,
// and fills again so the boxes show the computed values.
void TVarmeform::Apne() {
  KopiObjekt = ValgtObjekt;
  kopiSted_ = GjeldendeObjektSted();
  PauseKalkuler = true;
  VisVerdier();
  VarmeSomVist(ValgtObjekt);
  PauseKalkuler = false;
  std::string feil;
  varmekalk(&feil);
  melding_->setText(Q(feil));
  VisVerdier();
}

void TVarmeform::VisVerdier(QWidget* ogsa) {
  const RorRecord& o = ValgtObjekt;
  fyller_ = true;
  // the box being typed in is left alone, unless the user is done with it
  auto sett = [ogsa](QLineEdit* e, const std::string& t) {
    // With ogsa null, every focused box is skipped, which keeps the text the user is typing from
    // being replaced.
    if (!e->hasFocus() || e == ogsa) e->setText(Q(t));
  };
  sett(TankVolum, Kort(o.MaxVolum));
  sett(MinTemp, Kort(o.MinTemperatur));
  sett(MaxTemp, Kort(o.MaxTemperatur));
  sett(Omgivelse, Kort(o.OmgivelseTemperatur));
  sett(ElementAnt, std::to_string(o.ElementAntall));
  // The combo follows the same focus rule outside sett because it is not a QLineEdit.
  if (!ElementKW->hasFocus() || ElementKW == ogsa) ElementKW->setEditText(Q(KalkTall(0, 3, o.ElementKW)));
  // The derived texts come from VarmeVisning. The labels are always rewritten; only the heating
  // time goes through the focus rule because it is an input box.
  const VarmeTekster t = VarmeVisning();
  sett(Oppvarmingstid, t.Oppvarmingstid);
  Vannmengde->setText(Q(t.Vannmengde));
  KWH->setText(Q(t.KWH));
  lengd->setText(Q(t.lengd));
  lDelta->setText(Q(t.lDelta));
  lDeltaTemp->setText(Q(t.lDeltaTemp));
  lVarmetap->setText(Q(t.lVarmetap));
  fyller_ = false;
}

void TVarmeform::FolgEditor() {
  // A change made here after the user moved on is a change to the
  // component now shown; "Avbryt" then puts that one back as it was.
  if (GjeldendeObjektSted() == kopiSted_) return;
  // The copy is renewed only when the editor has moved to another component; repeated edits of the
  // same component keep the first copy.
  KopiObjekt = ValgtObjekt;
  kopiSted_ = GjeldendeObjektSted();
}

// Writes the one changed box into ValgtObjekt (nullptr stands for the combo), passes the record to
// VarmeSomVist and recomputes. A parse error for the element count is shown instead of varmekalk's
// message, so the user sees why the count did not change: typing "2,5" fails toInt and leaves
// ElementAntall as it was.
void TVarmeform::Endret(QLineEdit* e) {
  if (fyller_) return;
  FolgEditor();
  RorRecord& o = ValgtObjekt;
  std::string feil;
  if (e == TankVolum) o.MaxVolum = Tall(e);
  else if (e == MinTemp) o.MinTemperatur = Tall(e);
  else if (e == MaxTemp) o.MaxTemperatur = Tall(e);
  else if (e == Omgivelse) o.OmgivelseTemperatur = Tall(e);
  else if (e == ElementAnt) {
    // a count: text that is not a whole number leaves it unchanged
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    if (ok) o.ElementAntall = n;
    else feil = "Antall elementer må være et helt tall.";
  } else {
    o.ElementKW = StrToDouble(S(ElementKW->currentText()));
  }
  VarmeSomVist(o);
  std::string kfeil;
  varmekalk(&kfeil);
  melding_->setText(Q(feil.empty() ? kfeil : feil));
  // The refill leaves the box being typed in alone, so the partial text stays.
  VisVerdier();
}

// The wanted time goes into tankvarmetid, and VarmetidGitt solves for the element. Only on success
// is the record passed on and recomputed, and focus is taken from the time box and the combo so
// VisVerdier overwrites both with the result. On failure the error is shown and the focused box
// keeps its text.
void TVarmeform::TidGitt() {
  FolgEditor();
  std::string feil;
  tankvarmetid = Tall(Oppvarmingstid);
  if (VarmetidGitt(tankvarmetid, feil)) {
    VarmeSomVist(ValgtObjekt);
    varmekalk(&feil);
    Oppvarmingstid->clearFocus();
    ElementKW->clearFocus();
  }
  melding_->setText(Q(feil));
  VisVerdier();
}

void TVarmeform::reject() {
  // closing any other way than "Avbryt" keeps the dialog's values, and the
  // editor shows and stores them (the close box comes here too)
  ComboTypeChange();
  QDialog::reject();
}

void VisOppvarming(QWidget* parent) {
  // recreated when the window that owned it is gone
  static QPointer<TVarmeform> f;
  if (!f) f = new TVarmeform(parent);
  // Apne runs on every call, also when the window is already open, so the copy for "Avbryt" is
  // taken again from the current record.
  f->Apne();
  f->show();
  f->raise();
}
