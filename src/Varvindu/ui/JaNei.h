#pragma once
// The yes/no window TJaNeiForm and the one-line input window TInputForm,
// the desktop's side of AskJaNei and InputStr.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TJaNeiForm : public QDialog {
  Q_OBJECT
 public:
  TJaNeiForm(const QString& sporsmal, bool standard, QWidget* eier);
  bool InnBo;
  QPushButton* JaKnapp;
  QPushButton* NeiKnapp;
  QLabel* Label;

 protected:
  void showEvent(QShowEvent* e) override;
};

class TInputForm : public QDialog {
  Q_OBJECT
 public:
  TInputForm(const QString& ledetekst, const QString& standard, QWidget* eier);
  QLabel* Label;
  QLineEdit* Edit;
  QPushButton* OkKnapp;
  QPushButton* AvbrytKnapp;

 protected:
  void showEvent(QShowEvent* e) override;
};

// Shows the question modally over the active window; true for "Ja".
bool VisJaNei(const std::string& sporsmal, bool standard);
// Shows the input window; false when cancelled, `verdi` holds the default
// on entry and the text on return.
bool VisInput(const std::string& ledetekst, std::string& verdi);
