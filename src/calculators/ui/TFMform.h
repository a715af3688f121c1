#pragma once
// "TFM - TverrFaglig Merkesystem": composes marking codes from the lists in
// data/tfm (calculators/TFM.h holds the rules), keeps a marking list, and
// hands a code back to the object's TFM button.
#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class TTFMform : public QDialog {
  Q_OBJECT
 public:
  explicit TTFMform(QWidget* parent = nullptr);
  // The "Hent" button is shown only when the object's TFM button opens the window.
  void VisHent(bool paa);
  QString Kode() const;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void done(int r) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void LoadTFM();
  void LokaliseringChange();
  void FixSystem();
  void Sok(bool system);
  void Neste(bool system);
  void HentFraListe();
  void Pluss(QLineEdit* e);
  void RedigerListe(int tag);
  void LagreInnstillinger();

  QComboBox *Lokalisering, *SystemCombo, *SystemUnderCOmbo, *System, *ProduktCombo, *Produkt, *Tekst;
  QLineEdit *Nr1, *Nr2, *IDNr;
  QCheckBox* Unik;
  QListWidget* MerkeListe;
  QLabel *TFMLabel, *TekstLAbel, *mangler_;
  QPushButton* HentKnapp;
  QToolButton *SystemNeste, *ProduktNeste;
  std::vector<std::string> systemgrupper_;
  std::string SisteLet;
  int SisteSystem = -1, SisteProdukt = -1;
  bool fyller_ = false;
};

// The window of the program (created on first use).
TTFMform* tfmform(QWidget* parent = nullptr);
// Opens the window modally with "Hent"; true and the composed code when the
// user pressed it.
bool HentTFMKode(QWidget* parent, std::string& kode);
// Opens it from the menu, not blocking, without "Hent".
void VisTFM(QWidget* parent = nullptr);
