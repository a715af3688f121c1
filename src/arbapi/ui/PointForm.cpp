/*
 * Builds two Qt dialogs over a tDataArk. TPointForm shows and edits the raw pointer record under
 * the cursor. Each toolbar move calls LesData, which takes a snapshot of the record and its name
 * and fills the tabs through Vis. SkrivData turns the typed texts back into a record with
 * ByggPeker, checks it, writes it with SkrivPeker and reads it again; done() calls it on every
 * close. ChangePointer runs the form modally, while TDataBaseInfoForm shows disk statistics and a
 * version list for the database in AP, polled by a timer while visible, with
 * VisDataBaseInformasjon keeping one such window.
 */
#include "arbapi/ui/PointForm.h"

#include <cstring>

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/platform.h"
#include "app/ui/QtPlatform.h"
#include "arbapi/arbapi.h"
#include "arbapi/arbapi_inspektor.h"

namespace {
// Matches the exact tab label including its '&', and returns nullptr when no tab has it.
QWidget* Side(QTabWidget* sider, const char* navn) {
  for (int i = 0; i < sider->count(); ++i)
    if (sider->tabText(i) == navn) return sider->widget(i);
  return nullptr;
}
}  // namespace

TPointForm::TPointForm(tDataArk& ark, QWidget* parent) : QDialog(parent), dataark(ark) {
  setObjectName("TPointForm");
  setWindowTitle("Peker-data");
  auto* lay = new QVBoxLayout(this);

  // Toolbar of flat buttons that move the cursor by the raw links.
  auto* verktoy = new QHBoxLayout;
  lay->addLayout(verktoy);
  // Each button is stored in knapper_ under its object name, so Vis can switch it on or off from
  // the knapper map of PekerVisning; each moving handler calls LesData so the fields follow the
  // cursor.
  auto leggTil = [this, verktoy](const char* navn, const QString& tekst, const QString& hint, auto handling) {
    auto* b = new QToolButton(this);
    b->setObjectName(navn);
    b->setText(tekst);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setMinimumWidth(28);
    verktoy->addWidget(b);
    knapper_[navn] = b;
    connect(b, &QToolButton::clicked, this, handling);
  };
  tDataPointer& dp = dataark.DataPointer;
  // Goes to the position stored by SetHome.
  leggTil("HomeKnapp", "⌂", "Hjem", [this, &dp] { dp.Read(dataark.GetHome()); LesData(); });
  // Pushing does not move the cursor, so no reread is needed; Pop is enabled only while the stack
  // holds a position.
  leggTil("SpeedButton2", "⊕", "Husk posisjon (push)", [this] {
    dataark.PushPointer();
    knapper_["PopKnapp"]->setEnabled(dataark.PStackPointer != 0);
  });
  // With an empty stack PopPointer leaves the cursor where it is, and the reread only refreshes
  // the fields.
  leggTil("PopKnapp", "⊖", "Tilbake til husket posisjon (pop)", [this] { dataark.PopPointer(); LesData(); });
  leggTil("FirstKnapp", "⤒", "Første", [this, &dp] { dp.First(); LesData(); });
  leggTil("UpKnapp", "↑", "Opp", [this, &dp] { dp.MoveUp(); LesData(); });
  leggTil("DownKnapp", "↓", "Ned", [this, &dp] { dp.MoveDown(); LesData(); });
  leggTil("LastKnapp", "⤓", "Siste", [this, &dp] { dp.Last(); LesData(); });
  leggTil("LeftKnapp", "←", "Venstre", [this, &dp] { dp.MoveLeft(); LesData(); });
  leggTil("RightKnapp", "→", "Høyre", [this, &dp] { dp.MoveRight(); LesData(); });
  leggTil("InKnapp", "⇲", "Inn", [this, &dp] { dp.MoveIn(); LesData(); });
  leggTil("OutKnapp", "⇱", "Ut", [this, &dp] { dp.MoveOut(); LesData(); });
  leggTil("SpeedButton3", "⊤", "Rotposten (posisjon 0)", [this, &dp] { dp.Read(0); LesData(); });
  verktoy->addStretch(1);

  sider_ = new QTabWidget(this);
  sider_->setObjectName("PageControl1");
  lay->addWidget(sider_, 1);
  std::map<std::string, QFormLayout*> skjema;
  // Each tab keeps its '&' label for the shortcut, drops it in its object name, and skjema finds
  // its form by that label.
  for (const char* navn : PekerSider) {
    auto* s = new QWidget(sider_);
    s->setObjectName(QString(navn).remove('&'));
    skjema[navn] = new QFormLayout(s);
    sider_->addTab(s, navn);
  }
  auto ny = [this](const char* navn, QWidget* eier) {
    auto* e = new QLineEdit(eier);
    e->setObjectName(navn);
    bokser_[navn] = e;
    return e;
  };
  // Line edits are stored in bokser_ under their object names, which are the keys Vis fills from
  // the texts of PekerVisning and SkrivData passes to ByggPeker; f.side must be one of the
  // PekerSider labels.
  for (const PekerFelt& f : PekerFelter) {
    QWidget* s = Side(sider_, f.side);
    QLineEdit* e = ny(f.kontroll, s);
    e->setMaximumWidth(140);
    skjema[f.side]->addRow(f.merke, e);
    // The name edit, the variable value row and the copy and paste row follow the field whose
    // object name is "header".
    if (std::string(f.kontroll) == "header") {
      QLineEdit* navn = ny("eHeader", s);
      navn->setMaxLength(63);
      skjema[f.side]->addRow("Navn", navn);
      verdiMerke_ = new QLabel("Verdi", s);
      auto* verdiRad = new QWidget(s);
      auto* h = new QHBoxLayout(verdiRad);
      h->setContentsMargins(0, 0, 0, 0);
      // Vis shows the value row only for variable records.
      h->addWidget(ny("VerdiEdit", verdiRad), 1);
      verdiKnapp_ = new QPushButton("Lagre verdi", verdiRad);
      verdiKnapp_->setObjectName("VerdiKnapp");
      h->addWidget(verdiKnapp_);
      skjema[f.side]->addRow(verdiMerke_, verdiRad);
      auto* kr = new QWidget(s);
      auto* kh = new QHBoxLayout(kr);
      kh->setContentsMargins(0, 0, 0, 0);
      kopier_ = new QPushButton("Kopier posisjon", kr);
      kopier_->setObjectName("KopierHeader");
      limInn_ = new QPushButton("Lim inn posisjon", kr);
      limInn_->setObjectName("LimInnheader");
      kh->addWidget(kopier_);
      kh->addWidget(limInn_);
      kh->addStretch(1);
      skjema[f.side]->addRow("", kr);
    }
  }
  // The data block's header, shown only.
  QWidget* data = Side(sider_, "&Data");
  dataHode_ = new QGroupBox("Data header", data);
  dataHode_->setObjectName("DataHeader");
  auto* hode = new QFormLayout(dataHode_);
  auto* lengde = new QWidget(dataHode_);
  auto* lh = new QHBoxLayout(lengde);
  lh->setContentsMargins(0, 0, 0, 0);
  lh->addWidget(ny("dl", lengde));
  netto_ = new QLabel(lengde);
  netto_->setObjectName("netto");
  lh->addWidget(netto_, 1);
  hode->addRow("Lengd (bytes)", lengde);
  hode->addRow("Neste blokk", ny("dn", dataHode_));
  hode->addRow("Forrige blokk", ny("df", dataHode_));
  hode->addRow("Data Tag", ny("dr", dataHode_));
  for (const char* k : {"dl", "dn", "df", "dr"}) bokser_[k]->setReadOnly(true);
  skjema["&Data"]->addRow(dataHode_);

  QWidget* repl = Side(sider_, "&Replikering");
  skjema["&Replikering"]->addRow("Opprettet", ny("Opprettet", repl));
  skjema["&Replikering"]->addRow("Endret", ny("Endret", repl));
  skjema["&Replikering"]->addRow("Replikert", ny("Replikert", repl));
  replStatus_ = new QComboBox(repl);
  replStatus_->setObjectName("ReplStatus");
  for (const char* v : ReplStatusValg) replStatus_->addItem(v);
  skjema["&Replikering"]->addRow("Status", replStatus_);
  QLineEdit* attr = ny("FilAttr", Side(sider_, "Fil"));
  attr->setReadOnly(true);
  skjema["Fil"]->addRow("Filattributt:", attr);

  // Bottom row.
  auto* bunn = new QHBoxLayout;
  auto* lukk = new QPushButton("&Lukk", this);
  lukk->setObjectName("BitBtn1");
  auto* avbryt = new QPushButton("&Avbryt", this);
  avbryt->setObjectName("BitBtn2");
  // The read-only bottom text is in bokser_ as well, so Vis can fill it.
  QLineEdit* visning = ny("headerstr", this);
  visning->setReadOnly(true);
  auto* lagre = new QPushButton("Lagre", this);
  lagre->setObjectName("BitBtn6");
  bunn->addWidget(lukk);
  bunn->addWidget(avbryt);
  bunn->addWidget(visning, 1);
  bunn->addWidget(lagre);
  lay->addLayout(bunn);
  connect(lukk, &QPushButton::clicked, this, &QDialog::accept);
  connect(avbryt, &QPushButton::clicked, this, &QDialog::reject);
  connect(lagre, &QPushButton::clicked, this, [this] { SkrivData(); });

  // Copying keeps the current Name offset in Header.MarkPos, and pasting makes another record
  // point at the same name record.
  connect(kopier_, &QPushButton::clicked, this, [this] {
    dataark.Header.MarkPos = dataark.DataPointer.Name;
    limInn_->setEnabled(true);
  });
  connect(limInn_, &QPushButton::clicked, this, [this] {
    // Shown, not yet stored: the next "Lagre" or closing writes it.
    dataark.DataPointer.Name = dataark.Header.MarkPos;
    Vis();
  });
  // The value is written at once under the name of the current record; SetVarString returns the
  // cursor to this record, and the reread shows the new value.
  connect(verdiKnapp_, &QPushButton::clicked, this, [this] {
    dataark.SetVarString(dataark.Header.GetHeaderString(), S(bokser_["VerdiEdit"]->text()));
    LesData();
  });
  resize(560, 420);
}

