#pragma once
// The record inspector "Peker-data" (TPointForm) and the database
// information window (TDataBaseInfoForm). What they show and how a typed
// record is checked and written is the core's (arbapi/arbapi_inspektor.h).
#include <QDialog>

#include <map>
#include <string>

#include "arbapi/arbapi.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class tDataArk;

class TPointForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPointForm(tDataArk& ark, QWidget* parent = nullptr);

  tDataArk& dataark;
  QTabWidget* Sider() const { return sider_; }
  void LesData();
  // Takes the boxes into the record and writes it after the checks; false
  // when nothing was written (refused, answered no, a date unreadable).
  bool SkrivData();

 protected:
  void done(int r) override;

 private:
  QLineEdit* boks(const char* navn) const;
  void Vis();  // the boxes from the record in memory
  void knapp(const char* navn, const QString& tekst, const QString& hint, int (*handling)(tDataArk&));

  QTabWidget* sider_;
  std::map<std::string, QLineEdit*> bokser_;
  std::map<std::string, QToolButton*> knapper_;
  QComboBox* replStatus_;
  QGroupBox* dataHode_;
  QLabel* netto_;
  QLabel* verdiMerke_;
  QPushButton* verdiKnapp_;
  QPushButton* kopier_;
  QPushButton* limInn_;
  tDataPointerRec lest_{};  // the record as last read or written
  std::string lestNavn_;
};

// Opens the inspector on the current record of `ark`, modally: on "&Navn"
// for a plain name record, on "&Pekere" otherwise. 1 when closed with
// "&Lukk", -1 otherwise. The caller reloads its view in either case.
int ChangePointer(tDataArk& ark, QWidget* parent = nullptr);

class TDataBaseInfoForm : public QDialog {
  Q_OBJECT
 public:
  explicit TDataBaseInfoForm(QWidget* parent = nullptr);

  tDataArk* AP = nullptr;
  QTimer* Timer1;
  QListWidget* VL;
  void Oppdater();  // one timer tick

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  std::map<std::string, QLabel*> tall_;
  QLabel* prosO_;
  QLabel* prosB_;
};

// Shows the single database information window for `ark`, not modal.
TDataBaseInfoForm* VisDataBaseInformasjon(tDataArk& ark, QWidget* parent = nullptr);
