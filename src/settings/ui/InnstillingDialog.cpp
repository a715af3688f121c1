/*
 * Builds a dialog from an InnstillingDialog table. Each field becomes a control named after its
 * kontroll, and a new page starts wherever the side caption changes. Values move between controls
 * and keys only by field index, through LesInnstillinger and SkrivInnstillinger. The e-mail dialog
 * gets extra rows chosen by control name: a joined scheduler row, an SMTP radio button with a test
 * button, a login group and a POP test row. oppdaterSending keeps their visibility in step with
 * the radio button and the login list. The e-mail dialog is a single non-modal window read once
 * when made; the other four are modal and read on each show; done writes every dialog back.
 */
#include "settings/ui/InnstillingDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Felles.h"
#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/ui/ProgramIkon.h"
#include "app/ui/QtPlatform.h"
#include "net/ui/SysInfoForm.h"
#include "settings/Oppsett.h"

namespace {
using T = InnstillingType;
}  // namespace

TInnstillingDialog::TInnstillingDialog(const InnstillingDialog& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName(d.klasse);
  setWindowTitle(d.tittel);
  auto* lay = new QVBoxLayout(this);
  // Chosen by class name: a heading row with the program icon and a large bold title above the
  // fields.
  if (std::string(d.klasse) == "TArbolinkOppsettForm") {
    // The name of the database library as the dialog's title, with the program's icon.
    auto* topp = new QHBoxLayout;
    setWindowIcon(ProgramIkon());
    auto* ikon = new QLabel(this);
    ikon->setObjectName("Ikon");
    ikon->setPixmap(ProgramIkon().pixmap(32, 32));
    auto* tittel = new QLabel("Arbolink", this);
    QFont f = tittel->font();
    // 1.8 times the default point size, e.g. 9 pt becomes 16.2 pt.
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    tittel->setFont(f);
    topp->addWidget(ikon);
    topp->addWidget(tittel, 1);
    lay->addLayout(topp);
  }

  QWidget* side = nullptr;
  QFormLayout* form = nullptr;
  // Matches no caption, so the first field always opens a page, including the "" page of dialogs
  // without tabs.
  std::string sideNavn = "\x01";
  for (const InnstillingFelt& f : d.felter) {
    // A new page starts whenever the caption changes, so the fields of one page must be
    // consecutive in the table.
    if (f.side != sideNavn) {
      sideNavn = f.side;
      side = new QWidget(this);
      form = new QFormLayout(side);
      form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
      // A non-empty caption becomes a tab, and the tab widget is made along with the first such
      // page; an empty caption puts the form directly in the dialog.
      if (*f.side) {
        if (!sider_) {
          sider_ = new QTabWidget(this);
          sider_->setObjectName("Sider");
          lay->addWidget(sider_);
        }
        side->setObjectName(f.side);
        sider_->addTab(side, f.side);
      } else {
        lay->addWidget(side);
      }
    }
    QWidget* k = lagKontroll(f, side);
    if (f.type == T::Heltall) k->setMaximumWidth(90);  // a whole number needs little room
    // Check boxes and radio buttons carry their own text, so only other controls get a label in
    // front.
    const bool merkeForan = *f.tekst && f.type != T::Boolsk && f.type != T::Avkrysning && f.type != T::Valg;
    if (std::string(f.kontroll) == "eMinutt") {
      // "Se etter nye meldinger hvert [n] minutt(er)" on one row.
      auto* rad = new QWidget(side);
      auto* h = new QHBoxLayout(rad);
      h->setContentsMargins(0, 0, 0, 0);
      QWidget* schedule = kontroll("cSchedule");
      // By table order the last row is cSchedule's. It is taken out, and deleting the layout items
      // leaves its check box alive so it can move into the joined row.
      const QFormLayout::TakeRowResult tatt = form->takeRow(form->rowCount() - 1);
      delete tatt.labelItem;
      delete tatt.fieldItem;
      schedule->setParent(rad);
      h->addWidget(schedule);
      k->setMaximumWidth(60);
      h->addWidget(k);
      h->addWidget(new QLabel(f.tekst, rad));
      h->addStretch(1);
      form->addRow(rad);
    } else if (std::string(f.kontroll) == "EksternSMTP") {
      // The radio button shows its own caption, so the row has no label.
      form->addRow(k);
    } else if (std::string(f.kontroll) == "SMTPServer") {
      // The opposite radio button heads the server rows.
      auto* smtp = new QRadioButton("&Utgående epost server (SMTP)", side);
      // Not a table field. It and EksternSMTP have the same parent, so Qt makes them an exclusive
      // pair; settVerdi checks this one when EksternSMTP is stored as 0.
      smtp->setObjectName("RadioButton1");
      form->addRow(smtp);
      auto* server = new QWidget(side);
      server->setObjectName("ServerPanel");
      auto* h = new QHBoxLayout(server);
      h->setContentsMargins(0, 0, 0, 0);
      k->setParent(server);
      h->addWidget(k, 1);
      auto* test = new QPushButton("Test", server);
      test->setObjectName("TestSMTP");
      h->addWidget(test);
      h->addWidget(svarMerke("TestSMTPSvar", server));
      // The port is worked out at click time from the port and encryption boxes as they are then.
      connect(test, &QPushButton::clicked, this, [this] { testServer("SMTPServer", SmtpPort(), "TestSMTPSvar"); });
      form->addRow("Server:", server);
      connect(smtp, &QRadioButton::toggled, this, [this] { oppdaterSending(); });
    } else if (std::string(f.kontroll) == "edtAccount" || std::string(f.kontroll) == "edtPassword") {
      // Made by whichever of the two fields comes first and reused by the second, so both end up
      // in one group that oppdaterSending hides as a whole.
      QGroupBox* g = findChild<QGroupBox*>("PaloggingPanel");
      if (!g) {
        g = new QGroupBox("Pålogging", side);
        g->setObjectName("PaloggingPanel");
        new QFormLayout(g);
        form->addRow(g);
      }
      static_cast<QFormLayout*>(g->layout())->addRow(f.tekst, k);
      k->setParent(g);
    } else if (std::string(f.kontroll) == "Password") {
      form->addRow(f.tekst, k);
      // A test row under the password; the POP test uses port 110 unless the server text carries
      // its own port.
      auto* rad = new QWidget(side);
      auto* h = new QHBoxLayout(rad);
      h->setContentsMargins(0, 0, 0, 0);
      auto* test = new QPushButton("Test", rad);
      test->setObjectName("TestPOP");
      h->addWidget(test);
      h->addWidget(svarMerke("TestPOPSvar", rad), 1);
      connect(test, &QPushButton::clicked, this, [this] { testServer("POPServer", 110, "TestPOPSvar"); });
      form->addRow("", rad);
    } else if (std::string(f.kontroll) == "cboAuthType") {
      form->addRow("Pålogging:", k);
    } else if (merkeForan) {
      form->addRow(f.tekst, k);
    } else {
      form->addRow(k);
    }
  }
  // Only the e-mail table has EksternSMTP, so these connections are made only there. The casts
  // rely on that table holding cboAuthType, SMTPServer and POPServer with these control types.
  if (auto* r = findChild<QRadioButton*>("EksternSMTP")) {
    connect(r, &QRadioButton::toggled, this, [this] { oppdaterSending(); });
    connect(static_cast<QComboBox*>(kontroll("cboAuthType")), &QComboBox::currentIndexChanged, this,
            [this] { oppdaterSending(); });
    connect(sider_, &QTabWidget::currentChanged, this, [this](int i) {
      // The sending page starts from the receiving server.
      auto* smtp = static_cast<QLineEdit*>(kontroll("SMTPServer"));
      if (sider_->widget(i)->objectName() == "Sende" && smtp->text().isEmpty())
        smtp->setText(static_cast<QLineEdit*>(kontroll("POPServer"))->text());
    });
    // Both test buttons exist only in the e-mail dialog, where the rows above created them.
    for (auto* b : {findChild<QPushButton*>("TestSMTP"), findChild<QPushButton*>("TestPOP")})
      b->setToolTip("Prøver å åpne en forbindelse til serveren");
  }

  // There is only an OK button; a close by any other way also writes, since done calls Skriv.
  auto* knapper = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  knapper->button(QDialogButtonBox::Ok)->setObjectName("OKKnapp");
  connect(knapper, &QDialogButtonBox::accepted, this, &QDialog::accept);
  lay->addStretch(1);
  lay->addWidget(knapper);
  // Folder paths are long: room for them.
  bool mapper = false;
  for (const InnstillingFelt& f : d.felter) mapper = mapper || f.type == T::Mappe;
  setMinimumWidth(mapper ? 720 : 520);

  // The e-mail dialog reads its keys once, when it is made.
  if (d_.brukerfil) Les();
}

