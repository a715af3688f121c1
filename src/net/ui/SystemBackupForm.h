#pragma once
// "Solvanta Sikkerhetskopi": nine folders in a tree of check boxes, each
// copied with rsync into the backup target, one after another, with the
// progress shown; a folder that fails is named and the others are copied.
#include <QDialog>
#include <QProcess>
#include <QStringList>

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
  void ferdigMed(int kode, const QString& feil);
  void mislykket(const Kopiering& k, const QString& hvorfor);
  void avslutt();

  bool InLoadConfig = false;
  std::vector<Kopiering> kopier_;
  size_t neste_ = 0;
  QProcess* prosess_ = nullptr;
  int kopiert_ = 0;
  QStringList mislyktes_;
};

void VisSikkerhetskopi(QWidget* owner);
