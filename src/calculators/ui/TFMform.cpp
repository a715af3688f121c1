/*
 * Composes an interdisciplinary marking code from location, system, running numbers, product and
 * ID fields, and shows it with its text. Every change to these widgets reruns LokaliseringChange,
 * which gathers a TFMFelt and asks TFMKode for the code. The choice lists come from files in
 * TFMMappe through LoadTFM, which runs on each show and before searches. Group combos narrow the
 * system and product lists, and FixSystem moves the group combos to match a chosen system. The
 * flag fyller_ marks changes the code makes itself, so FixSystem stays out of them. One shared
 * dialog serves both modeless use and HentTFMKode's modal pick, and the last entries and position
 * are saved on close.
 */
#include "calculators/ui/TFMform.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QPointer>
#include <QVBoxLayout>

#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/ui/QtPlatform.h"
#include "app/ui/Vindusplass.h"
#include "calculators/TFM.h"
#include "Varvindu/JaNei.h"

namespace {
// The introduction to the marking standard, at its publisher.
const char* const TFMStartAdresse = "https://www.statsbygg.no/tfm";

// The combo is editable only when skriv is set, and NoInsert keeps typed text out of the item
// list. A minimum of 20 characters fixes a usable width.
QComboBox* Liste(QWidget* eier, const char* navn, bool skriv) {
  auto* c = new QComboBox(eier);
  c->setObjectName(navn);
  c->setEditable(skriv);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setMaxVisibleItems(25);
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(20);
  return c;
}
// hint must point to a string; an empty one leaves the button without a tooltip.
QToolButton* Verktoy(QWidget* eier, const char* navn, const char* tekst, const char* hint) {
  auto* b = new QToolButton(eier);
  b->setObjectName(navn);
  b->setText(QString::fromUtf8(tekst));
  if (*hint) b->setToolTip(QString::fromUtf8(hint));
  return b;
}
// clear() would wipe the text typed into an editable box, so that text is saved first and put back
// after the items are replaced.
void Fyll(QComboBox* c, const std::vector<std::string>& linjer) {
  const QString t = c->currentText();
  c->clear();
  for (const std::string& l : linjer) c->addItem(Q(l));
  if (c->isEditable()) c->setEditText(t);
}
}  // namespace

