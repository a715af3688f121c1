/*
 * Builds and runs the component panel. The left side has the type list, material, diameter, wall
 * series and one grid of boxes per component type. On the right, a page control's pages are picked
 * by flat tool buttons in two rows. User edits go through Endret to BoksEndret, and the RegelSvar
 * answer is shown by Bruk; Enter-only boxes go through Enter. FyllPanel shows the whole record and
 * oppdater refreshes the calculation pages. The fyller_ flag is raised while the program writes to
 * a box, so handlers ignore those writes; the vistTekst property remembers each box's last shown
 * text.
 */
#include "Varvindu/ui/PanelObjekt.h"
#include "Varvindu/ui/PanelHjelpeknapper.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/Felles.h"
#include "app/platform.h"
#include "app/ui/QtPlatform.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "Varvindu/Feltregler.h"
#include "Varvindu/Kalkside.h"
#include "refdata/materialvalg.h"
#include "refdata/refdata.h"

namespace {

// One row of a type panel: a box kind, its name and caption.
// Bisiden: a number list beside the box of the row before (a branch's wall
// thickness next to its diameter).
enum class Slag { Edit, Undertype, TallCombo, Bisiden, Check };
// Rows are laid out on the type's grid in table order. A Bisiden row must directly follow the row
// it sits beside, because it shares that row and borrows its caption.
struct Rad {
  Slag slag;
  const char* navn;
  const char* tekst;
};

// clang-format off
const std::vector<std::vector<Rad>> kTypeRader = {
  {{Slag::Undertype, "RorComboBox", "rørtype:"}, {Slag::Edit, "EditKappLengd", "kapplengde mm:"},
   {Slag::Edit, "LengdEdit", "rør&lengd meter:"}},
  {{Slag::Undertype, "ComboFlens", "flenstype:"}, {Slag::Edit, "EditFlensLengd", "byggelengde mm:"},
   {Slag::Edit, "EditFlensMotstand", "enkeltmotstand:"}},
  {{Slag::Undertype, "ComboBend", "bendtype:"}, {Slag::Edit, "EditBendVinkel", "vinkel grader:"},
   {Slag::Edit, "EditBendGangerD", "radius x D:"}, {Slag::Edit, "EditBendRadius", "radius mm:"},
   {Slag::Edit, "EditBendMotstand", "enkeltmotstand:"}},
  {{Slag::Undertype, "ComboTror", "T-rørtype:"}, {Slag::Edit, "EditTrorLengd", "byggelengde mm:"},
   {Slag::Edit, "EDitStikkLengd", "stikklengde mm:"}, {Slag::TallCombo, "ComboTrorRed", "stikk Ø / s:"},
   {Slag::Bisiden, "ComboTrorS", ""}, {Slag::Edit, "EditTrorVInkel", "vinkel grader:"},
   {Slag::Edit, "EditMotstandTror", "motstand løp:"}, {Slag::Edit, "EditMotstandStikk", "motstand stikk:"}},
  {{Slag::Undertype, "ComboKryss", "krysstype:"}, {Slag::Edit, "EditKryssLengd", "byggelengde mm:"},
   {Slag::Edit, "EditKryssStikkLengd", "stikk 1 lengde mm:"}, {Slag::Edit, "EditKryssStikkLengd2", "stikk 2 lengde mm:"},
   {Slag::TallCombo, "ComboKryssRed", "stikk 1 Ø / s:"}, {Slag::Bisiden, "ComboKryssS", ""},
   {Slag::TallCombo, "ComboKryssRed2", "stikk 2 Ø / s:"}, {Slag::Bisiden, "ComboKryssS2", ""},
   {Slag::Edit, "EditMotstandKryss", "motstand løp:"}, {Slag::Edit, "EditMotstandKryssSTikk", "motstand stikk 1:"},
   {Slag::Edit, "EditMotstandKryssStikk2", "motstand stikk 2:"}},
  {{Slag::Undertype, "ComboMuffe", "muffetype:"}, {Slag::Edit, "EditMuffeLengd", "byggelengde mm:"},
   {Slag::Edit, "EditMuffeGangerD", "lengde x D:"}, {Slag::Edit, "EditMuffeMotstand", "enkeltmotstand:"}},
  {{Slag::Undertype, "ComboReduksjon", "reduksjonstype:"}, {Slag::TallCombo, "Diameter2Combo", "Ø ut / s:"},
   {Slag::Bisiden, "s2Combo", ""}, {Slag::Edit, "EditRedLengd", "byggelengde mm:"},
   {Slag::Edit, "EditRedGangerD", "lengde x D:"}, {Slag::Edit, "EditRedMotstand", "enkeltmotstand:"}},
  {{Slag::Undertype, "ComboFilter", "filtertype:"}, {Slag::Edit, "EditFilterLengd", "byggelengde mm:"},
   {Slag::Edit, "EditMotstandFilter", "enkeltmotstand:"}},
  {{Slag::Undertype, "ComboVentil", "ventiltype:"}, {Slag::Edit, "EditVentilLengd", "byggelengde mm:"},
   {Slag::Edit, "EditVentilMotstand", "enkeltmotstand:"}, {Slag::Edit, "ventiltrykk", "innstilt trykk:"},
   {Slag::Check, "RegulerVentil", "regulerbar"}, {Slag::Check, "ventillukket", "lukket"}},
  {{Slag::Undertype, "COmboTankType", "tanktype:"}, {Slag::Edit, "EditTankVolum", "tankvolum:"},
   {Slag::Edit, "EditTankTrykk", "trykkhøyde mvs:"}, {Slag::Edit, "NStall", "NS"},
   {Slag::Edit, "EditTankMotstand", "enkeltmotstand:"}},
  {{Slag::Edit, "EditArmaturTekst", "armatur:"}, {Slag::Edit, "EditArmaturLengd", "byggelengde mm:"},
   {Slag::Edit, "EditArmaturGangerD", "lengde x D:"}, {Slag::Edit, "EditArmaturMotstand", "enkeltmotstand:"}},
  {{Slag::Undertype, "ComboPumpe", "pumpetype:"}, {Slag::Edit, "EditTrykkPumpe", "trykkøkning"},
   {Slag::Edit, "EditPumpeKurve", "pumpekurve"}, {Slag::Edit, "WattEdit", "Energiforbruk W"},
   {Slag::Edit, "FaseEdit", "faser"}},
};
// clang-format on

// Boxes that act on Enter only.
bool PaaEnter(const std::string& navn) {
  // Only these four boxes act on Enter. Every other line edit goes to Endret on each text change
  // (see Edit).
  return navn == "editND" || navn == "EditBueLengde" || navn == "EditTilKote" || navn == "EditmSec";
}

// The text a box last showed from the record (set by the program, or
// applied from the user's typing); a box left without applying what was
// typed shows it again, and a list box's typed text counts only once.
const char* const kVist = "vistTekst";

// An unset property gives an empty string, so a box never shown from the record compares as empty.
QString Vist(const QObject* o) { return o->property(kVist).toString(); }
void SettVist(QObject* o, const QString& t) { o->setProperty(kVist, t); }

// A caption as the user reads it: no access-key marker, no colon.
std::string RensLedetekst(QString t) {
  // A doubled "&&" is set aside in a temporary character, single markers are removed, and the
  // literal ampersand is restored. For example, "rør&lengd meter:" becomes "rørlengd meter".
  t.replace("&&", QChar(0x1F));
  t.remove('&');
  t.replace(QChar(0x1F), '&');
  t = t.trimmed();
  while (t.endsWith(':')) t.chop(1);
  return S(t.trimmed());
}

}  // namespace

