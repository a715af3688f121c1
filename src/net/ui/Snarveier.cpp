/*
 * Server shortcuts: a grid with one clickable label and one setup button for each entry of
 * ServerTyper. Clicking a label opens the address ServerKlikkURL gives for that tag. The button
 * runs the setup dialog modally and then refreshes every label's text from ServerText. The setup
 * dialog loads the tag's settings each time it is shown and saves them whenever it closes.
 */
#include "net/ui/Snarveier.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/ui/QtPlatform.h"
#include "net/ui/EttVindu.h"
#include "net/nedlasting.h"

// A label that acts as a link: it is bold while the pointer is over it and emits klikket on a
// left-button release.
TSnarvei::TSnarvei(const QString& tekst, QWidget* eier) : QLabel(tekst, eier) {
  setCursor(Qt::PointingHandCursor);
}

void TSnarvei::enterEvent(QEnterEvent* e) {
  QFont f = font();
  f.setBold(true);
  setFont(f);
  QLabel::enterEvent(e);
}

void TSnarvei::leaveEvent(QEvent* e) {
  QFont f = font();
  f.setBold(false);
  setFont(f);
  QLabel::leaveEvent(e);
}

void TSnarvei::mouseReleaseEvent(QMouseEvent* e) {
  // Only a release inside the label counts, so pressing and then dragging off the label cancels
  // the click.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit klikket();
  QLabel::mouseReleaseEvent(e);
}

namespace {

void Apne(const std::string& adresse) {
  // An empty address means no listed port gave one, so the user is pointed to the setup button
  // instead of opening nothing.
  if (adresse.empty()) {
    platform().MessageBox("FEIL", "Serveren har ingen port som gir en adresse (21, 22, 80, 445, 3389, 10000 "
                                  "eller 20000). Sett den opp med knappen ved siden av.");
    return;
  }
  platform().ApneDokument(adresse);
}

}  // namespace

TFrameSrv::TFrameSrv(QWidget* eier) : QWidget(eier) {
  setObjectName("FrameSrv");
  auto* g = new QGridLayout(this);
  g->setContentsMargins(4, 4, 4, 4);
  int rad = 0;
  for (const ServerType& t : ServerTyper) {
    auto* l = new TSnarvei(t.tag, this);
    l->setObjectName(t.etikett);
    l->setToolTip(t.tittel);
    // Tag and title are copied into strings and captured by value in the lambdas below.
    const std::string tag = t.tag;
    connect(l, &TSnarvei::klikket, this, [tag] { Apne(ServerKlikkURL(tag)); });
    auto* b = new QToolButton(this);
    b->setObjectName(t.knapp);
    b->setText("...");
    b->setToolTip(QString("Oppsett av ") + t.tittel);
    const std::string tittel = t.tittel;
    connect(b, &QToolButton::clicked, this, [this, tittel, tag] {
      ServerSetup(tittel, tag, this);
      // Refreshes the labels after the modal dialog has saved the settings.
      Oppdater();
    });
    g->addWidget(l, rad, 0);
    g->addWidget(b, rad, 1);
    ++rad;
  }
  g->setColumnStretch(0, 1);
}

void TFrameSrv::Oppdater() {
  // Labels are found again by object name, so each etikett name must be unique among the frame's
  // children.
  for (const ServerType& t : ServerTyper)
    if (auto* l = findChild<QLabel*>(t.etikett)) l->setText(Q(ServerText(t.tag)));
}

void TFrameSrv::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Refreshing on each resize gives the labels their ServerText once the frame is laid out, not
  // only the bare tag they were made with.
  Oppdater();
}

TServerOppsettForm::TServerOppsettForm(QWidget* owner) : QDialog(owner) {
  setObjectName("ServerOppsettForm");
  setWindowTitle("Oppsett på server");
  auto* f = new QFormLayout(this);
  auto felt = [this, f](const char* n, const char* tekst) {
    auto* e = new QLineEdit(this);
    e->setObjectName(n);
    f->addRow(tekst, e);
    return e;
  };
  navn = felt("navn", "Navn:");
  server = felt("server", "Server:");
  mappe = felt("mappe", "Mappe:");
  brukernavn = felt("brukernavn", "Brukernavn:");
  passord = felt("passord", "Passord:");
  passord->setEchoMode(QLineEdit::Password);
  passord->setToolTip("Dobbelklikk for å skjule/vise passord i klartekst");
  // The filter catches double-clicks on the password field to switch between hidden and plain
  // text.
  passord->installEventFilter(this);
  port = felt("port", "Port:");
  port->setValidator(nullptr);
  SSLL = new QCheckBox("SSL", this);
  SSLL->setObjectName("SSLL");
  f->addRow("", SSLL);
  auto* knapper = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(knapper, &QDialogButtonBox::accepted, this, &QDialog::accept);
  f->addRow(knapper);
  setMinimumWidth(340);
}

bool TServerOppsettForm::eventFilter(QObject* o, QEvent* e) {
  if (o == passord && e->type() == QEvent::MouseButtonDblClick) {
    passord->setEchoMode(passord->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
    // Returning true keeps the double-click from reaching the line edit, so it does not also
    // select a word.
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void TServerOppsettForm::Les() {
  const ServerInnstilling s = LesServer(C_tag);
  navn->setText(Q(s.name));
  server->setText(Q(s.server));
  mappe->setText(Q(s.folder));
  brukernavn->setText(Q(s.username));
  passord->setText(Q(s.password));
  port->setText(Q(s.port));
  SSLL->setChecked(s.ssl);
}

void TServerOppsettForm::Lagre() {
  // Only the port is trimmed; the other fields are saved exactly as typed.
  LagreServer(C_tag, ServerInnstilling{S(navn->text()), S(server->text()), S(mappe->text()),
                                       S(brukernavn->text()), S(passord->text()), S(port->text().trimmed()),
                                       SSLL->isChecked()});
}

void TServerOppsettForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Loads on show, so C_tag must be set before exec, as ServerSetup does.
  Les();
}

void TServerOppsettForm::done(int r) {
  // done runs for every close, including Escape and the title-bar button, so each close saves.
  Lagre();  // there is no cancel: what is typed is kept
  QDialog::done(r);
}

void ServerSetup(const std::string& Caption, const std::string& Tag, QWidget* owner) {
  // A fresh dialog on the stack for each call, destroyed when exec returns.
  TServerOppsettForm d(owner);
  d.setWindowTitle(Q(Caption));
  d.C_tag = Tag;
  d.exec();
}
