/*
 * Several ways of finding a water flow, one tab each, that hand a single number back to the
 * caller: every Hent button passes its value to Hent, which stores it in VannUttall and accepts.
 * The boxes recompute on change; fyller_ is raised while code fills boxes or tables, so their
 * change handlers do not recompute or store. The tapping-point and equipment tables are read by
 * samlesum into rows that are summed and stored back through LagreTappeRader, and epChange refills
 * them from TappeRader. The crest calculation solves in either direction, depending on which box
 * last had focus, and the conversion tab recomputes from whichever row the user is in.
 */
#include "calculators/ui/vannform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "app/advarsler.h"
#include "calculators/kalkfelles.h"
#include "calculators/ui/KalkSkjema.h"
#include "calculators/vannkalk.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"

using namespace kalkskjema;

namespace {
// The tab's object name identifies it later in the currentChanged handler.
QWidget* Fane(QTabWidget* t, const char* navn, const char* tekst) {
  auto* w = new QWidget(t);
  w->setObjectName(navn);
  t->addTab(w, QString::fromUtf8(tekst));
  return w;
}
// Starts with no rows; the three columns are name, flow in l/sec and count, and FyllGrid supplies
// the rows.
QTableWidget* Grid(QWidget* eier, const char* navn, const char* kol0) {
  auto* g = new QTableWidget(0, 3, eier);
  g->setObjectName(navn);
  g->setHorizontalHeaderLabels({QString::fromUtf8(kol0), "l/sec", "ant."});
  g->verticalHeader()->hide();
  g->setColumnWidth(0, 219);
  g->setColumnWidth(1, 60);
  g->setColumnWidth(2, 34);
  return g;
}
// The number a box hands back; not a number when the box says it could not
// be computed (read as text that would be 0).
double BoksTall(const QLineEdit* e) {
  return e->text() == QString::fromUtf8(IkkeBeregnet) ? std::nan("") : Tall(e);
}
}  // namespace