TObjektPanel::TObjektPanel(QWidget* parent, bool medRorStrekk) : QWidget(parent) {
  setObjectName("ObjektPanel");
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(2, 2, 2, 2);
  h->setSpacing(2);
  venstre_ = new QWidget(this);
  venstre_->setObjectName("Venstrepanel");
  // The left side keeps a fixed width, and the right side takes the rest (stretch 1 below).
  venstre_->setFixedWidth(318);
  h->addWidget(venstre_);
  auto* skille = new QFrame(this);
  skille->setObjectName("BevelDivider");
  skille->setFrameShape(QFrame::VLine);
  skille->setFrameShadow(QFrame::Sunken);
  h->addWidget(skille);
  // The pages are chosen with flat buttons in two rows (eleven captions do
  // not fit one tab row at the window's width); the page control keeps the
  // pages and which of them are offered.
  auto* hoyre = new QWidget(this);
  auto* hv = new QVBoxLayout(hoyre);
  hv->setContentsMargins(0, 0, 0, 0);
  hv->setSpacing(0);
  sideKnapper_ = new QWidget(hoyre);
  sideKnapper_->setObjectName("KalkPageKnapper");
  hv->addWidget(sideKnapper_);
  sider_ = new QTabWidget(hoyre);
  sider_->setObjectName("KalkPageControl");
  sider_->setDocumentMode(true);
  // The tab bar is hidden because the tool buttons built below replace it.
  sider_->tabBar()->hide();
  hv->addWidget(sider_, 1);
  h->addWidget(hoyre, 1);
  LagVenstre(venstre_);
  // Without the pipe run, its box is hidden and its object name cleared, so Kontroll and findChild
  // no longer find it. Its caption is hidden and dropped from tekster_.
  if (!medRorStrekk) {
    if (auto* e = Kontroll<QLineEdit>("RorStrekkEdit")) {
      e->hide();
      e->setObjectName("");
      if (QLabel* l = tekster_["RorStrekkEdit"]) l->hide();
      tekster_.erase("RorStrekkEdit");
    }
  }
  // Order matters: LagHjelpeknapper looks up boxes made by LagVenstre and LagSider, and the page
  // buttons come last so that sider_->count() is final.
  LagSider();
  LagHjelpeknapper(this);
  auto* kv = new QVBoxLayout(sideKnapper_);
  kv->setContentsMargins(2, 0, 2, 2);
  kv->setSpacing(0);
  QHBoxLayout* rad = nullptr;
  for (int i = 0; i < sider_->count(); ++i) {
    // A new row starts at page 0 and at page 6. With eleven pages, the first row gets six buttons
    // and the second gets five.
    if (i == 0 || i == 6) {
      rad = new QHBoxLayout;
      rad->setSpacing(1);
      kv->addLayout(rad);
    }
    auto* b = new QToolButton(sideKnapper_);
    b->setText(sider_->tabText(i));
    b->setAutoRaise(true);
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The button only selects its page. The checked states follow the current page through the
    // currentChanged handler below.
    connect(b, &QToolButton::clicked, this, [this, i] { sider_->setCurrentIndex(i); });
    rad->addWidget(b);
    sideKnapp_.push_back(b);
  }
  // A stretch at the end of each row keeps the buttons packed to the left.
  for (QHBoxLayout* l : sideKnapper_->findChildren<QHBoxLayout*>()) l->addStretch(1);
  connect(sider_, &QTabWidget::currentChanged, this, [this](int c) {
    for (int i = 0; i < static_cast<int>(sideKnapp_.size()); ++i) sideKnapp_[i]->setChecked(i == c);
  });
  // Buttons of pages that are not offered are hidden from the start.
  VisSideKnapper();
  // warnings about a box name it by the caption beside it
  BoksLedetekst = [this](const std::string& boks) { return Ledetekst(boks); };
}

