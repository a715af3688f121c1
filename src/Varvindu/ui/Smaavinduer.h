#pragma once
// The editor's small windows: the run totals "Sum", the note editor
// "Notat" and the run list "Rørstrekk".
#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;

// Totals of the current run, computed each time the window is shown.
class TRorSumForm : public QDialog {
  Q_OBJECT
 public:
  explicit TRorSumForm(QWidget* eier);
  void Oppdater();
  // The value label of each row, in the rows' order (tests read them).
  std::vector<QLabel*> verdier;
  std::vector<QLabel*> tekster;

 protected:
  void showEvent(QShowEvent* e) override;
};

// Edits the note of the current pointer; "&Lagre" stores, "&Avbryt" not.
class TNotatForm : public QDialog {
  Q_OBJECT
 public:
  explicit TNotatForm(QWidget* eier);
  QPlainTextEdit* Memo;
};

// The runs of the current system; a double click goes to one.
class TRorstrekkForm : public QDialog {
  Q_OBJECT
 public:
  explicit TRorstrekkForm(QWidget* eier);
  QListWidget* Liste;
  bool valgt = false;
};

class QCheckBox;

// "Oppstart": the start-up options, written back however the window closes.
class TOppstartForm : public QDialog {
  Q_OBJECT
 public:
  explicit TOppstartForm(QWidget* eier);
  // The check boxes in the order of OppstartValgene.
  std::vector<QCheckBox*> Valg;
  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void OppdaterSystemfiler();
};