// at() throws std::out_of_range for a name that no edit was created under.
QLineEdit* TPointForm::boks(const char* navn) const { return bokser_.at(navn); }

// The snapshot in lest_ and lestNavn_ is what SkrivData compares with to tell whether anything was
// typed.
void TPointForm::LesData() {
  lest_ = dataark.DataPointer.Rec();
  lestNavn_ = dataark.Header.GetHeaderString();
  Vis();
}

// Vis takes no new snapshot, so a pasted Name still counts as a change when SkrivData compares.
void TPointForm::Vis() {
  const PekerVisning v = LesPekerVisning(dataark);
  dataHode_->setEnabled(v.dataHode);
  verdiMerke_->setVisible(v.variabel);
  boks("VerdiEdit")->setVisible(v.variabel);
  verdiKnapp_->setVisible(v.variabel);
  for (const auto& [navn, tekst] : v.tekst) {
    if (navn == "netto") netto_->setText(Q(tekst));
    else if (auto it = bokser_.find(navn); it != bokser_.end()) it->second->setText(Q(tekst));
  }
  replStatus_->setCurrentIndex(v.replStatus);
  limInn_->setEnabled(v.limInn);
  kopier_->setEnabled(v.kopier);
  for (const auto& [navn, paa] : v.knapper) knapper_[navn]->setEnabled(paa);
}