// The caption label is checked first, then the name a Bisiden list borrowed from the row before. A
// box with neither gives an empty string.
std::string TObjektPanel::Ledetekst(const std::string& boks) const {
  auto it = tekster_.find(boks);
  if (it != tekster_.end() && it->second) return RensLedetekst(it->second->text());
  auto e = ekstraNavn_.find(boks);
  return e != ekstraNavn_.end() ? RensLedetekst(e->second) : std::string();
}

// Button i mirrors page i, both in visibility and in being checked. This runs again whenever
// oppdater changes which pages are offered.
void TObjektPanel::VisSideKnapper() {
  for (int i = 0; i < static_cast<int>(sideKnapp_.size()); ++i) {
    sideKnapp_[i]->setVisible(sider_->isTabVisible(i));
    sideKnapp_[i]->setChecked(i == sider_->currentIndex());
  }
}

// The global BoksLedetekst is cleared so it no longer calls into this panel once it is gone.
TObjektPanel::~TObjektPanel() { BoksLedetekst = nullptr; }

// ---- building ----

QLineEdit* TObjektPanel::Edit(QGridLayout* g, int rad, int kol, const char* navn, const char* tekst) {
  // The box goes in column kol+1 and its caption in column kol. The caption is kept in tekster_
  // for Ledetekst and SettSynlig.
  auto* e = new QLineEdit(g->parentWidget());
  e->setObjectName(navn);
  // an empty caption: the control in the column before names the box
  if (*tekst) {
    auto* l = new QLabel(QString::fromUtf8(tekst), g->parentWidget());
    l->setBuddy(e);
    g->addWidget(l, rad, kol);
    tekster_[navn] = l;
  }
  g->addWidget(e, rad, kol + 1);
  const std::string n = navn;
  // The filter lets eventFilter see focus, key, mouse and hover events on this box.
  e->installEventFilter(this);
  if (PaaEnter(n)) {
    connect(e, &QLineEdit::returnPressed, this, [this, e, n] { Enter(n, e); });
  } else {
    connect(e, &QLineEdit::textChanged, this, [this, n](const QString& t) { Endret(n, S(t)); });
    // what was typed is stored at once; once the box is left it shows the
    // number that was read from a text that was not a clean number
    connect(e, &QLineEdit::editingFinished, this, [this, n, e] { VisLagret(n, S(e->text())); });
  }
  return e;
}

