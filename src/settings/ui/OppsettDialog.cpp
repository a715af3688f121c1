/*
 * Builds the settings dialog from the core's field table. Each OppsettFelt becomes one control,
 * placed on the page and in the group its entry names, and is recorded in kontroller_ with a
 * pointer back to that entry. Les walks this list, sets each control from LesOppsettFelt, fills
 * the printer lists and loads each standard-text file. Skriv reads every control back through
 * SkrivOppsettFelt, stores the printer indexes and texts, and writes the settings file. showEvent
 * runs Les on every showing, so the values shown come from storage, and Lagret records whether
 * Skriv ran since then.
 */
#include "settings/ui/OppsettDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/ui/QtPlatform.h"
#include "output/utskrift.h"

namespace {

const char* const Tittel = "Oppsett Harvesk SQL versjon 6.00-519 30.10.2011 (init 5.36)";

// A page's sections (plain rows or group boxes) in two columns, each new
// section going to the shorter column.
struct Side {
  QWidget* w = nullptr;
  // The two columns of the page's single row; kol and rader share the index k chosen in seksjon.
  QVBoxLayout* kol[2] = {nullptr, nullptr};
  // Estimated row counts per column, used only to balance new sections; they count table rows, not
  // pixels.
  int rader[2] = {0, 0};
  // Keyed by the untrimmed group title, so every field with the same gruppe on a page lands in one
  // form; the empty title is a plain section without a box.
  QMap<QString, QFormLayout*> seksjoner;
  // Row of the last labelled field; a following field without text is added to this row instead of
  // starting its own.
  QHBoxLayout* sisteRad = nullptr;

  // Returns the form for gruppe, making it on first use in the column with fewer counted rows
  // (column 0 on a tie); a boxed section counts two extra rows for its frame and title. Example:
  // columns at 6 and 4, a boxed group of 3 rows goes to column 1, which becomes 4 + 3 + 2 = 9.
  QFormLayout* seksjon(const QString& gruppe, int forventetRader) {
    if (seksjoner.contains(gruppe)) return seksjoner[gruppe];
    const int k = rader[1] < rader[0] ? 1 : 0;
    rader[k] += forventetRader + (gruppe.isEmpty() ? 0 : 2);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    if (gruppe.isEmpty()) {
      kol[k]->addLayout(form);
    } else {
      auto* boks = new QGroupBox(gruppe.trimmed());
      boks->setLayout(form);
      kol[k]->addWidget(boks);
    }
    seksjoner[gruppe] = form;
    return form;
  }
};

// Counts the entries of one page and group that have label text, which seksjon takes as the
// expected rows; entries without text share the previous row and add none.
int RaderI(const char* side, const char* gruppe) {
  int n = 0;
  for (const OppsettFelt& f : OppsettFelter)
    n += QString(f.side) == side && QString(f.gruppe) == gruppe && f.tekst;
  return n;
}

}  // namespace