// Steps are build, unchanged check, position check, question on dangling links, write, then
// reread. Returns true when there was nothing to write or the write worked, and false otherwise.
bool TPointForm::SkrivData() {
  std::map<std::string, std::string> tekst;
  for (const auto& [navn, e] : bokser_) tekst[navn] = S(e->text());
  tDataPointerRec ny{};
  std::string feil;
  // ByggPeker starts from the cursor's current record and applies the typed texts; a text that
  // cannot be turned into a record shows its error and nothing is written.
  if (!ByggPeker(dataark.DataPointer.Rec(), tekst, replStatus_->currentIndex(), ny, feil)) {
    platform().MessageBox("FEIL", feil);
    return false;
  }
  // Nothing typed or pasted since the record was read: nothing to write
  // (also in a read-only database).
  if (std::memcmp(&ny, &lest_, sizeof ny) == 0 && S(boks("eHeader")->text()) == lestNavn_) return true;
  // A position error rereads the record, so the typed values are dropped.
  feil = PekerPlassFeil(dataark, ny.Pos);
  if (!feil.empty()) {
    platform().MessageBox("FEIL", feil);
    LesData();
    return false;
  }
  const auto lenker = PekerLenkeFeil(dataark, ny);
  if (!lenker.empty()) {
    std::string sporsmal = "Disse pekerne går ikke til en post i databasen:\n";
    for (const std::string& l : lenker) sporsmal += "  " + l + "\n";
    sporsmal += "Lagre posten likevel?";
    // Answering no keeps the typed values in the dialog and writes nothing.
    if (!platform().AskJaNei(sporsmal, false)) return false;
  }
  const int32_t r = SkrivPeker(dataark, ny, S(boks("eHeader")->text()), feil);
  // The record is read again whether or not the write worked.
  LesData();
  if (r != 0) {
    platform().MessageBox("FEIL", feil);
    return false;
  }
  return true;
}

// Lukk, Avbryt and Escape all pass through here, and the window closes even when the write fails.
void TPointForm::done(int r) {
  // Every closing writes the record, whichever button closed the window.
  SkrivData();
  QDialog::done(r);
}