TTFMform::TTFMform(QWidget* parent) : QDialog(parent) {
  setObjectName("TFMform");
  setWindowTitle("TFM - TverrFaglig Merkesystem");
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  v->addLayout(g);
  // r is the grid row. The last widget placed in a row takes r++, which moves the next field down.
  int r = 0;
  Lokalisering = Liste(this, "Lokalisering", true);
  g->addWidget(new QLabel("Lokalisering:", this), r, 0);
  g->addWidget(Lokalisering, r, 1, 1, 2);
  g->addWidget(Verktoy(this, "SpeedButton3", "...", "Rediger listen over lokaliseringer"), r++, 3);
  SystemCombo = Liste(this, "SystemCombo", false);
  for (const std::string& s : TFMHovedgrupper()) SystemCombo->addItem(Q(s));
  // Index -1 leaves no main group chosen until the user activates one.
  SystemCombo->setCurrentIndex(-1);
  SystemUnderCOmbo = Liste(this, "SystemUnderCOmbo", false);
  g->addWidget(new QLabel("Systemgruppe:", this), r, 0);
  g->addWidget(SystemCombo, r, 1);
  g->addWidget(SystemUnderCOmbo, r++, 2);
  System = Liste(this, "System", true);
  g->addWidget(new QLabel("System:", this), r, 0);
  g->addWidget(System, r, 1, 1, 2);
  auto* sysKnapper = new QHBoxLayout;
  sysKnapper->addWidget(Verktoy(this, "SpeedButton4", "...", "Rediger systemlisten"));
  auto* sokSys = Verktoy(this, "SpeedButton8", "Søk", "Søk etter system");
  SystemNeste = Verktoy(this, "SystemNeste", "Neste", "Finn neste system");
  SystemNeste->setEnabled(false);
  sysKnapper->addWidget(sokSys);
  sysKnapper->addWidget(SystemNeste);
  g->addLayout(sysKnapper, r++, 3);
  Nr1 = new QLineEdit("01", this);
  Nr1->setObjectName("Nr1");
  g->addWidget(new QLabel("Løpenummer:", this), r, 0);
  g->addWidget(Nr1, r, 1);
  auto* pluss2 = Verktoy(this, "SpeedButton2", "+", "");
  g->addWidget(pluss2, r++, 2, Qt::AlignLeft);
  ProduktCombo = Liste(this, "ProduktCombo", false);
  for (const std::string& s : TFMProduktgrupper()) ProduktCombo->addItem(Q(s));
  ProduktCombo->setCurrentIndex(-1);
  g->addWidget(new QLabel("Produktgruppe:", this), r, 0);
  g->addWidget(ProduktCombo, r++, 1, 1, 2);
  Produkt = Liste(this, "Produkt", true);
  g->addWidget(new QLabel("Produkt:", this), r, 0);
  g->addWidget(Produkt, r, 1, 1, 2);
  auto* prodKnapper = new QHBoxLayout;
  prodKnapper->addWidget(Verktoy(this, "SpeedButton5", "...", "Rediger produktlisten"));
  auto* sokProd = Verktoy(this, "SpeedButton9", "Søk", "Søk etter produkt");
  ProduktNeste = Verktoy(this, "ProduktNeste", "Neste", "Finn neste produkt");
  ProduktNeste->setEnabled(false);
  prodKnapper->addWidget(sokProd);
  prodKnapper->addWidget(ProduktNeste);
  g->addLayout(prodKnapper, r++, 3);
  Nr2 = new QLineEdit("01", this);
  Nr2->setObjectName("Nr2");
  g->addWidget(new QLabel("Løpenummer (type):", this), r, 0);
  g->addWidget(Nr2, r, 1);
  auto* pluss1 = Verktoy(this, "SpeedButton1", "+", "");
  g->addWidget(pluss1, r++, 2, Qt::AlignLeft);
  Unik = new QCheckBox("TYPE-unikt", this);
  Unik->setObjectName("Unik");
  g->addWidget(Unik, r, 0);
  IDNr = new QLineEdit(this);
  IDNr->setObjectName("IDNr");
  g->addWidget(new QLabel("Unikt ID-nr.", this), r, 1, Qt::AlignRight);
  auto* idRad = new QHBoxLayout;
  idRad->addWidget(IDNr);
  auto* pluss7 = Verktoy(this, "SpeedButton7", "+", "");
  idRad->addWidget(pluss7);
  g->addLayout(idRad, r++, 2);
  Tekst = Liste(this, "Tekst", true);
  g->addWidget(new QLabel("Tekst:", this), r, 0);
  g->addWidget(Tekst, r, 1, 1, 2);
  g->addWidget(Verktoy(this, "SpeedButton6", "...", "Rediger tekstlisten"), r++, 3);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(2, 1);
  // textEdited fires only on user typing, so the setText below does not retrigger it. setText
  // moves the cursor to the end, which is why its position is restored.
  for (QComboBox* c : {Lokalisering, Tekst})
    connect(c->lineEdit(), &QLineEdit::textEdited, this, [c](const QString& t) {
      // upper case as typed
      const int pos = c->lineEdit()->cursorPosition();
      c->lineEdit()->setText(t.toUpper());
      c->lineEdit()->setCursorPosition(pos);
    });

  auto* kodeRad = new QHBoxLayout;
  TFMLabel = new QLabel(this);
  TFMLabel->setObjectName("TFMLabel");
  QFont stor = TFMLabel->font();
  stor.setPointSize(16);
  stor.setBold(true);
  TFMLabel->setFont(stor);
  TFMLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  kodeRad->addWidget(TFMLabel, 1);
  auto* kopier = Verktoy(this, "CopyButton", "Kopier", "Kopier til utklippstavlen");
  kodeRad->addWidget(kopier);
  v->addLayout(kodeRad);
  TekstLAbel = new QLabel(this);
  TekstLAbel->setObjectName("TekstLAbel");
  TekstLAbel->setFont(stor);
  TekstLAbel->setAlignment(Qt::AlignCenter);
  v->addWidget(TekstLAbel);
  mangler_ = new QLabel(this);
  mangler_->setObjectName("ManglerLister");
  mangler_->setWordWrap(true);
  mangler_->setStyleSheet("color: #a00000;");
  mangler_->hide();
  v->addWidget(mangler_);

  v->addWidget(new QLabel("Merkeliste:", this));
  auto* listeRad = new QHBoxLayout;
  MerkeListe = new QListWidget(this);
  MerkeListe->setObjectName("MerkeListe");
  MerkeListe->setSortingEnabled(true);
  MerkeListe->setFont(QFont("DejaVu Sans Mono", 9));
  MerkeListe->installEventFilter(this);
  listeRad->addWidget(MerkeListe, 1);
  auto* lk = new QVBoxLayout;
  // autoDefault is off, so Enter in a field does not press one of these list buttons as the
  // dialog's default.
  auto knapp = [this, lk](const char* navn, const char* tekst) {
    auto* b = new QPushButton(QString::fromUtf8(tekst), this);
    b->setObjectName(navn);
    b->setAutoDefault(false);
    lk->addWidget(b);
    return b;
  };
  auto* leggTil = knapp("BitBtn1", "Legg til liste");
  auto* hentListe = knapp("BitBtn5", "Hent fra liste");
  auto* lagre = knapp("BitBtn2", "Lagre");
  auto* apne = knapp("BitBtn3", "Åpne");
  lk->addStretch(1);
  // Hidden except while HentTFMKode runs the dialog; pressing it accepts and ends that exec.
  HentKnapp = knapp("HentKnapp", "Hent");
  HentKnapp->hide();
  listeRad->addLayout(lk);
  v->addLayout(listeRad, 1);
  auto* lenke = new QLabel(
      QString("<a href=\"%1\">PA 0802 TverrFaglig Merkesystem, TFM-systemet. Utarbeidet av Statsbygg</a>")
          .arg(TFMStartAdresse),
      this);
  lenke->setObjectName("Label6");
  lenke->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  connect(lenke, &QLabel::linkActivated, this, [](const QString& a) { platform().ApneDokument(S(a)); });
  v->addWidget(lenke);

  // composing again on every change
  for (QComboBox* c : {Lokalisering, Produkt, Tekst})
    connect(c, &QComboBox::currentTextChanged, this, [this] { LokaliseringChange(); });
  // fyller_ is true while lists are refilled or texts restored. Only a user's change of system
  // then moves the group combos.
  connect(System, &QComboBox::currentTextChanged, this, [this] {
    LokaliseringChange();
    if (!fyller_) FixSystem();
  });
  for (QLineEdit* e : {Nr1, Nr2, IDNr}) connect(e, &QLineEdit::textChanged, this, [this] { LokaliseringChange(); });
  connect(Unik, &QCheckBox::clicked, this, [this] { LokaliseringChange(); });
  // the group filters
  connect(SystemCombo, &QComboBox::activated, this, [this](int i) {
    if (i < 0) return;
    Fyll(SystemUnderCOmbo, TFMFiltrer(systemgrupper_, S(SystemCombo->itemText(i)), 1));
    SystemUnderCOmbo->setCurrentIndex(-1);
    SystemUnderCOmbo->setFocus();
  });
  // The full system list is read anew and filtered at level 2 by the chosen group; a failed read
  // changes nothing. fyller_ keeps this refill and the cleared text from running FixSystem, which
  // would move the group boxes away from the user's choice.
  connect(SystemUnderCOmbo, &QComboBox::activated, this, [this](int i) {
    std::vector<std::string> alle;
    if (i < 0 || !LesTFMFilterliste(TFMListe::System, alle)) return;
    fyller_ = true;
    Fyll(System, TFMFiltrer(alle, S(SystemUnderCOmbo->itemText(i)), 2));
    System->setEditText("");
    fyller_ = false;
    System->setFocus();
  });
  connect(ProduktCombo, &QComboBox::activated, this, [this](int i) {
    std::vector<std::string> alle;
    if (i < 0 || !LesTFMFilterliste(TFMListe::Produkt, alle)) return;
    Fyll(Produkt, TFMFiltrer(alle, S(ProduktCombo->itemText(i)), 1));
    Produkt->setEditText("");
    Produkt->setFocus();
  });
  // a choice made in a list moves on to the next box
  connect(Lokalisering, &QComboBox::activated, this, [this] { SystemCombo->setFocus(); });
  connect(System, &QComboBox::activated, this, [this] { Nr1->setFocus(); });
  connect(Produkt, &QComboBox::activated, this, [this] { Nr2->setFocus(); });
  connect(pluss1, &QToolButton::clicked, this, [this] { Pluss(Nr2); });
  connect(pluss2, &QToolButton::clicked, this, [this] { Pluss(Nr1); });
  connect(pluss7, &QToolButton::clicked, this, [this] { Pluss(IDNr); });
  // SpeedButton3 to SpeedButton6 map to tags 1 to 4, which index the file names in RedigerListe:
  // location, system, product and text.
  for (int tag = 1; tag <= 4; ++tag)
    connect(findChild<QToolButton*>(QString("SpeedButton%1").arg(tag + 2)), &QToolButton::clicked, this,
            [this, tag] { RedigerListe(tag); });
  connect(sokSys, &QToolButton::clicked, this, [this] { Sok(true); });
  connect(sokProd, &QToolButton::clicked, this, [this] { Sok(false); });
  connect(SystemNeste, &QToolButton::clicked, this, [this] { Neste(true); });
  connect(ProduktNeste, &QToolButton::clicked, this, [this] { Neste(false); });
  // Only the code goes to the clipboard, not its text.
  connect(kopier, &QToolButton::clicked, this, [this] { QApplication::clipboard()->setText(TFMLabel->text()); });
  connect(leggTil, &QPushButton::clicked, this,
          [this] { MerkeListe->addItem(TFMLabel->text() + "," + TekstLAbel->text()); });
  connect(hentListe, &QPushButton::clicked, this, [this] { HentFraListe(); });
  connect(lagre, &QPushButton::clicked, this, [this] {
    QFileDialog dlg(this, "Lagre merkeliste", Q(TFMMappe()));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setNameFilters({"Komma Separert fil (*.csv)", "Alle filer (*)"});
    dlg.setDefaultSuffix("csv");
    dlg.selectFile("tfm-liste.csv");
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
    QString fil = dlg.selectedFiles().first();
    // a name typed without an extension is a comma-separated file
    if (QFileInfo(fil).suffix().isEmpty()) fil += ".csv";
    std::vector<std::string> linjer;
    for (int i = 0; i < MerkeListe->count(); ++i) linjer.push_back(S(MerkeListe->item(i)->text()));
    std::string melding;
    if (!LagreTFMMerkeliste(S(fil), linjer, &melding)) platform().MessageBox("FEIL", melding);
  });
  connect(apne, &QPushButton::clicked, this, [this] {
    const QString fil = QFileDialog::getOpenFileName(this, "Åpne merkeliste", Q(TFMMappe() + "tfm-liste.csv"),
                                                     "Komma Separert fil (*.csv);;Alle filer (*)");
    if (fil.isEmpty()) return;
    std::vector<std::string> linjer;
    // The list is replaced only after a successful read, and empty lines are dropped.
    if (!LesTFMMerkeliste(S(fil), linjer)) {
      platform().MessageBox("FEIL", "Kan ikke lese filen " + S(fil));
      return;
    }
    MerkeListe->clear();
    for (const std::string& l : linjer)
      if (!l.empty()) MerkeListe->addItem(Q(l));
  });
  connect(HentKnapp, &QPushButton::clicked, this, [this] { accept(); });
  resize(880, 582);
}

