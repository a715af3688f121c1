/*
 * The postal-code lookup window. Typing exactly four characters, or showing the window, looks the
 * code up and fills five selectable labels. When the lookup itself fails, the download button
 * appears; after a successful download the button is hidden and the lookup runs again.
 * VisPostnummer keeps one instance and raises it on later calls.
 */
#include "net/ui/PostnummerForm.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/QtPlatform.h"
#include "net/ui/EttVindu.h"
#include "net/postnummer.h"
#include "net/ui/HttpDownloadForm.h"

TPostnummerForm::TPostnummerForm(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName("PostnummerForm");
  setWindowTitle("Postnummer");
  auto* l = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  ePostNr = new QLineEdit("6750", this);
  ePostNr->setObjectName("ePostNr");
  ePostNr->setMaxLength(4);
  ePostNr->setInputMask("");
  f->addRow("Postnummer:", ePostNr);
  auto etikett = [this, f](const char* navn, const char* tekst) {
    auto* lab = new QLabel("?", this);
    lab->setObjectName(navn);
    lab->setTextInteractionFlags(Qt::TextSelectableByMouse);
    f->addRow(tekst, lab);
    return lab;
  };
  lPostSted = etikett("lPostSted", "Poststed:");
  Lkommunenr = etikett("Lkommunenr", "Kommunenr.:");
  lKommune = etikett("lKommune", "Kommune:");
  lFylke = etikett("lFylke", "Fylke:");
  lKategori = etikett("lKategori", "Kategori:");
  l->addLayout(f);
  LastNedKnapp = new QPushButton("Last ned postfil", this);
  LastNedKnapp->setObjectName("LastNedKnapp");
  LastNedKnapp->hide();
  l->addWidget(LastNedKnapp);
  setMinimumWidth(340);
  // Shorter or longer input does no lookup and leaves the previous result showing.
  connect(ePostNr, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.size() == 4) HentPostnummer();
  });
  connect(LastNedKnapp, &QPushButton::clicked, this, [this] { LastNedKnappClick(); });
}

void TPostnummerForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Looks up again each time the window is shown, so a file downloaded in the meantime is picked
  // up.
  HentPostnummer();
}

void TPostnummerForm::HentPostnummer() {
  PostnummerSvar s;
  // A false return leaves every label as it was and only shows the download button. A true return
  // with funnet false resets all five labels to "?".
  if (!::HentPostnummer(S(ePostNr->text()), s)) {
    LastNedKnapp->show();
    return;
  }
  const QString q = "?";
  lPostSted->setText(s.funnet ? Q(s.poststed) : q);
  Lkommunenr->setText(s.funnet ? Q(s.kommunenr) : q);
  lKommune->setText(s.funnet ? Q(s.kommune) : q);
  lFylke->setText(s.funnet ? Q(s.fylke) : q);
  lKategori->setText(s.funnet ? Q(s.kategori) : q);
}

void TPostnummerForm::LastNedKnappClick() {
  // Makes sure the progress window is installed before the download starts.
  HttpDownloadForm(this);
  if (LastNedPostfil()) {
    LastNedKnapp->hide();
    HentPostnummer();
  }
}

void VisPostnummer(QWidget* owner) {
  // QPointer becomes null if the window is deleted, so VisEttVindu makes a new one on the next
  // call.
  static QPointer<TPostnummerForm> form;
  VisEttVindu(form, owner);
}
