#pragma once
// "Solvanta systeminformasjon" with its pages, the connection test window
// and the offshore colour chart.
#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TSysInfoForm : public QDialog {
  Q_OBJECT
 public:
  TSysInfoForm(QWidget* owner, const QStringList& parametere);
  QTabWidget* Sider() const { return sider_; }

 private:
  QWidget* programSide(const QStringList& parametere);
  QWidget* filSide();
  QWidget* systemSide();
  QWidget* arbolinkSide();
  QWidget* harveskSide();
  QWidget* rapportSide();
  QTabWidget* sider_;
};

// A new system information window, shown modally and freed after.
void VisSystemInformasjon(QWidget* owner);

// The connection test: 0 when host:port answered, -1 when not; with
// ShowFailure the red panel stays until "Ok" is pressed.
int TestTCPConnection(const std::string& Host, int Port, bool ShowFailure, QWidget* owner = nullptr);

class TIPTestForm : public QDialog {
  Q_OBJECT
 public:
  explicit TIPTestForm(QWidget* owner);
  QWidget* Panel1;
  QLabel* Label1;
  QPushButton* OkKnapp;
  void Farge(int r, int g, int b);
};
// Called with the test window when it shows a failure (tests press "Ok").
extern std::function<void(TIPTestForm*)> IPTestFeilVist;

class TOffshoreColorForm : public QDialog {
  Q_OBJECT
 public:
  explicit TOffshoreColorForm(QWidget* owner);

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
};
void VisFargekode(QWidget* owner);