Tvannform::Tvannform(QWidget* parent) : QDialog(parent) {
  setObjectName("vannform");
  setWindowTitle("Vannmengde");
  auto* v = new QVBoxLayout(this);
  faner_ = new QTabWidget(this);
  faner_->setObjectName("PageControl1");
  v->addWidget(faner_);

  // ---- Hovedvannledning ----
  {
    QWidget* w = Fane(faner_, "TabSheet1", "Hovedvannledning");
    auto* g = new QGridLayout(w);
    int r = 0;
    ep_ = Boks(g, r++, 0, "ep", "antall innbyggere", "100");
    eqx_ = Boks(g, r, 0, "eqx", "forbruk pr. innbygger", "500");
    g->addWidget(Tekst(w, "Byer og større tettsteder 500-700 liter/døgn. Mindre tettsteder 350-500 liter/døgn"), r++, 2);
    ed_ = Boks(g, r, 0, "ed", "døgnfaktor", "1,4");
    g->addWidget(Tekst(w, "standard døgnfaktor 1.4, maks 1.6"), r++, 2);
    et_ = Boks(g, r, 0, "et", "timefaktor", "1,4");
    g->addWidget(Tekst(w, "standard døgnfaktor 1.4, maks 1.8"), r++, 2);
    eb_ = Boks(g, r, 0, "eb", "brannslokking", "35");
    g->addWidget(Tekst(w, "minimum 35 liter/sec.  Minimum trykk 3.0 - 3.5 bar trykk"), r++, 2);
    lqmax_ = new QLabel("Største vannforbruk, Q max", w);
    lqmax_->setObjectName("lqmax");
    QFont f = lqmax_->font();
    f.setBold(true);
    lqmax_->setFont(f);
    g->addWidget(lqmax_, r++, 0, 1, 3);
    auto* hent = Knapp(w, "HentHovedvann", "Hent");
    g->addWidget(hent, r++, 0);
    g->setRowStretch(r, 1);
    g->setColumnStretch(2, 1);
    // the whole showing routine, as when the dialog opens
    for (QLineEdit* e : {ep_, eqx_, ed_, et_, eb_}) connect(e, &QLineEdit::textChanged, this, [this] { epChange(); });
    // qmax comes from the last kalkq, which epChange reruns on every keystroke in these boxes.
    // Each keystroke here therefore also refills both tables and resets the crest width and flow
    // on the Renne tab.
    connect(hent, &QPushButton::clicked, this, [this] { Hent(qmax); });
  }
  // ---- Sanitæranlegg ----
  {
    QWidget* w = Fane(faner_, "TabSheet2", "Sanitæranlegg");
    auto* g = new QGridLayout(w);
    g->addWidget(Tekst(w, "Normalvannmengder for tappesteder"), 0, 0, 1, 2);
    tappe_ = Grid(w, "TappeGrid", "tappesteder");
    g->addWidget(tappe_, 1, 0, 1, 2);
    g->addWidget(Tekst(w, "Normalvannmengden er summen av alle utstyrsvannmengder"), 2, 0);
    normal_ = new QLabel(w);
    normal_->setObjectName("NormalVann");
    g->addWidget(normal_, 2, 1);
    auto* h1 = Knapp(w, "HentNormalVann", "Hent");
    g->addWidget(h1, 2, 2);
    g->addWidget(Tekst(w, "Maksimal samtidig vanmengde, basert på summen av vannmengde på tappesteder."), 3, 0);
    samtidig_ = new QLabel(w);
    samtidig_->setObjectName("MaxSamtidig");
    g->addWidget(samtidig_, 3, 1);
    auto* h2 = Knapp(w, "HentMaxSamtidig", "Hent");
    g->addWidget(h2, 3, 2);
    g->setColumnStretch(0, 1);
    // Edits in the tapping table are summed and stored at once, and the two totals below are
    // refreshed; cell writes made by FyllGrid are skipped through fyller_.
    connect(tappe_, &QTableWidget::cellChanged, this, [this] {
      if (!fyller_) TappeGridSetEditText();
    });
    connect(h1, &QPushButton::clicked, this, [this] { Hent(samlesum(tappe_, false)); });
    connect(h2, &QPushButton::clicked, this, [this] {
      const double x = samlesum(tappe_, false);
      // a sum too large has no simultaneous flow either: said, not 0
      Hent(std::isfinite(x) ? MaxSamtidigVannmengde(x, Biggest) : x);
    });
  }
  // ---- Utstyr ----
  {
    QWidget* w = Fane(faner_, "TabSheet3", "Utstyr");
    auto* g = new QGridLayout(w);
    g->addWidget(Tekst(w, "Summen av alle forbrukere og utstyr."), 0, 0);
    utstyr_ = Grid(w, "UtstyrGrid", "Utstyr");
    g->addWidget(utstyr_, 1, 0, 1, 2);
    auto* h = Knapp(w, "HentUtstyr", "Hent");
    g->addWidget(h, 2, 1);
    connect(h, &QPushButton::clicked, this, [this] { Hent(samlesum(utstyr_, true)); });
    // into the table at once, as the tapping points: the showing routine
    // refills the grid from it when the main line changes
    connect(utstyr_, &QTableWidget::cellChanged, this, [this] {
      if (!fyller_) samlesum(utstyr_, true);
    });
  }
  // ---- Overvann ----
  {
    QWidget* w = Fane(faner_, "TabSheet4", "Overvann");
    auto* g = new QGridLayout(w);
    int r = 0;
    g->addWidget(Tekst(w, "Avrenningskoeffisienter."), r++, 0, 1, 4);
    regn_ = Boks(g, r, 0, "nRegnIntensitet", "Regnintensitet:", "0,02");
    g->addWidget(Tekst(w, "Regnintensitet i l/sec pr. m². Verdiene bør vurderes lokalt, men en ofte brukt verdi er 0,02. "
                          "For ekstremvær må det regnes en faktor på 0,03. Snøsmelting tilsvarer en regnintensitet  på 0,002"),
                 r++, 2, 1, 3);
    const char* navnF[4] = {"nTakFaktor", "nAsfaltFaktor", "nGrusFaktor", "nSkogFaktor"};
    const char* navnA[4] = {"nTakAreal", "nAsfaltAreal", "nGrusAreal", "nSkogAreal"};
    const char* navnM[4] = {"nTakVannmengde", "nAsfaltmengde", "nGrusMengde", "nSkogmengde"};
    const char* tekst[4] = {"Takareal", "Asfaltert areal", "Gruslagt areal", "Skog og mark"};
    const char* start[4] = {"1", "0,95", "0,5", "0,4"};
    const char* hjelp[4] = {
        "Faktorer som er brukt for takarealet er i fra 0,85 til 1,0. Anbefalt for dimensjonering av taknedløp er 1,0.",
        "Faktorer som er brukt for asfaltert areal er i fra 0,85 til 0,95. Anbefalt faktor 0.95. I bykjerne 0,7 til 0,9. "
        "Industriområder 0,5 til 0,9.",
        "Faktorer som er brukt er i fra 0,5 til 0,8. Dette er det samme som for fjellområde uten lyng og skog",
        "Faktorer for plen, park, eng skog, fjellområde med lyng, steinet eller sandholdig grunn og dyrket mark er 0,3 "
        "til 0,5. Med god drenering kan faktoren være helt nede i 0,1. "};
    g->addWidget(new QLabel("faktor", w), r, 1);
    g->addWidget(new QLabel("areal m²", w), r++, 2);
    // Row i holds a factor box, an area box, a flow label and a help text; indexes 0..3 are roof,
    // asphalt, gravel and woodland, the same order as ut in nTakArealChange.
    for (int i = 0; i < 4; ++i) {
      faktor_[i] = Boks(g, r, 0, navnF[i], tekst[i], start[i]);
      areal_[i] = new QLineEdit("0", w);
      areal_[i]->setObjectName(navnA[i]);
      g->addWidget(areal_[i], r, 2);
      mengde_[i] = new QLabel(w);
      mengde_[i]->setObjectName(navnM[i]);
      mengde_[i]->setMinimumWidth(90);
      g->addWidget(mengde_[i], r, 3);
      auto* h = Tekst(w, hjelp[i]);
      h->setMaximumWidth(330);
      g->addWidget(h, r++, 4);
    }
    auto* hent = Knapp(w, "HentOvervann", "Hent");
    g->addWidget(hent, r++, 0);
    g->setRowStretch(r, 1);
    g->setColumnStretch(4, 1);
    for (QLineEdit* e : {regn_, faktor_[0], faktor_[1], faktor_[2], faktor_[3], areal_[0], areal_[1], areal_[2],
                         areal_[3]})
      connect(e, &QLineEdit::textChanged, this, [this] { nTakArealChange(); });
    // The sum of the four run-offs; a non-finite one makes the sum non-finite, and Hent then
    // refuses it.
    connect(hent, &QPushButton::clicked, this,
            [this] { Hent(TakVannMengde + GrusVannmengde + SkogVannMengde + AsfaltVannmengde); });
  }
  // ---- Renne ----
  {
    QWidget* w = Fane(faner_, "TabSheet5", "Renne");
    auto* g = new QGridLayout(w);
    int r = 0;
    auto* t1 = new QLabel("<b>Vannmengde over kant</b>", w);
    g->addWidget(t1, r++, 0, 1, 2);
    cFaktor_ = Boks(g, r++, 0, "cFaktor", "Faktor for vannstrøm over kant", "1,8");
    kantBredde_ = Boks(g, r++, 0, "KantBredde", "Bredde på  kant i meter (B)", "1");
    kantHoyde_ = Boks(g, r++, 0, "KantHoyde", "Høyde fra kant til vannspeil i meter (h)", "0,1");
    kantVann_ = Boks(g, r++, 0, "KantVannmengde", "Vannmengde l/sec", "0");
    auto* hk = Knapp(w, "HentKant", "Hent");
    g->addWidget(hk, r++, 1);
    g->addWidget(new QLabel("<b>Vannmengde i renne</b>", w), r++, 0, 1, 2);
    renneBredde_ = Boks(g, r++, 0, "RenneBredde", "Bredde på renne i meter", "1");
    renneNiva_ = Boks(g, r++, 0, "RenneNiva", "Vannnivå i renne i meter", "1");
    renneHast_ = Boks(g, r, 0, "RenneHastighet", "Hastighet m/sec", "1,25");
    g->addWidget(Tekst(w, "Hastighet målt 2/3 fra overflaten og ned, midt i senter av renne m/sec"), r++, 2);
    renneMengde_ = Boks(g, r++, 0, "RenneMengde", "Vannmengde l/sec", "0");
    // Read-only: this flow is only computed, from width, level and speed.
    renneMengde_->setReadOnly(true);
    auto* hr = Knapp(w, "HentRenne", "Hent");
    g->addWidget(hr, r++, 1);
    g->setRowStretch(r, 1);
    g->setColumnStretch(2, 1);
    for (QLineEdit* e : {cFaktor_, kantBredde_, kantHoyde_, kantVann_}) {
      // The focus filter on the four crest boxes decides which value cFaktorChange solves for: the
      // last box focused counts as the input the user is changing.
      e->installEventFilter(this);
      connect(e, &QLineEdit::textChanged, this, [this] {
        if (!fyller_) cFaktorChange();
      });
    }
    for (QLineEdit* e : {renneBredde_, renneNiva_, renneHast_})
      connect(e, &QLineEdit::textChanged, this, [this] { RenneHastighetChange(); });
    // BoksTall turns the IkkeBeregnet text into NaN, so Hent refuses it instead of handing back a
    // 0.
    connect(hk, &QPushButton::clicked, this, [this] { Hent(BoksTall(kantVann_)); });
    connect(hr, &QPushButton::clicked, this, [this] { Hent(BoksTall(renneMengde_)); });
  }
  // ---- Annet ----
  {
    QWidget* w = Fane(faner_, "TabSheet7", "Annet");
    auto* g = new QGridLayout(w);
    int r = 0;
    g->addWidget(new QLabel("<b>Maksimal vannmengde</b>", w), r++, 0, 1, 3);
    g->addWidget(Tekst(w, "Tar hensyn til alle parametere for objekt. Returnerer maksimal vannmengde, basert på et "
                          "minimum resttrykk nærmest mulig null."),
                 r, 0, 1, 2);
    auto* hm = Knapp(w, "HentMaxFlow", "Hent");
    g->addWidget(hm, r++, 2);
    g->addWidget(new QLabel("<b>Reynold</b>", w), r++, 0, 1, 3);
    g->addWidget(Tekst(w, "Finner maksimal vannmengde for å unngå turbulens, basert på at Reynolds tall ikke skal "
                          "overstige valgt verdi. Reynold er under 2300 for laminær strømning. Turbulent strømning er "
                          "når Reynold overstiger 5000."),
                 r++, 0, 1, 3);
    eReynold_ = Boks(g, r, 0, "eReynold", "Ønsket reynoldstall:", "5000");
    auto* hre = Knapp(w, "HentReynold", "Hent");
    g->addWidget(hre, r++, 2);
    g->addWidget(new QLabel("<b>Vortex</b>", w), r++, 0, 1, 3);
    g->addWidget(Tekst(w, "Forholdet mellom vannhastighet og høyde fra topp rør, til vannspeilet i en kum. Beregner "
                          "maksimal hastighet før virveldannelse og luftmedrivning oppstår."),
                 r++, 0, 1, 3);
    eVortex_ = Boks(g, r, 0, "eVortex", "Høyde fra topp rør til vannspeil i mm:", "800");
    auto* hv = Knapp(w, "HentVortex", "Hent");
    g->addWidget(hv, r++, 2);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    connect(hm, &QPushButton::clicked, this, [this] {
      // GetMaxFlow is asked only when the object has a positive inlet pressure head; otherwise a
      // warning is raised and 0 is handed back, which Hent accepts.
      if (ValgtObjekt.TrykkTilNaa > 0) {
        Hent(GetMaxFlow());
      } else {
        NyAdvarsel(23, "Trykkhøyde inn mangler");
        Hent(0);
      }
    });
    connect(hre, &QPushButton::clicked, this, [this] { Hent(GetLaminerFlow(Tall(eReynold_))); });
    connect(hv, &QPushButton::clicked, this, [this] { Hent(GetVortexFlow(Tall(eVortex_))); });
  }
  // ---- Omregning ----
  {
    QWidget* w = Fane(faner_, "TabSheet6", "Omregning");
    auto* g = new QGridLayout(w);
    // Index 0 is empty, so the arrays are indexed by grid rows 1..4: liters per second, liters per
    // minute, cubic per hour and cubic per day.
    const char* mn[5] = {"", "lsec", "lmin", "ktim", "kdag"};
    const char* an[5] = {"", "sec", "min", "tim", "dag"};
    const char* mt[5] = {"", "liter", "liter", "kubikk", "kubikk"};
    const char* at[5] = {"", "sekund", "minutt", "time", "døgn"};
    for (int r = 1; r <= 4; ++r) {
      mengdeRad_[r] = Boks(g, r, 0, mn[r], "", "");
      g->addWidget(new QLabel(QString::fromUtf8(mt[r]), w), r, 2);
      g->addWidget(new QLabel("pr.", w), r, 3);
      antallRad_[r] = new QLineEdit("1", w);
      antallRad_[r]->setObjectName(an[r]);
      g->addWidget(antallRad_[r], r, 4);
      g->addWidget(new QLabel(QString::fromUtf8(at[r]), w), r, 5);
      for (QLineEdit* e : {mengdeRad_[r], antallRad_[r]}) {
        // Each box carries its row number, and the focus filter copies it into omregning, so only
        // the row the user is in drives the others.
        e->setProperty("omregning", r);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [this, r] { OmregnRad(r); });
      }
    }
    auto* h = Knapp(w, "HentOmregning", "Hent");
    g->addWidget(h, 5, 1);
    g->setRowStretch(6, 1);
    g->setColumnStretch(6, 1);
    // Hands OmregningHent the amount and count of row 1, the liters-per-second row.
    connect(h, &QPushButton::clicked, this, [this] { Hent(OmregningHent(BoksTall(mengdeRad_[1]), Tall(antallRad_[1]))); });
  }
  // Slot 0 is never a row, and these arrays are only read at 1..4.
  mengdeRad_[0] = antallRad_[0] = nullptr;
  // Opening the conversion tab refills it from the object's flow; opening the Renne tab recomputes
  // the crest values from the boxes as they are.
  connect(faner_, &QTabWidget::currentChanged, this, [this](int) {
    const QString n = faner_->currentWidget()->objectName();
    if (n == "TabSheet6") TabSheet6Show();
    if (n == "TabSheet5") cFaktorChange();
  });
  resize(760, 470);
}

