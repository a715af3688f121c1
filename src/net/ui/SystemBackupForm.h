#pragma once
// "Solvanta Sikkerhetskopi": nine folders in a tree of check boxes, each
// copied with rsync into the backup target, one after another, with the
// progress shown and a failed copy named.
#include <QDialog>
#include <QProcess>

#include <vector>

#include "net/sikkerhetskopi.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

class TSystemBackupForm : public QDialog {
  Q_OBJECT
 public:
  explicit TSystemBackupForm(QWidget* owner);
  void Oppdater();
  void StartKnappClick();
  void OppsettKnappClick();
  BackupValg Valg() const;
  bool Kjorer() const { return prosess_ != nullptr; }

  QCheckBox* bokser[AntallBackupBokser];
  QPushButton* StartKnapp;
  QPushButton* OppsettKnapp;
  QProgressBar* Fremdrift;
  QLabel* Status;
  bool GenBat = false;

 signals:
  void Ferdig(bool ok);

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void nesteKopi();
  void avslutt(bool ok, const QString& melding);

  bool InLoadConfig = false;
  std::vector<Kopiering> kopier_;
  size_t neste_ = 0;
  QProcess* prosess_ = nullptr;
  QString feilTekst_;
};

void VisSikkerhetskopi(QWidget* owner);