void TTFMform::VisHent(bool paa) { HentKnapp->setVisible(paa); }
QString TTFMform::Kode() const { return TFMLabel->text(); }

// fyller_ stays set throughout, so the refills do not run FixSystem. A list whose file cannot be
// read keeps the combo's old items, and its file name goes into the notice. l is reused for each
// list; the group list is also kept whole for the main-group filter.
void TTFMform::LoadTFM() {
  fyller_ = true;
  std::vector<std::string> l, mangler;
  const std::pair<TFMListe, QComboBox*> lister[] = {{TFMListe::Lokalisering, Lokalisering},
                                                    {TFMListe::System, System},
                                                    {TFMListe::SystemGruppe, SystemUnderCOmbo},
                                                    {TFMListe::Produkt, Produkt},
                                                    {TFMListe::Tekst, Tekst}};
  for (const auto& [liste, combo] : lister) {
    if (LesTFMListe(liste, l)) {
      Fyll(combo, l);
      if (liste == TFMListe::SystemGruppe) systemgrupper_ = l;
    } else {
      mangler.push_back(TFMFilNavn(liste));
    }
  }
  if (mangler.empty()) {
    mangler_->hide();
  } else {
    std::string t = "Finner ikke listefilene ";
    for (size_t i = 0; i < mangler.size(); ++i) t += (i ? ", " : "") + mangler[i];
    t += " i " + TFMMappe() + ". De lages på nytt fra programmets lister neste gang programmet starter.";
    mangler_->setText(Q(t));
    mangler_->show();
  }
  fyller_ = false;
}

