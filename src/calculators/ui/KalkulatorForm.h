#pragma once
// "Kalkulator": the adding tape (calculators/KalkulatorUnit.h holds its
// arithmetic and files). A narrow window: optional panels for VAT, average
// and another calculation, the input line, the tape and the sum.
#include <QWidget>

#include "calculators/KalkulatorUnit.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QKeyEvent;

class TKalkulatorForm : public QWidget {
  Q_OBJECT
 public:
  explicit TKalkulatorForm(QWidget* parent = nullptr);

  void SettInnTall();
  void SummerListe();
  void LagreListe();
  void HentListe();
  std::vector<TapeTall> Tape() const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void SettTape(const std::vector<TapeTall>& t);
  void MerkAlle(int hvordan);  // 1 all, 0 none, -1 invert
  void SlettUmerkede();
  void Vokse(int antall);
  void Mini();
  void VelgFarge(QWidget* panel);
  TapeOppsett Oppsett() const;

  QWidget *mvaPanel, *SnittPanel, *Regnepanel, *ListePanel;
  QWidget* innhold_;  // everything below the menu bar, hidden by "Mini"
  QList<QWidget*> paneler_;
  QList<QLabel*> resultater_;  // the labels that can be dragged onto the input
  QPoint draStart_;
  QLabel* Melding;  // why an input was refused, when a beep alone would not say
  QLabel *mvaLabel, *inklmvalabel, *mva2label, *ListeAntallLabel, *ListeSnittLabel, *Kvadrat, *Kvadratrot,
      *RegneSum, *ListeSumLabel;
  QCheckBox* mvacheck;
  QComboBox* RegneCombo;
  QLineEdit *RegneTall, *eInn;
  QListWidget* TallListe;
  QAction *visSnitt_, *visMva_, *visRegne_, *juster_, *overst_, *microsoft_, *mini_;
  std::string NavnTillegg;
  int LastHeight = 0;
  bool Avslutning = false;
  TapeSum sum_;
};

TKalkulatorForm* VisKalkulator(QWidget* parent = nullptr);

// What a result label carries when dragged onto the input field: its number
// without the blanks that group the thousands.
QMimeData* KalkulatorTallData(const QString& etikett);

// The digit of a key event, or -1: the physical key when the platform names
// it, so Ctrl+Shift+digit means the same on every keyboard layout.
int KalkulatorSiffer(const QKeyEvent* k);