// Makes the control for one field under `eier` and returns the widget the form row should hold.
// For a folder that is a row with the line edit and a "..." button; the line edit keeps the
// field's name so that kontroll and verdi find it.
QWidget* TInnstillingDialog::lagKontroll(const InnstillingFelt& f, QWidget* eier) {
  QWidget* w = nullptr;
  switch (f.type) {
    case T::Boolsk:
    case T::Avkrysning: w = new QCheckBox(f.tekst, eier); break;
    case T::Valg: w = new QRadioButton(f.tekst, eier); break;
    case T::Liste:
    case T::Program: {
      auto* c = new QComboBox(eier);
      // A Liste field with its own choices uses them; any other list falls back to the e-mail
      // program names. Only Program is editable, because a Liste is read by position.
      for (const std::string& s : f.type == T::Liste && f.valg ? *f.valg : EpostProgramValg) c->addItem(Q(s));
      c->setEditable(f.type == T::Program);
      w = c;
      break;
    }
    case T::Mappe: {
      auto* e = new QLineEdit(eier);
      e->setObjectName(f.kontroll);
      e->installEventFilter(this);  // double click opens the folder
      e->setToolTip("Dobbeltklikk for å åpne mappen");
      auto* rad = new QWidget(eier);
      auto* h = new QHBoxLayout(rad);
      h->setContentsMargins(0, 0, 0, 0);
      h->addWidget(e, 1);
      auto* velg = new QToolButton(rad);
      velg->setObjectName(QString(f.kontroll) + "Knapp");
      velg->setText("...");
      velg->setToolTip("Velg mappe");
      h->addWidget(velg);
      e->setParent(rad);
      connect(velg, &QToolButton::clicked, this, [e] {
        const std::string valgt = HentdirStr(S(e->text()));
        // The chosen folder is taken only when the result is neither empty nor "/"; otherwise the
        // box keeps its text.
        if (valgt != "/" && !valgt.empty()) e->setText(Q(valgt));
      });
      e->setMinimumWidth(320);
      return rad;  // the line edit carries the name
    }
    default: {
      auto* e = new QLineEdit(eier);
      // Masked by type, and edtPassword by name as well.
      if (f.type == T::Passord || std::string(f.kontroll) == "edtPassword") e->setEchoMode(QLineEdit::Password);
      if (f.type == T::Heltall)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("\\s*[0-9]{0,6}\\s*"), e));
      if (f.type == T::Desimal)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("\\s*[0-9]{0,9}([.,][0-9]{0,6})?\\s*"), e));
      w = e;
      break;
    }
  }
  w->setObjectName(f.kontroll);
  return w;
}