// The text field is not part of the code. It is only copied to the label under it.
void TTFMform::LokaliseringChange() {
  TFMFelt f;
  f.Lokalisering = S(Lokalisering->currentText());
  f.System = S(System->currentText());
  f.Nr1 = S(Nr1->text());
  f.Produkt = S(Produkt->currentText());
  f.Nr2 = S(Nr2->text());
  f.IDNr = S(IDNr->text());
  f.Unik = Unik->isChecked();
  TekstLAbel->setText(Tekst->currentText());
  TFMLabel->setText(Q(TFMKode(f)));
}

// TFMFixSystem returns indices, and a negative one leaves that combo as it is. The group index is
// also checked against the current count, because a main group may have narrowed the list.
void TTFMform::FixSystem() {
  // the system group is looked for among the groups the list offers now,
  // which a main group may have narrowed
  std::vector<std::string> grupper;
  for (int i = 0; i < SystemUnderCOmbo->count(); ++i) grupper.push_back(S(SystemUnderCOmbo->itemText(i)));
  const TFMFilterValg v = TFMFixSystem(S(System->currentText()), S(Produkt->currentText()), grupper);
  if (v.hovedgruppe >= 0) SystemCombo->setCurrentIndex(v.hovedgruppe);
  if (v.systemgruppe >= 0 && v.systemgruppe < SystemUnderCOmbo->count())
    SystemUnderCOmbo->setCurrentIndex(v.systemgruppe);
  if (v.produktgruppe >= 0) ProduktCombo->setCurrentIndex(v.produktgruppe);
}