bool Tvannform::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    // Focus on C, B or h means the flow is computed (BRH false); focus on the flow box means h is
    // computed (BRH true).
    if (o == cFaktor_ || o == kantBredde_ || o == kantHoyde_) BRH = false;
    if (o == kantVann_) BRH = true;
    const QVariant r = o->property("omregning");
    // Only the conversion boxes have this property, so focus elsewhere leaves omregning as it was.
    if (r.isValid()) omregning = static_cast<uint8_t>(r.toInt());
  }
  return QDialog::eventFilter(o, e);
}

void Tvannform::showEvent(QShowEvent* e) {
  // Every show reloads from the current object through epChange.
  epChange();
  QDialog::showEvent(e);
}

// With fyller_ up, this recomputes qmax, refills both tables from the stored rows, recomputes the
// run-off and sets the crest from the object. BRH true makes the next cFaktorChange solve h from
// the object's flow. An Idia of 100 gives the crest width π·100/1000 ≈ 0.31416. The last three
// calls run with fyller_ down and update the crest, channel and tapping totals.
void Tvannform::epChange() {
  fyller_ = true;
  kalkq();
  FyllGrid(tappe_, false);
  FyllGrid(utstyr_, true);
  nTakArealChange();
  BRH = true;
  // the pipe's circumference as the crest, the object's flow over it
  kantBredde_->setText(Q(KalkTall(0, 5, M_PI * Idia / 1000)));
  kantVann_->setText(Q(KalkTall(0, 5, ValgtObjekt.VannMengd[1])));
  fyller_ = false;
  cFaktorChange();
  RenneHastighetChange();
  TappeGridSetEditText();
}