// Searches every descendant, including folder rows and the login group, so fields moved into other
// widgets are still found by name.
QWidget* TInnstillingDialog::kontroll(const char* navn) const { return findChild<QWidget*>(navn); }

// Reads field i back to text by widget kind. A check box or radio button gives "1" or "0". A Liste
// combo gives its position, with no selection (-1) becoming 0. A Program combo gives its text, and
// a line edit its text. Any other widget gives an empty string.
std::string TInnstillingDialog::verdi(size_t i) const {
  QWidget* w = kontroll(d_.felter[i].kontroll);
  if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? "1" : "0";
  if (auto* r = qobject_cast<QRadioButton*>(w)) return r->isChecked() ? "1" : "0";
  if (auto* c = qobject_cast<QComboBox*>(w))
    return d_.felter[i].type == T::Liste ? std::to_string(std::max(c->currentIndex(), 0)) : S(c->currentText());
  if (auto* e = qobject_cast<QLineEdit*>(w)) return S(e->text());
  return {};
}

void TInnstillingDialog::settVerdi(size_t i, const std::string& v) {
  QWidget* w = kontroll(d_.felter[i].kontroll);
  if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(v == "1");
  else if (auto* r = qobject_cast<QRadioButton*>(w)) {
    r->setChecked(v == "1");
    // A checked exclusive radio button cannot be unchecked directly in Qt, so "0" checks the
    // opposite button, RadioButton1, instead.
    if (v != "1")
      if (auto* smtp = findChild<QRadioButton*>("RadioButton1")) smtp->setChecked(true);
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (d_.felter[i].type == T::Liste) {
      const int n = HeltallEller(v, 0);
      // A position that is not a number or is out of range selects 0, e.g. "5" in a list of three
      // entries.
      c->setCurrentIndex(n >= 0 && n < c->count() ? n : 0);
    } else {
      c->setCurrentText(Q(v));
    }
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(Q(v));
  }
}