TOppsettDialog::TOppsettDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("OppsettDialog");
  setWindowTitle(Tittel);
  auto* hoved = new QVBoxLayout(this);
  sider_ = new QTabWidget(this);
  sider_->setObjectName("PageControl1");
  hoved->addWidget(sider_);

  // Pages are made by the lambda below in the order their fields first appear in the table; the
  // final order is set later by moving tabs.
  QMap<QString, Side> sider;
  auto side = [&](const QString& navn) -> Side& {
    if (!sider.contains(navn)) {
      Side s;
      s.w = new QWidget;
      auto* rad = new QHBoxLayout(s.w);
      for (auto*& k : s.kol) {
        k = new QVBoxLayout;
        rad->addLayout(k);
      }
      sider[navn] = s;
      sider_->addTab(s.w, navn);
    }
    return sider[navn];
  };

  // The department page is a table of eight rows and the sick-pay account.
  {
    Side& s = side("&Avdeling");
    auto* grid = new QGridLayout;
    auto* avdeling = new QLabel("&Avdeling");
    auto* timekonto = new QLabel("Time&konto");
    grid->addWidget(avdeling, 0, 1);
    grid->addWidget(timekonto, 0, 2);
    // rad advances only on labelled entries, so an unlabelled entry goes into column 2 of the row
    // opened by the labelled entry before it.
    int rad = 0;
    for (const OppsettFelt& f : OppsettFelter) {
      if (QString(f.side) != "&Avdeling") continue;
      QWidget* w = lagKontroll(f);
      // The column heads' shortcuts lead to the first row (the widgets are
      // not yet in the dialog, so they are taken here, not looked up).
      if (QString(f.kontroll) == "avdeling1") avdeling->setBuddy(w);
      if (QString(f.kontroll) == "timekonto1") timekonto->setBuddy(w);
      // Timekonto9 is placed apart at row 10, below the numbered rows, with its own text
      // right-aligned as the label.
      if (QString(f.kontroll) == "Timekonto9") {
        grid->addWidget(new QLabel(f.tekst), 10, 1, Qt::AlignRight);
        grid->addWidget(w, 10, 2);
      } else if (f.tekst) {
        ++rad;
        grid->addWidget(new QLabel(QString::number(rad)), rad, 0);
        grid->addWidget(w, rad, 1);
      } else {
        grid->addWidget(w, rad, 2);
      }
    }
    s.kol[0]->addLayout(grid);
  }

  for (const OppsettFelt& f : OppsettFelter) {
    const QString navn = f.side;
    if (navn == "&Avdeling") continue;
    Side& s = side(navn);
    // The expected row count is computed for every field but only used when the section does not
    // exist yet.
    QFormLayout* form = s.seksjon(f.gruppe, RaderI(f.side, f.gruppe));
    QWidget* w = lagKontroll(f);
    // An entry without text joins the previous control's row on the same page; a PauseLengd entry
    // also gets its unit label after it.
    if (!f.tekst && s.sisteRad) {
      s.sisteRad->addWidget(w);
      if (QString(f.kontroll).startsWith("PauseLengd")) s.sisteRad->addWidget(new QLabel("minutt"));
      continue;
    }
    auto* rad = new QHBoxLayout;
    rad->addWidget(w, 1);
    s.sisteRad = rad;
    // Check boxes carry their own text and the Kroner/Prosent pair has none, so both are added
    // without a form label.
    const bool boks = f.type == OppsettType::Avkrysning || f.type == OppsettType::Boolsk;
    if (boks || f.type == OppsettType::JaNei)
      form->addRow(rad);
    else
      form->addRow(f.tekst, rad);
  }
  // Must run after the loop above: it finds the Orientering and OrienteringBrev check boxes by
  // name to reach their group forms.
  lagUtskriftSide();

  // The standard texts, one sub-page per file.
  {
    auto* w = new QWidget;
    auto* lay = new QVBoxLayout(w);
    lay->addWidget(new QLabel("Standardtekster som  brukes i dette programmet"));
    auto* faner = new QTabWidget;
    faner->setObjectName("TeksterSider");
    for (const Standardtekst& t : Standardtekster()) {
      auto* memo = new QPlainTextEdit;
      memo->setObjectName(t.kontroll);
      faner->addTab(memo, t.side);
      // Each memo is kept with its file entry so Les and Skriv can load and store that file.
      memoer_.emplace_back(t, memo);
    }
    lay->addWidget(faner);
    sider_->addTab(w, "&Tekster");
  }
  // Page order as the user knows it.
  const QStringList rekkefolge = {"&Firma", "&Avdeling", "Arbei&d", "&Regnskap", "Faktura", "&Utskrift",
                                  "&Tekster"};
  // Each listed name that is found is moved to index i, so when all are present the listed pages
  // come first in this order.
  for (int i = 0; i < rekkefolge.size(); ++i)
    for (int j = 0; j < sider_->count(); ++j)
      if (sider_->tabText(j) == rekkefolge[i]) sider_->tabBar()->moveTab(j, i);
  sider_->setCurrentIndex(0);  // "Firma"
  // Stretch is added after every section exists, so sections stay packed at the top of each
  // column.
  for (Side& s : sider)
    for (auto* k : s.kol) k->addStretch(1);

  auto* knapper = new QHBoxLayout;
  knapper->addStretch(1);
  auto knapp = [&](const char* navn, const QString& tekst, auto handling) {
    auto* b = new QPushButton(tekst);
    b->setObjectName(navn);
    // With autoDefault off, Enter in a field triggers only the button made default, Ok.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, handling);
    knapper->addWidget(b);
    return b;
  };
  knapp("Avbryt", "&Avbryt", [this] { reject(); });
  knapp("Ok", "O&k", [this] {
    Skriv();
    accept();
  })->setDefault(true);
  knapp("Bruk", "Bruk", [this] { Skriv(); });
  knapp("Hent", "Hent", [this] { Les(); });
  hoved->addLayout(knapper);
  // The dialog takes its layout's size hint and cannot be resized.
  hoved->setSizeConstraint(QLayout::SetFixedSize);
}

