#pragma once
// The server shortcuts of the window "Snarveier": the configured servers,
// each opened with one click, each with its setup dialog.
#include <QDialog>
#include <QLabel>

class QCheckBox;
class QLineEdit;

// A label that turns bold under the pointer and runs its command on a click.
class TSnarvei : public QLabel {
  Q_OBJECT
 public:
  TSnarvei(const QString& tekst, QWidget* eier);
 signals:
  void klikket();

 protected:
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

class TFrameSrv : public QWidget {
  Q_OBJECT
 public:
  explicit TFrameSrv(QWidget* eier);
  void Oppdater();  // each label takes ServerText of its kind

 protected:
  void resizeEvent(QResizeEvent* e) override;
};

class TServerOppsettForm : public QDialog {
  Q_OBJECT
 public:
  explicit TServerOppsettForm(QWidget* owner);
  void Les();
  void Lagre();

  std::string C_tag;
  QLineEdit *navn, *server, *mappe, *brukernavn, *passord, *port;
  QCheckBox* SSLL;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};

// Shows the server dialog for a kind, modally.
void ServerSetup(const std::string& Caption, const std::string& Tag, QWidget* owner);
