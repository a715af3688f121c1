#pragma once
// The small calculators of the editor: "Beregning av byggelengder" (bend),
// "Fall" (slope), "Veskehøyde" (liquid column) and "Oppvarming" (tank
// heating). Their arithmetic is in calculators/; these windows read their
// boxes, call it and show the results.
#include <QDialog>

#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

class TBendForm : public QDialog {
  Q_OBJECT
 public:
  explicit TBendForm(QWidget* parent = nullptr);
  // Opening: the object's diameter, radius and angle.
  void Vis();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Kalk();
  void Hent();
  QLineEdit *DiaEdit, *eRadius, *vi, *H1, *H2;
  QSlider* Vink;
  QLabel *VL, *bb, *L2, *B1, *LabelBLB, *IL, *YL, *CL;
  double ByggeLen = 0, SlagTall = 0;
  bool fyller_ = false;
};

class TFallForm : public QDialog {
  Q_OBJECT
 public:
  explicit TFallForm(QWidget* parent = nullptr);
  double resultat = 0;
  QLineEdit* fall = nullptr;

 private:
  void Hent();
};

// The height arrow beside the tank drawing: from the tank's bottom to the
// top of the uppermost layer shown, so it follows the top layer.
class THoydepil : public QWidget {
 public:
  THoydepil(QWidget* tank, QWidget* const figur[3], QWidget* parent);
  // The arrow in this widget's coordinates, from top to bottom; a null line
  // when no layer is shown.
  QLine Pil() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* tank_;
  QWidget* figur_[3];
};

class TVeskeTankForm : public QDialog {
  Q_OBJECT
 public:
  explicit TVeskeTankForm(QWidget* parent = nullptr);
  void Kalk();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QCheckBox* lag_[3];
  QLineEdit *d_[3], *h_[3];
  QLabel *trykk_, *hoyde_, *diff_;
  QWidget* figur_[3];
  THoydepil* pil_;
};

class TVarmeform : public QDialog {
  Q_OBJECT
 public:
  explicit TVarmeform(QWidget* parent = nullptr);
  // Opening: a copy of the record to go back to, then the values.
  void Apne();

 public slots:
  // Escape and the close box: the record keeps the dialog's values.
  void reject() override;

 private:
  // `ogsa`: a box to show even though it has the focus
  void VisVerdier(QWidget* ogsa = nullptr);
  void Endret(QLineEdit* e);
  void TidGitt();
  QLineEdit *TankVolum, *MinTemp, *MaxTemp, *Omgivelse, *ElementAnt, *Oppvarmingstid;
  QComboBox* ElementKW;
  QLabel *KWH, *Vannmengde, *lengd, *lDelta, *lDeltaTemp, *lVarmetap, *melding_;
  // Before a change: the copy follows the editor to another component.
  void FolgEditor();
  RorRecord KopiObjekt{};
  ObjektSted kopiSted_;  // the component KopiObjekt was taken from
  bool fyller_ = false;
};

// The bend calculator modally; "Hent" writes angle, radius and building
// length into the current object and refreshes the editor.
void VisBendKalkulator(QWidget* parent = nullptr);
// The slope dialog; the lift height chosen, or the object's own when it is
// left without a choice.
double HentFall(QWidget* parent = nullptr);
// The liquid column and the tank heating, not blocking the main window.
void VisVeskehoyde(QWidget* parent = nullptr);
void VisOppvarming(QWidget* parent = nullptr);