void Tvannform::kalkq() {
  qmax = ::kalkq(Tall(ep_), Tall(eqx_), Tall(ed_), Tall(et_), Tall(eb_));
  // qmax is kept for the main-line Hent and shown in the bold label.
  lqmax_->setText(Q(LqmaxTekst(qmax)));
}

// Replaces the table's contents with the stored rows; an empty list leaves the table as it was.
// fyller_ is saved and restored because epChange calls this with it already up, and any
// cellChanged raised by the fill is ignored.
void Tvannform::FyllGrid(QTableWidget* g, bool utstyr) {
  const bool var = fyller_;
  fyller_ = true;
  const std::vector<VannRad> rader = TappeRader(utstyr);
  if (!rader.empty()) {
    g->setRowCount(static_cast<int>(rader.size()));
    for (int i = 0; i < static_cast<int>(rader.size()); ++i) {
      g->setItem(i, 0, new QTableWidgetItem(Q(rader[i].navn)));
      g->setItem(i, 1, new QTableWidgetItem(Q(Kort(rader[i].vannmengde))));
      g->setItem(i, 2, new QTableWidgetItem(Q(Kort(rader[i].antall))));
    }
  }
  fyller_ = var;
}

// Reads every row, with missing cells as empty text for StrToDouble, sums them with GridSum and
// stores the rows back for this table kind, so the sum and the stored rows both come from the
// table as shown.
double Tvannform::samlesum(QTableWidget* g, bool utstyr) {
  std::vector<VannRad> rader;
  auto celle = [g](int r, int k) { return g->item(r, k) ? S(g->item(r, k)->text()) : std::string(); };
  for (int r = 0; r < g->rowCount(); ++r)
    rader.push_back({celle(r, 0), StrToDouble(celle(r, 1)), StrToDouble(celle(r, 2))});
  const double x = GridSum(rader, Biggest);
  LagreTappeRader(utstyr, rader);
  return x;
}

