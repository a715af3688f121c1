/*
 * Provides two small modal dialogs and the functions that run them. VisJaNei builds a TJaNeiForm
 * over the active window and returns its InnBo once exec ends. InnBo starts as the default answer,
 * and only the two buttons change it. VisInput shows a TInputForm filled with the current value
 * and writes the edited text back only when the user confirms.
 */
#include "Varvindu/ui/JaNei.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/QtPlatform.h"

namespace {
// The narrowest width either dialog may take.
constexpr int DesignBredde = 300;
}

TJaNeiForm::TJaNeiForm(const QString& sporsmal, bool standard, QWidget* eier)
    : QDialog(eier), InnBo(standard) {
  setObjectName("JaNeiForm");
  setWindowTitle("?");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  Label = new QLabel(sporsmal, this);
  Label->setObjectName("Label");
  JaKnapp = new QPushButton("&Ja", this);
  JaKnapp->setObjectName("JaKnapp");
  NeiKnapp = new QPushButton("&Nei", this);
  NeiKnapp->setObjectName("NeiKnapp");
  auto* knapper = new QHBoxLayout;
  knapper->addStretch();
  knapper->addWidget(JaKnapp);
  knapper->addWidget(NeiKnapp);
  knapper->addStretch();
  auto* l = new QVBoxLayout(this);
  l->addWidget(Label);
  l->addLayout(knapper);
  connect(JaKnapp, &QPushButton::clicked, this, [this] {
    InnBo = true;
    accept();
  });
  connect(NeiKnapp, &QPushButton::clicked, this, [this] {
    InnBo = false;
    reject();
  });
  // A long question widens the window so that it shows in full.
  const int tekst = QFontMetrics(font()).horizontalAdvance(sporsmal) + 50;
  // For example, a question 400 pixels wide needs 450, which wins over 300; a 200-pixel question
  // gives 250, so the window stays 300 wide.
  setFixedWidth(std::max(DesignBredde, tekst));
}

void TJaNeiForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The default answer becomes the default button and takes focus, so Enter picks it. This runs
  // after the base showEvent so that focus goes to a widget that is already shown.
  QPushButton* fokus = InnBo ? JaKnapp : NeiKnapp;
  fokus->setDefault(true);
  fokus->setFocus();
}

TInputForm::TInputForm(const QString& ledetekst, const QString& standard, QWidget* eier) : QDialog(eier) {
  setObjectName("InputForm");
  setWindowTitle("Input:");
  Label = new QLabel(ledetekst, this);
  Label->setObjectName("Label");
  Edit = new QLineEdit(standard, this);
  Edit->setObjectName("Edit");
  // Input is masked only when the prompt is exactly "Passord".
  if (ledetekst == "Passord") Edit->setEchoMode(QLineEdit::Password);
  OkKnapp = new QPushButton("O&k", this);
  OkKnapp->setObjectName("OkKnapp");
  OkKnapp->setDefault(true);
  AvbrytKnapp = new QPushButton("&Avbryt", this);
  AvbrytKnapp->setObjectName("AvbrytKnapp");
  auto* knapper = new QHBoxLayout;
  knapper->addStretch();
  knapper->addWidget(OkKnapp);
  knapper->addWidget(AvbrytKnapp);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Label);
  l->addWidget(Edit);
  l->addLayout(knapper);
  setMinimumWidth(DesignBredde);
  connect(OkKnapp, &QPushButton::clicked, this, &QDialog::accept);
  connect(AvbrytKnapp, &QPushButton::clicked, this, &QDialog::reject);
}

void TInputForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Selecting the default text means typing replaces it rather than adding to it.
  Edit->selectAll();
  Edit->setFocus();
}

bool VisJaNei(const std::string& sporsmal, bool standard) {
  // The wait cursor covers only the building of the dialog and is restored before exec, so the
  // user has the normal cursor inside the dialog.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TJaNeiForm form(Q(sporsmal), standard, QApplication::activeWindow());
  QApplication::restoreOverrideCursor();
  form.exec();
  return form.InnBo;
}

bool VisInput(const std::string& ledetekst, std::string& verdi) {
  TInputForm form(Q(ledetekst), Q(verdi), QApplication::activeWindow());
  // On cancel `verdi` keeps the value it came in with.
  if (form.exec() != QDialog::Accepted) return false;
  verdi = S(form.Edit->text());
  return true;
}