void TObjektPanel::Enter(const std::string& n, QLineEdit* e) {
  const std::string t = S(e->text());
  // aktivBoks_ names this box while its rules run and is cleared before oppdater. That way
  // oppdater may also refresh the box just applied.
  aktivBoks_ = n;
  if (n == "editND") {
    std::string vis;
    int pos = -1;
    // EditNDEnter gives the text to show and a position in the diameter list. On success, the list
    // moves there under fyller_ so no handler reacts, and DiameterComboValg applies it once.
    const bool ok = EditNDEnter(t, vis, pos);
    SettTekst(n, vis);
    auto* d = Kontroll<QComboBox>("DiameterCombo");
    if (ok && d && pos < d->count()) {
      fyller_ = true;
      d->setCurrentIndex(pos);
      fyller_ = false;
      DiameterComboValg(pos, S(d->currentText()));
    }
  } else if (n == "EditBueLengde") {
    BueLengdeEnter(t);
  } else if (n == "EditTilKote") {
    // A rejected elevation clears the box.
    if (!TilKoteEnter(t)) SettTekst(n, "");
  } else if (n == "EditmSec") {
    // The result of the m/s box is written to the water amount box.
    SettTekst("EditVannmengde", mSecEnter(t));
  }
  aktivBoks_.clear();
  // what was applied is what the box shows from now on; the result boxes
  // (velocity, target elevation) show the record's figure again
  SettVist(e, e->text());
  oppdater();
}

void TObjektPanel::Skrivbar(QComboBox* c, std::function<void(int, const std::string&)> bruk) {
  // a typed entry never joins the list, and is never completed to one
  // ("56" is 56, not the 560 of the list)
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setCompleter(nullptr);
  // Handles both a choice from the list and typed text, and passes the typed text's position to
  // bruk (-1 when it is not an entry).
  auto tatt = [this, c, bruk] {
    if (fyller_) return;
    const QString t = c->currentText();
    // Clearing the modified flag stops the editingFinished that follows an activation from
    // applying the same text again.
    c->lineEdit()->setModified(false);
    if (t == Vist(c)) return;  // a choice and the leaving that follows it count once
    SettVist(c, t);
    bruk(c->findText(t), S(t));
    // VisLagret then shows the cleaned number when RensetTall gives one.
    VisLagret(S(c->objectName()), S(t));
  };
  connect(c, &QComboBox::activated, this, tatt);
  // a typed value counts when the box is left or Enter is pressed; a box
  // only passed through (nothing typed) stores nothing
  connect(c->lineEdit(), &QLineEdit::editingFinished, this, [c, tatt] {
    if (c->lineEdit()->isModified()) tatt();
  });
}

QComboBox* TObjektPanel::Combo(QGridLayout* g, int rad, int kol, const char* navn, const char* tekst, bool skriv) {
  auto* c = new QComboBox(g->parentWidget());
  c->setObjectName(navn);
  c->setEditable(skriv);
  c->setMaxVisibleItems(20);
  // long entries (fluid and welding method names) must not widen the page
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(6);
  if (*tekst) {
    auto* l = new QLabel(QString::fromUtf8(tekst), g->parentWidget());
    l->setBuddy(c);
    g->addWidget(l, rad, kol);
    tekster_[navn] = l;
  }
  g->addWidget(c, rad, kol + 1);
  c->installEventFilter(this);
  const std::string n = navn;
  // An editable list passes the text to Endret through Skrivbar. A fixed list passes its position
  // as text, so the third entry becomes "2".
  if (skriv) {
    Skrivbar(c, [this, n](int, const std::string& t) { Endret(n, t); });
  } else {
    // lists react to the user's choice only
    connect(c, &QComboBox::activated, this, [this, n](int pos) { Endret(n, std::to_string(pos)); });
  }
  return c;
}

QCheckBox* TObjektPanel::Check(QWidget* eier, const char* navn, const char* tekst) {
  auto* c = new QCheckBox(QString::fromUtf8(tekst), eier);
  c->setObjectName(navn);
  const std::string n = navn;
  // clicked, unlike toggled, is not emitted by setChecked, so FyllPanel and SettTekst never reach
  // Endret. The state is sent as "1" or "0".
  connect(c, &QCheckBox::clicked, this, [this, n](bool paa) { Endret(n, paa ? "1" : "0"); });
  return c;
}

QLabel* TObjektPanel::Resultat(QGridLayout* g, int rad, int kol, const char* navn) {
  // Caption and tooltip come from the ResultatLabler entry with the same name; if several match,
  // the last one wins. A name with no entry or an empty caption gets only the value label and no
  // tekster_ entry.
  const ResultatLabel* def = nullptr;
  for (const ResultatLabel& l : ResultatLabler())
    if (std::string(l.label) == navn) def = &l;
  if (def && *def->tekst) {
    auto* t = new QLabel(QString::fromUtf8(def->tekst), g->parentWidget());
    g->addWidget(t, rad, kol);
    tekster_[navn] = t;
  }
  auto* v = new QLabel(g->parentWidget());
  v->setObjectName(navn);
  v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  v->setMinimumWidth(70);
  v->setFont(QFont("DejaVu Sans Mono", 9));
  if (def && *def->hint) v->setToolTip(QString::fromUtf8(def->hint));
  g->addWidget(v, rad, kol + 1);
  return v;
}