void Tvannform::TappeGridSetEditText() {
  const double x = samlesum(tappe_, false);
  normal_->setText(Q(LsecTekst(x)));
  // A non-finite sum passes through unchanged, and a sum of 0 or less shows 0 without calling
  // MaxSamtidigVannmengde.
  const double y = !std::isfinite(x) ? x : x > 0 ? MaxSamtidigVannmengde(x, Biggest) : 0;
  samtidig_->setText(Q(LsecTekst(y)));
}

void Tvannform::nTakArealChange() {
  // The rain intensity and the four run-offs are kept in shared variables, which the Overvann Hent
  // adds up.
  RegnIntensitet = Tall(regn_);
  double* ut[4] = {&TakVannMengde, &AsfaltVannmengde, &GrusVannmengde, &SkogVannMengde};
  for (int i = 0; i < 4; ++i) {
    // a run-off too large to compute says so, and makes the total one too
    *ut[i] = vm(Tall(faktor_[i]), Tall(areal_[i]), RegnIntensitet);
    mengde_[i]->setText(Q(LsecTekst(*ut[i])));
  }
}

// Solves the crest formula in the direction set by BRH: the flow from C, B and h, or h from C, B
// and the flow. When KantHoyde has no answer, the height box shows IkkeBeregnet. The target box is
// written under fyller_, so its textChanged does not start a calculation back the other way.
void Tvannform::cFaktorChange() {
  const double C = Tall(cFaktor_), B = Tall(kantBredde_);
  fyller_ = true;
  if (!BRH) {
    kantVann_->setText(Q(KalkTall(0, 5, KantVannmengde(C, B, Tall(kantHoyde_)))));
  } else {
    const auto h = KantHoyde(C, B, Tall(kantVann_));
    kantHoyde_->setText(h ? Q(DoubleToStr(0, 5, *h)) : QString::fromUtf8(IkkeBeregnet));
  }
  fyller_ = false;
}