// LoadTFM first restores the full lists that the group filters may have narrowed, so the search
// covers every entry. The term in stored form becomes SisteLet and is searched from index 0. A
// miss leaves the previous hit and the Neste button as they were.
void TTFMform::Sok(bool system) {
  const std::string svar = InputStr(system ? "Søk etter system .." : "Søk etter produkt ..", SisteLet);
  if (svar.empty()) return;
  LoadTFM();
  const std::string sok = TFMStore(svar);
  QComboBox* c = system ? System : Produkt;
  std::vector<std::string> liste;
  for (int i = 0; i < c->count(); ++i) liste.push_back(S(c->itemText(i)));
  const int treff = TFMSok(liste, sok, 0);
  if (treff < 0) return;
  (system ? SisteSystem : SisteProdukt) = treff;
  SisteLet = sok;
  (system ? SystemNeste : ProduktNeste)->setEnabled(true);
  c->setCurrentIndex(treff);
  FixSystem();
  LokaliseringChange();
}

// The search resumes after the last hit. If the list has shrunk below that hit, for example a
// count of 10 with siste at 12, siste becomes -1 and the search restarts at 0.
void TTFMform::Neste(bool system) {
  QComboBox* c = system ? System : Produkt;
  int& siste = system ? SisteSystem : SisteProdukt;
  if (siste >= c->count()) siste = -1;
  std::vector<std::string> liste;
  for (int i = 0; i < c->count(); ++i) liste.push_back(S(c->itemText(i)));
  const int treff = TFMSok(liste, SisteLet, siste + 1);
  if (treff < 0) return;
  siste = treff;
  c->setCurrentIndex(treff);
  FixSystem();
  LokaliseringChange();
}

// With no current line nothing happens. LoadTFM restores the full lists before the parsed fields
// go into the boxes, and then the group combos and the code are brought in line.
void TTFMform::HentFraListe() {
  QListWidgetItem* it = MerkeListe->currentItem();
  if (!it) return;
  LoadTFM();
  const TFMFelt f = TFMFraLinje(S(it->text()));
  Lokalisering->setEditText(Q(f.Lokalisering));
  System->setEditText(Q(f.System));
  Nr1->setText(Q(f.Nr1));
  Produkt->setEditText(Q(f.Produkt));
  Nr2->setText(Q(f.Nr2));
  IDNr->setText(Q(f.IDNr));
  Unik->setChecked(f.Unik);
  Tekst->setEditText(Q(f.Tekst));
  FixSystem();
  LokaliseringChange();
}

