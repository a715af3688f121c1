#pragma once
// "Vannmengde": the water demand calculator. Seven tabs, each with a "Hent"
// button that closes the dialog and hands its flow (l/s) back. The
// arithmetic is in calculators/vannkalk.h; this window reads its boxes,
// calls it and shows the results.
#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;

class Tvannform : public QDialog {
  Q_OBJECT
 public:
  explicit Tvannform(QWidget* parent = nullptr);

  // epChange: the main line, both grids, the surface water, the weir (head
  // from the object's flow) and the channel, and the sanitary labels.
  void epChange();
  QTabWidget* faner() const { return faner_; }

  double VannUttall = -1;  // the value handed back; -1 without a "Hent"

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void kalkq();
  void FyllGrid(QTableWidget* g, bool utstyr);
  double samlesum(QTableWidget* g, bool utstyr);
  void TappeGridSetEditText();
  void nTakArealChange();
  void cFaktorChange();
  void RenneHastighetChange();
  void TabSheet6Show();
  void OmregnRad(int rad);
  void Hent(double verdi);

  QTabWidget* faner_ = nullptr;
  QLineEdit *ep_, *eqx_, *ed_, *et_, *eb_;
  QLabel* lqmax_;
  QTableWidget *tappe_, *utstyr_;
  QLabel *normal_, *samtidig_;
  QLineEdit *regn_, *faktor_[4], *areal_[4];
  QLabel* mengde_[4];
  QLineEdit *cFaktor_, *kantBredde_, *kantHoyde_, *kantVann_, *renneBredde_, *renneNiva_, *renneHast_;
  QLineEdit* renneMengde_;
  QLineEdit *eReynold_, *eVortex_;
  QLineEdit *mengdeRad_[5], *antallRad_[5];

  bool BRH = true;
  bool iOmregning = false;
  uint8_t omregning = 0;
  double qmax = 0;
  double Biggest = 0;
  double TakVannMengde = 0, AsfaltVannmengde = 0, SkogVannMengde = 0, GrusVannmengde = 0;
  double RegnIntensitet = 0;
  bool fyller_ = false;
};

// Shows the dialog modally and returns the flow of the "Hent" pressed, or
// -1 when it was closed any other way.
double HentVannMengde(QWidget* parent = nullptr);
// The one dialog of the program (created on first use).
Tvannform* vannform(QWidget* parent = nullptr);
