#pragma once
// "Ny epost": recipient, subject, text and attachment, sent over SMTP by
// the program itself.
#include <QDialog>

#include "net/epost.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TSendSMTPForm : public QDialog {
  Q_OBJECT
 public:
  explicit TSendSMTPForm(QWidget* owner);
  // Fills the fields and shows the window modally.
  void Vis(const Epost& e);
  Epost Melding() const;
  void SendKnappClick();

  QComboBox* eMottager;
  QLineEdit* eEmne;
  QPlainTextEdit* eBody;
  QLineEdit* eFilename;
  QPushButton* BitBtn1;
  QPushButton* SendKnapp;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void oppdaterSend();
};

// The program's mail window, made on first use.
TSendSMTPForm* SendSMTPForm(QWidget* owner = nullptr);