// Makes the widget for one entry by its type and registers it; the entry is kept by address, so
// the table must outlive the dialog.
QWidget* TOppsettDialog::lagKontroll(const OppsettFelt& f) {
  QWidget* w = nullptr;
  switch (f.type) {
    case OppsettType::Avkrysning:
    case OppsettType::Boolsk:
      w = new QCheckBox(f.tekst);
      break;
    case OppsettType::JaNei: {
      // A container with two radio buttons, found again by object name in verdi and settVerdi.
      w = new QWidget;
      auto* lay = new QHBoxLayout(w);
      lay->setContentsMargins(0, 0, 0, 0);
      auto* kroner = new QRadioButton("Kroner");
      kroner->setObjectName("Kroner");
      auto* prosent = new QRadioButton("Prosent");
      prosent->setObjectName("Prosent");
      lay->addWidget(kroner);
      lay->addWidget(prosent);
      break;
    }
    case OppsettType::Heltall: {
      auto* spin = new QSpinBox;
      spin->setRange(-100000, 100000);
      w = spin;
      break;
    }
    case OppsettType::Liste:
    case OppsettType::Font: {
      auto* combo = new QComboBox;
      combo->setEditable(true);
      // Typed text stays out of the list but is still returned by currentText, which is what verdi
      // stores.
      combo->setInsertPolicy(QComboBox::NoInsert);
      for (const std::string& v : f.type == OppsettType::Liste ? FakturaDagerValg : HeaderFontValg)
        combo->addItem(Q(v));
      if (f.type == OppsettType::Font) {
        fontHeader_ = combo;
        combo->lineEdit()->installEventFilter(this);
        combo->setToolTip("Dobbeltklikk for å velge en skrift");
      }
      w = combo;
      break;
    }
    case OppsettType::Tid: {
      auto* edit = new QLineEdit;
      // With this mask an empty field reads as ':'; verdi turns that back into an empty value.
      edit->setInputMask("00:00");
      edit->setMaximumWidth(60);
      w = edit;
      break;
    }
    default: {
      auto* edit = new QLineEdit;
      // Margin and giro entries are short numbers, so their fields are kept narrow.
      const bool kort = f.type == OppsettType::Marg || f.type == OppsettType::Giro;
      if (kort) edit->setMaximumWidth(60);
      else edit->setMinimumWidth(200);
      w = edit;
    }
  }
  w->setObjectName(f.kontroll);
  kontroller_.push_back({&f, w});
  return w;
}