void TObjektPanel::Resultater(QGridLayout* g, int& rad, int kol, const std::vector<const char*>& navn) {
  // rad advances by one per name, so the caller continues below the last result.
  for (const char* n : navn) Resultat(g, rad++, kol, n);
}

QPushButton* TObjektPanel::Knapp(QWidget* eier, const char* navn, const char* tekst) {
  auto* b = new QPushButton(QString::fromUtf8(tekst), eier);
  b->setObjectName(navn);
  return b;
}

void TObjektPanel::LagVenstre(QWidget* venstre) {
  auto* g = new QGridLayout(venstre);
  g->setContentsMargins(4, 4, 4, 4);
  g->setVerticalSpacing(2);
  g->setColumnStretch(1, 1);
  int r = 0;
  auto* type = Combo(g, r++, 0, "ComboType", "objekttype:", false);
  for (const char* n : RorDelListe) type->addItem(QString::fromUtf8(n));
  // The type list reads its position itself (ComboTypeChange).
  disconnect(type, &QComboBox::activated, this, nullptr);
  connect(type, &QComboBox::activated, this, [](int pos) { ComboTypeValgt(pos); });
  auto* mat = Combo(g, r++, 0, "MaterialCombo", "materiale:", false);
  disconnect(mat, &QComboBox::activated, this, nullptr);
  connect(mat, &QComboBox::activated, this, [this](int pos) {
    aktivBoks_ = "MaterialCombo";
    // aktivBoks_ names the material list while MaterialValgt runs.
    MaterialValgt(pos);
    aktivBoks_.clear();
    // the lists of the new material
    FyllPanel();
  });
  {
    // diameter list with typing, and the nominal diameter beside it
    auto* rad = new QWidget(venstre);
    auto* hl = new QHBoxLayout(rad);
    hl->setContentsMargins(0, 0, 0, 0);
    auto* dia = new QComboBox(rad);
    dia->setObjectName("DiameterCombo");
    dia->setEditable(true);
    dia->setMaxVisibleItems(20);
    hl->addWidget(dia, 2);
    hl->addWidget(new QLabel("ND", rad));
    auto* nd = new QLineEdit(rad);
    nd->setObjectName("editND");
    nd->setMaximumWidth(60);
    hl->addWidget(nd, 1);
    nd->installEventFilter(this);
    connect(nd, &QLineEdit::returnPressed, this, [this, nd] { Enter("editND", nd); });
    auto* tekst = new QLabel("diameter:", venstre);
    tekst->setBuddy(dia);
    tekster_["DiameterCombo"] = tekst;
    g->addWidget(tekst, r, 0);
    g->addWidget(rad, r++, 1);
    Skrivbar(dia, [](int pos, const std::string& t) { DiameterComboValg(pos, t); });
  }
  {
    // wall series kind and its list
    auto* rad = new QWidget(venstre);
    auto* hl = new QHBoxLayout(rad);
    hl->setContentsMargins(0, 0, 0, 0);
    auto* stype = new QComboBox(rad);
    stype->setObjectName("sType");
    for (const char* n : BrukPNNavn) stype->addItem(n);
    auto* sliste = new QComboBox(rad);
    sliste->setObjectName("sTypeList");
    sliste->setEditable(true);
    hl->addWidget(stype, 1);
    hl->addWidget(sliste, 1);
    auto* tekst = new QLabel("veggserie:", venstre);
    tekster_["sTypeList"] = tekst;
    g->addWidget(tekst, r, 0);
    g->addWidget(rad, r++, 1);
    // Picking a series kind refills the value list under fyller_, so neither the refill nor the
    // record's value shown with it counts as user input.
    connect(stype, &QComboBox::activated, this, [this, sliste](int pos) {
      fyller_ = true;
      FyllListe(sliste, sTypeValg(pos));
      // the value box shows the record's value of the series chosen
      SettTekst("sTypeList", BoksTekst("sTypeList"));
      fyller_ = false;
    });
    // a click with no series selected takes entry 2 of the list first
    connect(sliste, &QComboBox::activated, this, [stype, sliste](int) {
      if (stype->currentIndex() < 0 && sliste->count() > 2) sliste->setCurrentIndex(2);
    });
    // The typed or chosen value goes to sTypeListValg together with the series kind's current
    // position.
    Skrivbar(sliste, [stype](int, const std::string& t) { sTypeListValg(stype->currentIndex(), t); });
  }
  Edit(g, r++, 0, "RorStrekkEdit", "rørstrekk:");
  Edit(g, r++, 0, "RorNrEdit", "rørnummer:");

  auto* skille = new QFrame(venstre);
  skille->setFrameShape(QFrame::HLine);
  g->addWidget(skille, r++, 0, 1, 2);
  LagTypePaneler(venstre, g, r++);
  // r - 1 is the type panels' row, because r was advanced in the call above; that row takes the
  // spare height and keeps the picture at the bottom.
  g->setRowStretch(r - 1, 1);
  bilde_ = new QLabel(venstre);
  bilde_->setObjectName("Image");
  bilde_->setFixedSize(150, 76);
  bilde_->setAlignment(Qt::AlignCenter);
  bilde_->setFrameShape(QFrame::StyledPanel);
  g->addWidget(bilde_, r++, 0, 1, 2, Qt::AlignHCenter);
}

