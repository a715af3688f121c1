/*
 * The mail composition dialog. SendSMTPForm makes a single instance and registers a callback with
 * the mail code, so a request to show mail goes through Vis, which fills the fields and runs the
 * dialog modally. Send is enabled only while the recipient has non-blank text. Pressing it hands
 * all four fields to SendFraVindu as one Epost and closes the dialog.
 */
#include "net/ui/SendSMTPForm.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/ui/QtPlatform.h"

namespace {
// The single instance, set back to null when the widget is destroyed.
TSendSMTPForm* gForm = nullptr;
// The maker's support address, offered in the recipient list.
constexpr const char* Support = "support@solvanta.no";
}  // namespace

TSendSMTPForm::TSendSMTPForm(QWidget* owner) : QDialog(owner) {
  setObjectName("SendSMTPForm");
  setWindowTitle("Ny epost");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* l = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  eMottager = new QComboBox(this);
  eMottager->setObjectName("eMottager");
  eMottager->setEditable(true);
  eMottager->addItem(Support);
  // The list entry is only a choice; the edit text starts empty so that showEvent can fill in the
  // last recipient.
  eMottager->setCurrentText("");
  eEmne = new QLineEdit(this);
  eEmne->setObjectName("eEmne");
  f->addRow("Mottager:", eMottager);
  f->addRow("Emne:", eEmne);
  l->addLayout(f);
  eBody = new QPlainTextEdit(this);
  eBody->setObjectName("eBody");
  eBody->setLineWrapMode(QPlainTextEdit::NoWrap);
  eBody->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  eBody->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  l->addWidget(eBody, 1);
  auto* v = new QHBoxLayout;
  eFilename = new QLineEdit(this);
  eFilename->setObjectName("eFilename");
  BitBtn1 = new QPushButton(this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  BitBtn1->setToolTip("Velg vedlegg");
  auto* vl = new QFormLayout;
  vl->addRow("Vedlegg:", eFilename);
  v->addLayout(vl, 1);
  v->addWidget(BitBtn1);
  l->addLayout(v);
  SendKnapp = new QPushButton("Send", this);
  SendKnapp->setObjectName("SendKnapp");
  SendKnapp->setDefault(true);
  l->addWidget(SendKnapp, 0, Qt::AlignRight);
  resize(520, 380);

  connect(eMottager, &QComboBox::editTextChanged, this, [this] { oppdaterSend(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    const QString fil = QFileDialog::getOpenFileName(this, "Velg vedlegg", eFilename->text());
    if (!fil.isEmpty()) eFilename->setText(fil);
  });
  connect(SendKnapp, &QPushButton::clicked, this, [this] { SendKnappClick(); });
}

void TSendSMTPForm::Vis(const Epost& e) {
  // Fields are set before exec so showEvent sees the given recipient; an empty one is replaced
  // there with SisteMottaker.
  eMottager->setCurrentText(Q(e.til));
  eFilename->setText(Q(e.vedlegg));
  eBody->setPlainText(Q(e.tekst));
  eEmne->setText(Q(e.emne));
  exec();
}

void TSendSMTPForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Selecting all lets typing replace a prefilled recipient at once. oppdaterSend runs directly so
  // the button state matches the recipient even when no edit signal fired.
  if (eMottager->currentText().isEmpty()) eMottager->setCurrentText(Q(SisteMottaker()));
  eMottager->lineEdit()->selectAll();
  eMottager->setFocus();
  oppdaterSend();
}

void TSendSMTPForm::oppdaterSend() { SendKnapp->setEnabled(!eMottager->currentText().trimmed().isEmpty()); }

Epost TSendSMTPForm::Melding() const {
  return Epost{S(eMottager->currentText()), S(eEmne->text()), S(eBody->toPlainText()), S(eFilename->text())};
}

void TSendSMTPForm::SendKnappClick() {
  // The dialog closes after the hand-off; the result of SendFraVindu is not checked here.
  SendFraVindu(Melding());
  accept();
}

TSendSMTPForm* SendSMTPForm(QWidget* owner) {
  if (!gForm) {
    gForm = new TSendSMTPForm(owner);
    // Clearing the callback on destruction keeps the mail code from calling Vis on a deleted
    // window.
    QObject::connect(gForm, &QObject::destroyed, [] { gForm = nullptr; SetEpostVindu(nullptr); });
    // The callback reads gForm when it is called instead of holding its own pointer.
    SetEpostVindu([](const Epost& e) { gForm->Vis(e); });
  }
  return gForm;
}