// Adds the printer choosers on top of the two print groups' forms, reached through the parent
// widget of their orientation check boxes, so those boxes must exist already.
void TOppsettDialog::lagUtskriftSide() {
  // The printer lists head the two printer groups.
  auto* listeForm = qobject_cast<QFormLayout*>(findChild<QCheckBox*>("Orientering")->parentWidget()->layout());
  auto* brevForm = qobject_cast<QFormLayout*>(findChild<QCheckBox*>("OrienteringBrev")->parentWidget()->layout());
  auto lag = [](QFormLayout* form, QComboBox*& combo, QCheckBox*& standard, const char* navn, const char* std) {
    combo = new QComboBox;
    combo->setObjectName(navn);
    combo->setMinimumWidth(220);
    standard = new QCheckBox("Bruk standardskriver");
    standard->setObjectName(std);
    form->insertRow(0, combo);
    form->insertRow(1, standard);
  };
  lag(listeForm, skriver_, standardSkriver_, "Skriver", "StandardSkriver");
  lag(brevForm, brevSkriver_, standardBrev_, "BrevSkriver", "StandardBrev");
  ingenSkrivere_ = new QLabel(
      "Ingen skrivere er installert på denne maskinen.\n"
      "Sidene kan likevel lagres som PDF fra forhåndsvisningen.");
  ingenSkrivere_->setObjectName("IngenSkrivere");
  ingenSkrivere_->setStyleSheet("color: #a00000;");
  // Inserted last at row 0, so the warning sits above the list printer combo.
  listeForm->insertRow(0, ingenSkrivere_);

  // A combo and its standard box exclude each other: checking the box clears the selection, and
  // choosing a printer unchecks the box.
  for (auto [combo, standard] : {std::pair{skriver_, standardSkriver_}, std::pair{brevSkriver_, standardBrev_}}) {
    QComboBox* c = combo;
    QCheckBox* b = standard;
    connect(b, &QCheckBox::toggled, this, [c](bool on) {
      if (on) c->setCurrentIndex(-1);
    });
    connect(c, &QComboBox::currentIndexChanged, this, [b](int i) {
      if (i >= 0) b->setChecked(false);
    });
  }
  // Landscape for lists is also the print engine's switch, at once.
  connect(findChild<QCheckBox*>("Orientering"), &QCheckBox::toggled, this, [](bool on) { RotatedView = on; });
}

// Fills both lists from the printers installed now and selects the stored index; an index out of
// range, for example 3 with two printers, selects nothing and checks the standard box. Signals are
// blocked while filling so the index handler does not touch the box before it is set from the
// final index.
void TOppsettDialog::fyllSkrivere() {
  const QStringList navn = QPrinterInfo::availablePrinterNames();
  ingenSkrivere_->setVisible(navn.isEmpty());
  for (auto [combo, standard, nokkel] : {std::tuple{skriver_, standardSkriver_, "Skriver_Index"},
                                         std::tuple{brevSkriver_, standardBrev_, "Skriver_IndexBrev"}}) {
    combo->blockSignals(true);
    combo->clear();
    combo->addItems(navn);
    const int i = GetRegInt(nokkel);
    combo->setCurrentIndex(i >= 0 && i < navn.size() ? i : -1);
    combo->blockSignals(false);
    combo->setEnabled(!navn.isEmpty());
    standard->setChecked(combo->currentIndex() < 0);
  }
}

// Converts a control to its stored text: check boxes as "1"/"0", spin boxes in decimal, combos and
// line edits as their text. The JaNei container is a plain QWidget, so it fails every cast and
// reaches the last test, giving "1" for Prosent.
std::string TOppsettDialog::verdi(const Kontroll& k) const {
  if (auto* b = qobject_cast<QCheckBox*>(k.w)) return b->isChecked() ? "1" : "0";
  if (auto* s = qobject_cast<QSpinBox*>(k.w)) return std::to_string(s->value());
  if (auto* c = qobject_cast<QComboBox*>(k.w)) return S(c->currentText());
  if (auto* e = qobject_cast<QLineEdit*>(k.w)) {
    // An empty time field reads as its separator only.
    if (!e->inputMask().isEmpty() && e->text() == ":") return "";
    return S(e->text());
  }
  if (k.felt->type == OppsettType::JaNei) return k.w->findChild<QRadioButton*>("Prosent")->isChecked() ? "1" : "0";
  return {};
}