// Builds one hidden grid for each type from 0 to MaxRorDelType from kTypeRader[t], so the table
// needs an entry for each of these types. The index in typePaneler_ equals the type number, which
// FyllPanel uses to show one grid.
void TObjektPanel::LagTypePaneler(QWidget* eier, QGridLayout* g, int rad) {
  auto* holder = new QWidget(eier);
  auto* v = new QVBoxLayout(holder);
  v->setContentsMargins(0, 0, 0, 0);
  for (int t = 0; t <= MaxRorDelType; ++t) {
    auto* p = new QWidget(holder);
    p->setObjectName(TypePanelNavn[t]);
    auto* pg = new QGridLayout(p);
    pg->setContentsMargins(0, 0, 0, 0);
    pg->setVerticalSpacing(1);
    pg->setColumnStretch(1, 1);
    int r = 0;
    auto* sjekker = new QWidget(p);
    auto* sh = new QHBoxLayout(sjekker);
    sh->setContentsMargins(0, 0, 0, 0);
    bool harSjekk = false;
    const std::vector<Rad>& rader = kTypeRader[t];
    for (size_t i = 0; i < rader.size(); ++i) {
      const Rad& x = rader[i];
      // a box spans both box columns unless a list stands beside it
      const int spenn = i + 1 < rader.size() && rader[i + 1].slag == Slag::Bisiden ? 1 : 2;
      // Edit and Combo placed the box with span 1; it is moved to the same row with the chosen
      // span.
      auto strekk = [&](QWidget* w) {
        pg->removeWidget(w);
        pg->addWidget(w, r, 1, 1, spenn);
      };
      switch (x.slag) {
        case Slag::Edit: strekk(Edit(pg, r, 0, x.navn, x.tekst)); ++r; break;
        case Slag::TallCombo: strekk(Combo(pg, r, 0, x.navn, x.tekst, true)); ++r; break;
        case Slag::Bisiden: {
          // There is no ++r, because the list shares the previous row; an empty caption puts it at
          // column 2.
          QComboBox* c = Combo(pg, r - 1, 1, x.navn, "", true);
          c->setMaximumWidth(80);
          ekstraNavn_[x.navn] = QString::fromUtf8(rader[i - 1].tekst);
          break;
        }
        case Slag::Undertype: {
          QComboBox* c = Combo(pg, r, 0, x.navn, x.tekst, false);
          strekk(c);
          ++r;
          int maks = -1;
          // UnderTypeTabell gives the subtype names and their last index in maks. A null table
          // adds nothing.
          const char* const* tab = UnderTypeTabell(t, maks);
          for (int i = 0; tab && i <= maks; ++i) c->addItem(QString::fromUtf8(tab[i]));
          break;
        }
        case Slag::Check:
          sh->addWidget(Check(sjekker, x.navn, x.tekst));
          harSjekk = true;
          break;
      }
    }
    // All check boxes of a type share one row below the others, spanning all three columns. A type
    // with none deletes the unused holder.
    if (harSjekk) {
      sh->addStretch(1);
      pg->addWidget(sjekker, r++, 0, 1, 3);
    } else {
      delete sjekker;
    }
    pg->setRowStretch(r, 1);
    p->hide();
    v->addWidget(p);
    typePaneler_.push_back(p);
  }
  v->addStretch(1);
  g->addWidget(holder, rad, 0, 1, 2);
}

// ---- changes ----

bool TObjektPanel::eventFilter(QObject* o, QEvent* e) {
  // Entering a coupled bend box decides which of the pair leads.
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress)
    BoksInn(S(o->objectName()));
  // An Enter-only box left without Enter shows the record's value again.
  if (e->type() == QEvent::FocusOut && PaaEnter(S(o->objectName())))
    if (auto* l = qobject_cast<QLineEdit*>(o); l && l->text() != Vist(l)) {
      // fyller_ is saved and restored rather than cleared, because a fill may be under way.
      const bool var = fyller_;
      fyller_ = true;
      l->setText(Vist(l));
      fyller_ = var;
    }
  // These tooltips are rebuilt on each hover, so they follow the current record. The water hint is
  // also shown in status panel 2.
  if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
    const QString n = o->objectName();
    if (n == "LabelFriksjonstap") {
      static_cast<QWidget*>(o)->setToolTip(Q(FriksjonstapHint()));
    } else if (n == "EditVannmengde") {
      const QString h = Q(VannmengdeHint());
      static_cast<QWidget*>(o)->setToolTip(h);
      platform().SetStatusPanel(2, S(h));
    }
  }
  // The base filter returns false, so no event is consumed here.
  return QWidget::eventFilter(o, e);
}