// The visibility of the sending rows depends on the values just loaded, so oppdaterSending runs
// after them.
void TInnstillingDialog::Les() {
  const auto verdier = LesInnstillinger(d_);
  for (size_t i = 0; i < verdier.size(); ++i) settVerdi(i, verdier[i]);
  oppdaterSending();
}

void TInnstillingDialog::Skriv() {
  std::vector<std::string> verdier;
  for (size_t i = 0; i < d_.felter.size(); ++i) verdier.push_back(verdi(i));
  SkrivInnstillinger(d_, verdier);
}

// Hides the receiving and scheduling tabs; VisEpostOppsett calls it on every show.
void TInnstillingDialog::SkjulMottak(bool skjul) {
  if (!sider_) return;
  for (int i = 0; i < sider_->count(); ++i) {
    const QString n = sider_->widget(i)->objectName();
    if (n == "Motta" || n == "Instillinger") sider_->setTabVisible(i, !skjul);
  }
}

// Returns at once outside the e-mail dialog. Sending through a program shows the program box,
// hides the server row and its label, and disables the login list, port and encryption. The login
// group is visible only for server sending with login position 1 or higher.
void TInnstillingDialog::oppdaterSending() {
  auto* ekstern = findChild<QRadioButton*>("EksternSMTP");
  if (!ekstern) return;
  const bool viaProgram = ekstern->isChecked();
  const bool palogging = static_cast<QComboBox*>(kontroll("cboAuthType"))->currentIndex() >= 1;
  kontroll("eMailProgramName")->setVisible(viaProgram);
  // The server row with its label.
  QWidget* server = kontroll("ServerPanel");
  server->setVisible(!viaProgram);
  // The form's label is a separate widget, so it is hidden along with the field.
  if (auto* form = qobject_cast<QFormLayout*>(server->parentWidget()->layout()))
    if (QWidget* merke = form->labelForField(server)) merke->setVisible(!viaProgram);
  for (const char* n : {"cboAuthType", "SMTPPort", "SMTPKryptering"}) kontroll(n)->setEnabled(!viaProgram);
  kontroll("PaloggingPanel")->setVisible(!viaProgram && palogging);
}

QLabel* TInnstillingDialog::svarMerke(const char* navn, QWidget* eier) {
  auto* l = new QLabel(eier);
  l->setObjectName(navn);
  l->setMinimumWidth(90);
  return l;
}