void Tvannform::RenneHastighetChange() {
  renneMengde_->setText(Q(Kort(RenneMengde(Tall(renneBredde_), Tall(renneNiva_), Tall(renneHast_)))));
}

void Tvannform::TabSheet6Show() {
  // iOmregning blocks OmregnRad while all four rows are written from the object's flow, each for a
  // count of 1.
  iOmregning = true;
  const double F = ValgtObjekt.VannMengd[1];
  const double en[5] = {0, 1, 1, 1, 1};
  const Omregning o = OmregnFra(F, en);
  for (int r = 1; r <= 4; ++r) {
    mengdeRad_[r]->setText(Q(Kort(o.mengde[r])));
    antallRad_[r]->setText("1");
  }
  iOmregning = false;
}

// Only the row the user is in drives, and writes made by this code are blocked by iOmregning. A
// zero amount or count stops early, before any division. The row's amount per its count becomes
// l/sec through OmregningFaktor, and OmregnFra gives each other row's amount for that row's own
// count; in row 2, for example, 120 per 2 is 60 per single unit before conversion.
void Tvannform::OmregnRad(int rad) {
  if (iOmregning || omregning != rad) return;
  const double mengde = Tall(mengdeRad_[rad]), antall = Tall(antallRad_[rad]);
  if (mengde == 0 || antall == 0) return;
  const double ls = mengde / antall * OmregningFaktor(rad);
  double ant[5] = {0, 0, 0, 0, 0};
  for (int r = 1; r <= 4; ++r) ant[r] = Tall(antallRad_[r]);
  const Omregning o = OmregnFra(ls, ant);
  // the other rows, in the order the program has always written them
  static const int rekkefolge[5][3] = {{0, 0, 0}, {2, 4, 3}, {1, 4, 3}, {1, 2, 4}, {1, 2, 3}};
  iOmregning = true;
  // The driving row is never in its own list, so the text being typed there is not rewritten.
  for (int r : rekkefolge[rad]) mengdeRad_[r]->setText(Q(Kort(o.mengde[r])));
  iOmregning = false;
}

void Tvannform::Hent(double verdi) {
  if (!std::isfinite(verdi)) {
    // an overflow is never handed back as a flow; the dialog stays
    platform().MessageBox("Vannmengde", "Vannmengden kan ikke beregnes: tallene er for store.");
    return;
  }
  // Any finite value, including 0 or a negative one, is stored and ends exec.
  VannUttall = verdi;
  accept();
}

Tvannform* vannform(QWidget* parent) {
  // recreated when the window that owned it is gone
  static QPointer<Tvannform> f;
  if (!f) f = new Tvannform(parent);
  return f;
}

double HentVannMengde(QWidget* parent) {
  Tvannform* f = vannform(parent);
  // VannUttall starts at -1, so closing the dialog without any Hent returns -1.
  f->VannUttall = -1;
  f->exec();
  return f->VannUttall;
}