void TObjektPanel::Endret(const std::string& boks, const std::string& tekst) {
  // Filling shows the record; it writes nothing back.
  if (fyller_) return;
  // The previous active box is restored afterwards, so a change made inside Enter or the material
  // handler gives back the name set there.
  const std::string forrige = aktivBoks_;
  aktivBoks_ = boks;
  int pos = -1;
  // Only Diameter2Combo's rule also gets the text's position in its list; every other box passes
  // -1.
  if (boks == "Diameter2Combo")
    if (auto* c = Kontroll<QComboBox>("Diameter2Combo")) pos = c->findText(Q(tekst));
  const RegelSvar s = BoksEndret(boks, tekst, pos);
  Bruk(s);
  // The signal is emitted only when the rule both wrote the record and marks the drawing as
  // affected.
  if (s.tegning && s.skrevet) emit tegningEndret();
  aktivBoks_ = forrige;
}

void TObjektPanel::VisLagret(const std::string& boks, const std::string& tekst) {
  const std::string renset = RensetTall(boks, tekst);
  // An empty cleaned result leaves what was typed.
  if (!renset.empty()) SettTekst(boks, renset);
}

void TObjektPanel::Bruk(const RegelSvar& s) {
  // Every write in the answer runs under fyller_, so none of them is fed back as a change.
  fyller_ = true;
  for (const auto& [b, t] : s.vis) SettTekst(b, t);
  for (const auto& [b, paa] : s.synlig) SettSynlig(b, paa);
  fyller_ = false;
}

void TObjektPanel::SettTekst(const std::string& navn, const std::string& tekst) {
  // Line edits, lists, labels and check boxes are found by object name. An unknown name does
  // nothing.
  QObject* o = findChild<QObject*>(Q(navn));
  if (!o) return;
  const bool var = fyller_;
  fyller_ = true;
  if (auto* e = qobject_cast<QLineEdit*>(o)) {
    if (e->text() != Q(tekst)) e->setText(Q(tekst));
    SettVist(e, Q(tekst));
  } else if (auto* c = qobject_cast<QComboBox*>(o)) {
    const int i = c->findText(Q(tekst));
    // A text that is not an entry keeps the current selection. An editable list still shows the
    // text, and the remembered text is what the list ends up showing.
    if (i >= 0) c->setCurrentIndex(i);
    if (c->isEditable()) c->setEditText(Q(tekst));
    SettVist(c, c->currentText());
  } else if (auto* l = qobject_cast<QLabel*>(o)) {
    l->setText(Q(tekst));
  } else if (auto* k = qobject_cast<QCheckBox*>(o)) {
    // Only "1" checks the box; any other text unchecks it.
    k->setChecked(tekst == "1");
  }
  fyller_ = var;
}

void TObjektPanel::SettSynlig(const std::string& navn, bool paa) {
  // The caption is hidden or shown together with the box.
  if (QWidget* w = findChild<QWidget*>(Q(navn))) w->setVisible(paa);
  auto it = tekster_.find(navn);
  if (it != tekster_.end() && it->second) it->second->setVisible(paa);
}

void TObjektPanel::FyllListe(QComboBox* c, const std::vector<std::string>& liste) {
  // An editable list keeps its typed text through the refill.
  const QString tekst = c->currentText();
  c->clear();
  for (const std::string& s : liste) c->addItem(Q(s));
  if (c->isEditable()) c->setEditText(tekst);
  SettVist(c, c->currentText());
}

// ---- filling ----