// An empty field is ignored. TFMPluss changes t in place. On refusal the message quotes the
// field's unchanged text.
void TTFMform::Pluss(QLineEdit* e) {
  std::string t = S(e->text());
  if (t.empty()) return;
  if (TFMPluss(t)) e->setText(Q(t));
  else platform().MessageBox("FEIL", "'" + S(e->text()) + "' er ikke et gyldig heltall");
}

// tag must be 1 to 4; tag 2, for instance, opens tfm-system.txt in TFMMappe. A missing file does
// nothing. Otherwise the file is opened in its associated program and the lists are reloaded.
void TTFMform::RedigerListe(int tag) {
  static const char* const navn[5] = {"", "lokalisering", "system", "produkt", "tekst"};
  const std::string fil = TFMMappe() + "tfm-" + navn[tag] + ".txt";
  if (!FileExists(fil)) return;
  platform().ApneDokument(fil);
  LoadTFM();
}

bool TTFMform::eventFilter(QObject* o, QEvent* e) {
  // Delete removes the current line. The key is consumed even when no line is current.
  if (o == MerkeListe && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
    if (QListWidgetItem* it = MerkeListe->currentItem()) delete it;
    return true;
  }
  return QDialog::eventFilter(o, e);
}

// The window first gets its default size, and the saved placement is applied over it. Registry
// reads happen between SetStdSec and ResetStdSec in the TFM section. fyller_ keeps each restored
// text from running FixSystem, which then runs once, after the code is composed.
void TTFMform::showEvent(QShowEvent* e) {
  WindowPlacement wp;
  std::string diverse;
  LoadWindow(wp, "TFM-Form", diverse);
  resize(880, 582);
  PlasserSomLagret(this, "TFM-Form", wp);
  LoadTFM();
  SetStdSec("TFM");
  fyller_ = true;
  Lokalisering->setEditText(Q(GetRegStr("Lokalisering")));
  Produkt->setEditText(Q(GetRegStr("Produkt")));
  System->setEditText(Q(GetRegStr("System")));
  Tekst->setEditText(Q(GetRegStr("Tekst")));
  SisteLet = GetRegStr("SisteLet");
  ResetStdSec();
  fyller_ = false;
  LokaliseringChange();
  FixSystem();
  QDialog::showEvent(e);
}

// The mirror of showEvent: position, the four box texts and the last search term, all in the same
// section.
void TTFMform::LagreInnstillinger() {
  const WindowPlacement wp = Vindusplass(this);
  SaveWindow(wp, "TFM-Form", "");
  SetStdSec("TFM");
  SetRegStr("Lokalisering", S(Lokalisering->currentText()));
  SetRegStr("Produkt", S(Produkt->currentText()));
  SetRegStr("System", S(System->currentText()));
  SetRegStr("Tekst", S(Tekst->currentText()));
  SetRegStr("SisteLet", SisteLet);
  ResetStdSec();
}

void TTFMform::closeEvent(QCloseEvent* e) {
  LagreInnstillinger();
  QDialog::closeEvent(e);
}

// accept and reject end here rather than through closeEvent, so both paths save the settings.
void TTFMform::done(int r) {
  LagreInnstillinger();
  QDialog::done(r);
}

TTFMform* tfmform(QWidget* parent) {
  // recreated when the window that owned it is gone
  static QPointer<TTFMform> f;
  if (!f) f = new TTFMform(parent);
  return f;
}

// The Hent button shows only during this modal run. kode is written only when the dialog is
// accepted and is left untouched otherwise.
bool HentTFMKode(QWidget* parent, std::string& kode) {
  TTFMform* f = tfmform(parent);
  f->VisHent(true);
  const bool ok = f->exec() == QDialog::Accepted;
  f->VisHent(false);
  if (ok) kode = S(f->Kode());
  return ok;
}

void VisTFM(QWidget* parent) {
  TTFMform* f = tfmform(parent);
  f->VisHent(false);
  f->show();
  f->raise();
}
