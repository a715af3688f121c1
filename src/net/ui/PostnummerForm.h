#pragma once
// "Postnummer": a Norwegian postal code looked up in the register file, with
// "Last ned postfil" when the file is missing.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TPostnummerForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPostnummerForm(QWidget* owner);
  void HentPostnummer();
  void LastNedKnappClick();

  QLineEdit* ePostNr;
  QLabel *lPostSted, *Lkommunenr, *lKommune, *lFylke, *lKategori;
  QPushButton* LastNedKnapp;

 protected:
  void showEvent(QShowEvent* e) override;
};

void VisPostnummer(QWidget* owner);