void TObjektPanel::FyllPanel() {
  // The whole refill runs under fyller_, which is cleared at the end rather than restored. Only
  // the grid of p.typePanel stays visible.
  fyller_ = true;
  PanelFyll p = ComboTypeChangeFyll();
  for (int t = 0; t < static_cast<int>(typePaneler_.size()); ++t) typePaneler_[t]->setVisible(t == p.typePanel);
  // lists
  if (auto* m = Kontroll<QComboBox>("MaterialCombo")) {
    m->clear();
    for (const std::string& s : MaterialListe) m->addItem(Q(s));
    // A position outside the list selects nothing (-1).
    m->setCurrentIndex(p.materialPos >= 0 && p.materialPos < m->count() ? p.materialPos : -1);
  }
  // All five diameter lists get the same list from the material.
  for (const char* n : {"DiameterCombo", "Diameter2Combo", "ComboTrorRed", "ComboKryssRed", "ComboKryssRed2"})
    if (auto* c = Kontroll<QComboBox>(n)) FyllListe(c, p.material.diameterListe);
  for (const char* n : {"s2Combo", "ComboTrorS", "ComboKryssS", "ComboKryssS2"})
    if (auto* c = Kontroll<QComboBox>(n)) c->setEnabled(!p.material.grenVeggListerAv);
  for (const char* n : {"ComboBoxVann", "ComboBoxRespirent"})
    if (auto* c = Kontroll<QComboBox>(n)) {
      c->clear();
      for (const std::string& s : MedieListe) c->addItem(Q(s));
    }
  if (auto* c = Kontroll<QComboBox>("sTypeList")) FyllListe(c, p.sTypeListe);
  // Runs only when the material labels exist. sveis_ and lim_ are indexed into the material's flag
  // lists, which need at least as many entries.
  if (materialNavn_) {
    materialNavn_->setText(Q(p.material.navnTekst));
    materialData_->setText(Q(p.material.dataTekst));
    materialType_->setText(Q(p.material.typeTekst));
    for (int i = 0; i < static_cast<int>(sveis_.size()); ++i) sveis_[i]->setChecked(p.material.sveisbarhet[i]);
    for (int i = 0; i < static_cast<int>(lim_.size()); ++i) lim_[i]->setChecked(p.material.limes[i]);
  }
  for (const auto& [b, pos] : p.posisjoner)
    if (auto* c = findChild<QComboBox*>(Q(b))) c->setCurrentIndex(pos >= 0 && pos < c->count() ? pos : -1);
  for (const auto& [b, t] : p.tekster) SettTekst(b, t);
  // an exclusive group cannot show "none", which a record may hold
  for (QButtonGroup* g : findChildren<QButtonGroup*>()) g->setExclusive(false);
  for (const auto& [b, paa] : p.avkrysset)
    if (auto* k = findChild<QAbstractButton*>(Q(b))) k->setChecked(paa);
  // Exclusivity comes back only in groups that ended with a checked button; a group left empty
  // stays non-exclusive.
  for (QButtonGroup* g : findChildren<QButtonGroup*>()) g->setExclusive(g->checkedButton() != nullptr);
  for (const auto& [b, paa] : p.synlig) SettSynlig(b, paa);
  if (auto* e = Kontroll<QLineEdit>("RorStrekkEdit")) e->setText(Q(p.rorStrekk));
  // the previous picture stays when none is found
  if (!p.bilde.empty() && p.bilde != bildeFil_) {
    QPixmap pm(Q(p.bilde));
    if (!pm.isNull()) {
      // The 150 x 76 label gets the picture scaled to fit 146 x 72, with its proportions kept.
      bilde_->setPixmap(pm.scaled(bilde_->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
      bildeFil_ = p.bilde;
    }
  }
  fyller_ = false;
}

void TObjektPanel::oppdater() {
  // Unlike FyllPanel, this restores the previous fyller_, so it can run inside a fill or inside
  // Enter. KalkSideOppdater decides, for the active box, which pages are offered and what they
  // show.
  const bool var = fyller_;
  fyller_ = true;
  KalkVisning v = KalkSideOppdater(aktivBoks_);
  for (const auto& [side, paa] : v.sider) {
    QWidget* w = sider_->findChild<QWidget*>(Q(side));
    const int i = w ? sider_->indexOf(w) : -1;
    if (i >= 0) sider_->setTabVisible(i, paa);
  }
  VisSideKnapper();
  for (const auto& [b, t] : v.tekster) SettTekst(b, t);
  for (const auto& [b, paa] : v.synlig) SettSynlig(b, paa);
  // RorNrEdit is refreshed unless the user is in it, so a number being typed is not overwritten.
  if (auto* e = Kontroll<QLineEdit>("RorNrEdit"); e && aktivBoks_ != "RorNrEdit") e->setText(Q(v.rorNr));
  // the reference numbers name the series the calculation settled
  platform().SetStatusPanel(0, ReferanseStatus());
  fyller_ = var;
}

bool TObjektPanel::SideVist(const char* navn) const {
  QWidget* w = sider_->findChild<QWidget*>(QString::fromLatin1(navn));
  const int i = w ? sider_->indexOf(w) : -1;
  // A page counts as shown only if it is inside the page control and offered; an unknown name
  // gives false.
  return i >= 0 && sider_->isTabVisible(i);
}

void TObjektPanel::VisSide(const char* navn) {
  // An unknown page name leaves the current page unchanged.
  if (QWidget* w = sider_->findChild<QWidget*>(QString::fromLatin1(navn))) sider_->setCurrentWidget(w);
}