// Opens on the first tab only when the status is exactly StatusNamed. Returns 1 when closed with
// Lukk and -1 otherwise.
int ChangePointer(tDataArk& ark, QWidget* parent) {
  TPointForm f(ark, parent);
  f.LesData();
  f.Sider()->setCurrentIndex(ark.DataPointer.Status == StatusNamed ? 0 : 1);
  return f.exec() == QDialog::Accepted ? 1 : -1;
}

// ---- database information ---------------------------------------------------

TDataBaseInfoForm::TDataBaseInfoForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TDataBaseInfoForm");
  setWindowTitle("Databaseinformasjon");
  setModal(false);
  auto* lay = new QVBoxLayout(this);
  auto* sider = new QTabWidget(this);
  lay->addWidget(sider);
  auto* disk = new QWidget(sider);
  auto* g = new QGridLayout(disk);
  struct Rad { const char* merke; const char* navn; };
  const Rad rader[] = {{"Leseoperasjoner:", "Olest"},
                       {"Bytes lest:", "Blest"},
                       {"Skriveoperasjoner:", "Oskriv"},
                       {"Bytes skrevet:", "Bskriv"},
                       {"Skrivebufrete operasjoner:", "Obuf"},
                       {"Skrivebufret bytes:", "Bbuf"},
                       {"Lesebufrete operasjoner:", "OLBuf"},
                       {"Lesebufret bytes:", "BLBuf"}};
  int rad = 0;
  for (const Rad& r : rader) {
    g->addWidget(new QLabel(r.merke, disk), rad, 0);
    auto* l = new QLabel("0", disk);
    l->setObjectName(r.navn);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    g->addWidget(l, rad, 1);
    tall_[r.navn] = l;
    ++rad;
  }
  prosO_ = new QLabel("99 %", disk);
  prosO_->setObjectName("ProsO");
  prosB_ = new QLabel("0 %", disk);
  prosB_->setObjectName("ProsB");
  // The percentage labels sit beside rows 4 and 5, the buffered write operations and bytes.
  g->addWidget(prosO_, 4, 2);
  g->addWidget(prosB_, 5, 2);
  g->setColumnStretch(2, 1);
  g->setRowStretch(rad, 1);
  sider->addTab(disk, "Diskaktivitet");
  auto* versjon = new QWidget(sider);
  auto* vl = new QVBoxLayout(versjon);
  VL = new QListWidget(versjon);
  VL->setObjectName("VL");
  vl->addWidget(VL);
  sider->addTab(versjon, "Versjoninformasjon");
  auto* lukk = new QPushButton("&Lukk", this);
  lukk->setObjectName("LukkKnapp");
  connect(lukk, &QPushButton::clicked, this, &QDialog::close);
  auto* bunn = new QHBoxLayout;
  bunn->addStretch(1);
  bunn->addWidget(lukk);
  lay->addLayout(bunn);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  connect(Timer1, &QTimer::timeout, this, [this] { Oppdater(); });
  resize(520, 320);
}

// Does nothing until AP is set; an empty percentage text keeps the label's earlier text.
void TDataBaseInfoForm::Oppdater() {
  if (!AP) return;
  const DatabaseStatistikk s = LesStatistikk(*AP);
  for (const auto& [navn, tekst] : s.tekst) tall_[navn]->setText(Q(tekst));
  if (!s.prosO.empty()) prosO_->setText(Q(s.prosO));
  if (!s.prosB.empty()) prosB_->setText(Q(s.prosB));
}

// The version list is replaced only when VersjonsListe reports it found one, and statistics are
// then polled every 100 ms while the window is shown.
void TDataBaseInfoForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (AP) {
    bool funnet = false;
    const auto liste = VersjonsListe(*AP, funnet);
    if (funnet) {
      VL->clear();
      for (const std::string& l : liste) VL->addItem(Q(l));
    }
  }
  Oppdater();
  Timer1->start(100);
}

// Stops polling while the window is hidden.
void TDataBaseInfoForm::hideEvent(QHideEvent* e) {
  Timer1->stop();
  QDialog::hideEvent(e);
}

// One window is shared; QPointer becomes null when that window is deleted, so a new one is made,
// and parent is used only then. Hiding and showing it again runs showEvent, which reads the
// version list for the database just set.
TDataBaseInfoForm* VisDataBaseInformasjon(tDataArk& ark, QWidget* parent) {
  static QPointer<TDataBaseInfoForm> vindu;
  if (!vindu) vindu = new TDataBaseInfoForm(parent);
  vindu->AP = &ark;
  if (vindu->isVisible()) vindu->hide();  // showing again reads the version list anew
  vindu->show();
  vindu->raise();
  return vindu;
}