// Connects over TCP to the host typed in field `felt` and writes the outcome in label `svar`. An
// empty name reports that there is no server; otherwise the label turns green when
// TestTCPConnection returns 0 and red for any other result.
void TInnstillingDialog::testServer(const char* felt, int port, const char* svar) {
  std::string host = S(static_cast<QLineEdit*>(kontroll(felt))->text());
  auto* merke = findChild<QLabel*>(svar);
  merke->clear();
  merke->setStyleSheet({});
  // A POP server may carry its port after the name; the SMTP port has a box of its own.
  if (std::string(felt) == "POPServer") ServerOgPort(host, port);
  if (host.empty()) {
    merke->setText("Ingen server");
    return;
  }
  const bool svarer = TestTCPConnection(host, port, true, this) == 0;
  merke->setText(svarer ? "Svarer" : "Svarer ikke");
  merke->setStyleSheet(svarer ? "color: #006400;" : "color: #b00000;");
}

// An empty or non-numeric port box counts as 0, so SmtpPortFor picks 465 or 25 from the encryption
// position.
int TInnstillingDialog::SmtpPort() const {
  const auto* port = static_cast<QLineEdit*>(kontroll("SMTPPort"));
  return SmtpPortFor(HeltallEller(S(port->text()), 0),
                     static_cast<QComboBox*>(kontroll("SMTPKryptering"))->currentIndex());
}

void TInnstillingDialog::showEvent(QShowEvent* e) {
  // The modal dialogs read their keys on every show. The e-mail dialog was read once when it was
  // made, so showing it again keeps what its controls hold.
  if (!d_.brukerfil) Les();
  // Only the e-mail dialog has Account; its three empty boxes are filled with suggestions on each
  // show.
  if (auto* konto = qobject_cast<QLineEdit*>(kontroll("Account"))) {
    std::string k = S(konto->text());
    auto* pop = static_cast<QLineEdit*>(kontroll("POPServer"));
    auto* epost = static_cast<QLineEdit*>(kontroll("Email"));
    std::string p = S(pop->text()), a = S(epost->text());
    EpostForslag(k, p, a);
    konto->setText(Q(k));
    pop->setText(Q(p));
    epost->setText(Q(a));
  }
  QDialog::showEvent(e);
}

// Writes the controls before closing, for accept and reject alike.
void TInnstillingDialog::done(int r) {
  Skriv();
  QDialog::done(r);
}

// Installed only on folder line edits: a double click on a non-empty one opens that folder and is
// consumed, and every other event passes on.
bool TInnstillingDialog::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick)
    if (auto* le = qobject_cast<QLineEdit*>(o); le && !le->text().isEmpty()) {
      platform().ApneDokument(S(le->text()));
      return true;
    }
  return QDialog::eventFilter(o, e);
}

namespace {
// Made on the stack and run with exec, so each call builds a fresh dialog that reads its keys on
// show and writes them on close.
void VisModal(const InnstillingDialog& d, QWidget* parent) {
  TInnstillingDialog dlg(d, parent);
  dlg.exec();
}
}  // namespace

void VisMappeOppsett(QWidget* parent) { VisModal(MappeOppsett, parent); }
void VisBackupOppsett(QWidget* parent) { VisModal(BackupOppsett, parent); }
void VisRorOppsett(QWidget* parent) { VisModal(RorOppsett, parent); }
void VisDatabaseOppsett(QWidget* parent) { VisModal(DatabaseOppsett, parent); }

TInnstillingDialog* VisEpostOppsett(QWidget* parent) {
  // QPointer turns null when the window is deleted, for instance along with its parent, and a new
  // window is made on the next call; otherwise the same window and its state are reused.
  static QPointer<TInnstillingDialog> vindu;
  if (!vindu) vindu = new TInnstillingDialog(EpostOppsett, parent);
  vindu->SkjulMottak(true);
  vindu->show();
  vindu->raise();
  return vindu;
}