// Inverse of verdi; for the JaNei pair any value other than "1" checks Kroner.
void TOppsettDialog::settVerdi(const Kontroll& k, const std::string& v) {
  if (auto* b = qobject_cast<QCheckBox*>(k.w)) {
    b->setChecked(v == "1");
  } else if (auto* s = qobject_cast<QSpinBox*>(k.w)) {
    s->setValue(HeltallEller(v, 0));
  } else if (auto* c = qobject_cast<QComboBox*>(k.w)) {
    c->setEditText(Q(v));
  } else if (auto* e = qobject_cast<QLineEdit*>(k.w)) {
    e->setText(Q(v));
  } else if (k.felt->type == OppsettType::JaNei) {
    k.w->findChild<QRadioButton*>(v == "1" ? "Prosent" : "Kroner")->setChecked(true);
  }
}

void TOppsettDialog::Les() {
  // Setting the Orientering box fires its handler, which writes RotatedView, so the value is saved
  // first and restored after loading.
  const bool rotert = RotatedView;
  for (const Kontroll& k : kontroller_) settVerdi(k, LesOppsettFelt(*k.felt));
  RotatedView = rotert;  // reading the box is not the user switching it
  fyllSkrivere();
  // A read failure is reported only for the first text file; later files fail without a message
  // and show whatever tekst holds.
  bool forste = true;
  for (auto& [t, memo] : memoer_) {
    std::string tekst;
    if (!LesStandardtekst(t.fil, tekst) && forste)
      platform().MessageBox("Feil", "Feil under åpning av filen med standardtekster.");
    memo->setPlainText(Q(tekst));
    forste = false;
  }
  // Cleared on every load, so Lagret tells whether Skriv ran since the last Les, including one
  // triggered by Hent.
  Lagret = false;
}

void TOppsettDialog::Skriv() {
  for (const Kontroll& k : kontroller_) SkrivOppsettFelt(*k.felt, verdi(k));
  // A checked standard box has set the combo index to -1, which is stored and read back as no
  // selection.
  SetRegInt("Skriver_Index", skriver_->currentIndex());
  SetRegInt("Skriver_IndexBrev", brevSkriver_->currentIndex());
  for (auto& [t, memo] : memoer_) {
    std::string melding;
    if (!SkrivStandardtekst(t.fil, S(memo->toPlainText()), &melding))
      platform().MessageBox("Feil", "Kan ikke lagre filen med standardtekster. " + melding);
  }
  // Set before the settings file is written, so it is true even when that write fails.
  Lagret = true;
  std::string melding;
  if (!LagreInnstillingsfil(&melding)) platform().MessageBox("Feil", "Kan ikke lagre innstillingene. " + melding);
}

void TOppsettDialog::showEvent(QShowEvent* e) {
  setWindowTitle(Tittel);
  // Reloads on every showing, discarding edits left from an earlier showing.
  Les();
  QDialog::showEvent(e);
}

bool TOppsettDialog::eventFilter(QObject* o, QEvent* e) {
  // A double-click in the header font's text field opens the font picker; the event is consumed so
  // the line edit does not act on it.
  if (fontHeader_ && o == fontHeader_->lineEdit() && e->type() == QEvent::MouseButtonDblClick) {
    velgFont();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void TOppsettDialog::velgFont() {
  bool ok = false;
  // The current text is the starting font, and only the chosen family is kept.
  const QFont valgt = QFontDialog::getFont(&ok, QFont(fontHeader_->currentText()), this, "Headerfont");
  if (ok) fontHeader_->setEditText(valgt.family());
}

// exec blocks until the dialog closes; the result is true if Ok or Bruk stored values after the
// last load, even when Avbryt closed it.
bool VisOppsett(QWidget* parent) {
  TOppsettDialog dialog(parent);
  dialog.exec();
  return dialog.Lagret;
}
