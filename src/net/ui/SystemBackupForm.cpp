/*
 * Runs the backup dialog. Check boxes built from BackupRader, indented by tree level, choose the
 * folders. Start asks BackupKopier for the copy list, then either writes a command file that
 * /bin/sh runs once, or starts BackupProgram once per folder. The steps are chained by QProcess
 * signals: each finished process reports to ferdigMed, which counts copies, records failures and
 * calls nesteKopi again; when the list runs out, avslutt reports the result. A non-null prosess_
 * is the running state read by Kjorer, and Oppdater uses it to lock the controls. Choices are
 * loaded on show and saved on hide.
 */
#include "net/ui/SystemBackupForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "net/ui/EttVindu.h"

// The backup settings dialog belongs to the settings windows; the button
// that opens it is shown only in a build that has them.
__attribute__((weak)) void VisBackupOppsett(QWidget* parent);

TSystemBackupForm::TSystemBackupForm(QWidget* owner) : QDialog(owner) {
  setObjectName("SystemBackupForm");
  setWindowTitle("Solvanta Sikkerhetskopi");
  auto* l = new QVBoxLayout(this);
  for (int i = 0; i < AntallBackupBokser; ++i) {
    bokser[i] = new QCheckBox(BackupRader[i].tekst, this);
    bokser[i]->setObjectName(BackupRader[i].navn);
    auto* rad = new QHBoxLayout;
    // Each tree level indents by 22 pixels, so a level-2 box starts 44 pixels in.
    rad->addSpacing(22 * BackupRader[i].niva);
    rad->addWidget(bokser[i], 1);
    l->addLayout(rad);
    // Every click recomputes which boxes and buttons are enabled.
    connect(bokser[i], &QCheckBox::clicked, this, [this] { Oppdater(); });
  }
  Fremdrift = new QProgressBar(this);
  Fremdrift->setObjectName("Fremdrift");
  // The bar reads copied count against total, such as 3 av 9.
  Fremdrift->setFormat("%v av %m");
  Fremdrift->hide();
  Status = new QLabel(this);
  Status->setObjectName("Status");
  Status->setWordWrap(true);
  l->addWidget(Fremdrift);
  l->addWidget(Status);
  auto* knapper = new QHBoxLayout;
  StartKnapp = new QPushButton("Start", this);
  StartKnapp->setObjectName("StartKnapp");
  OppsettKnapp = new QPushButton("Oppsett", this);
  OppsettKnapp->setObjectName("OppsettKnapp");
  // An undefined weak symbol has a null address, so the button is shown only when a definition is
  // linked in.
  OppsettKnapp->setVisible(VisBackupOppsett != nullptr);
  knapper->addStretch();
  knapper->addWidget(StartKnapp);
  knapper->addWidget(OppsettKnapp);
  l->addLayout(knapper);
  setMinimumWidth(360);
  connect(StartKnapp, &QPushButton::clicked, this, [this] { StartKnappClick(); });
  connect(OppsettKnapp, &QPushButton::clicked, this, [this] { OppsettKnappClick(); });
}

void TSystemBackupForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // While the flag is set, Oppdater returns at once; it is called a single time after all saved
  // choices are in.
  InLoadConfig = true;
  const BackupValg b = LesBackupValg();
  for (int i = 0; i < AntallBackupBokser; ++i) bokser[i]->setChecked(b.v[i]);
  InLoadConfig = false;
  Oppdater();
}

BackupValg TSystemBackupForm::Valg() const {
  BackupValg b;
  for (int i = 0; i < AntallBackupBokser; ++i) b.v[i] = bokser[i]->isChecked();
  return b;
}

void TSystemBackupForm::Oppdater() {
  if (InLoadConfig) return;
  const BackupValg b = Valg();
  for (int i = 0; i < AntallBackupBokser; ++i) {
    bokser[i]->setToolTip(Q(BackupKilde(i)));
    // A box is enabled only when b.Aktiv allows it under the current choices and no process is
    // running.
    bokser[i]->setEnabled(b.Aktiv(i) && !Kjorer());
  }
  StartKnapp->setToolTip("Start sikkerhetskopi til " + Q(ProgramMal()));
  OppsettKnapp->setToolTip(Q(WindowsMal()));
  // GenBat is read again on every update and again at Start, so the mode follows the current
  // setting.
  GenBat = GenererKommandofil();
  StartKnapp->setEnabled(b.AnyChecked() && !Kjorer());
}

void TSystemBackupForm::OppsettKnappClick() {
  if (VisBackupOppsett) VisBackupOppsett(this);
  Oppdater();
}

void TSystemBackupForm::StartKnappClick() {
  // Start is ignored while a process is still running.
  if (Kjorer()) return;
  std::string feil;
  // When noeKan is false, no folder can be copied, but the list is still walked for obstacles so
  // each blocked folder is named.
  const bool noeKan = BackupKopier(Valg(), kopier_, feil);
  LogLine("Starter sikkerhetskopiering.");
  neste_ = 0;
  kopiert_ = 0;
  mislyktes_.clear();
  // A folder that cannot be copied is named at the end; the others are
  // copied all the same.
  for (const Kopiering& k : kopier_)
    if (!k.hindring.empty()) mislykket(k, Q(k.hindring));
  // The bar counts copied folders against all listed ones, blocked folders included; with 9 listed
  // and 2 blocked it ends at most at 7 of 9.
  Fremdrift->setRange(0, static_cast<int>(kopier_.size()));
  Fremdrift->setValue(0);
  Fremdrift->show();
  GenBat = GenererKommandofil();
  if (!noeKan) {
    avslutt();
    return;
  }
  if (GenBat) {
    // If the command file cannot be written, every folder that could have been copied is marked
    // failed, and the run ends without starting a process.
    if (!SkrivKommandofil(kopier_)) {
      for (const Kopiering& k : kopier_)
        if (k.hindring.empty()) mislykket(k, "Kommandofilen " + Q(KommandofilSti()) + " kan ikke skrives.");
      avslutt();
      return;
    }
  } else {
    for (const Kopiering& k : kopier_)
      if (k.hindring.empty()) LogLine(KommandoLinje(k));
  }
  nesteKopi();
}

void TSystemBackupForm::mislykket(const Kopiering& k, const QString& hvorfor) {
  const QString linje = "Kopieringen av " + Q(k.kilde) + " mislyktes: " + hvorfor;
  mislyktes_ << linje;
  LogLine("FEIL: " + S(linje));
}

void TSystemBackupForm::nesteKopi() {
  // The command file runs every copy in one go; otherwise one at a time.
  while (neste_ < kopier_.size() && !kopier_[neste_].hindring.empty()) ++neste_;
  if (neste_ >= kopier_.size()) {
    avslutt();
    return;
  }
  const Kopiering& k = kopier_[neste_];
  prosess_ = new QProcess(this);
  // stderr is kept apart because ferdigMed searches it for per-folder failure lines. stdin comes
  // from the null device, so the child cannot wait on input.
  prosess_->setProcessChannelMode(QProcess::SeparateChannels);
  prosess_->setStandardInputFile(QProcess::nullDevice());
  QStringList args;
  for (const std::string& a : k.args) args << Q(a);
  const QString program = GenBat ? "/bin/sh" : BackupProgram;
  // In command-file mode, the per-folder arguments are replaced by the file's path as the shell's
  // only argument.
  if (GenBat) args = {Q(KommandofilSti())};
  Status->setText(GenBat ? "Kjører kommandofilen " + Q(KommandofilSti())
                         : "Kopierer " + Q(k.kilde) + "\ntil " + Q(k.mal));
  connect(prosess_, &QProcess::readyReadStandardOutput, this, [this] {
    // The command file says which folder it is copying.
    const QString ut = QString::fromUtf8(prosess_->readAllStandardOutput()).trimmed();
    // Only the last line of each output chunk is shown.
    if (!ut.isEmpty()) Status->setText(ut.section('\n', -1));
  });
  connect(prosess_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
    // Other errors are left to the finished signal. A process that failed to start never emits
    // finished, so it is reported here as 127.
    if (e != QProcess::FailedToStart) return;
    prosess_->deleteLater();
    prosess_ = nullptr;
    ferdigMed(127, QString());
  });
  connect(prosess_, &QProcess::finished, this, [this](int kode, QProcess::ExitStatus status) {
    const QString feil = QString::fromUtf8(prosess_->readAllStandardError());
    prosess_->deleteLater();
    prosess_ = nullptr;
    // A crash is reported as -1, which keeps it apart from any real exit code.
    ferdigMed(status == QProcess::NormalExit ? kode : -1, feil);
  });
  // prosess_ is already set here, so Kjorer is true and Oppdater locks the controls before the
  // process starts.
  Oppdater();
  prosess_->start(program, args);
}

void TSystemBackupForm::ferdigMed(int kode, const QString& feil) {
  if (GenBat) {
    // The command file names each folder that failed and goes on.
    for (const Kopiering& k : kopier_) {
      if (!k.hindring.empty()) continue;
      if (kode == 0) {
        ++kopiert_;
      } else if (kode == 127 || kode == -1) {
        mislykket(k, kode == -1 ? "Kommandofilen ble stoppet." : "Kommandofilen kan ikke kjøres.");
      } else if (feil.contains("Kopieringen av " + Q(k.kilde) + " mislyktes")) {
        mislykket(k, Q(RsyncFeil(kode, S(feil))));
      } else {
        ++kopiert_;
      }
    }
    // One run of the file covers every folder, so the index jumps to the end and nesteKopi
    // finishes.
    neste_ = kopier_.size();
  } else {
    const Kopiering& k = kopier_[neste_];
    if (kode == 0) ++kopiert_;
    else mislykket(k, kode == -1 ? "rsync ble stoppet." : Q(RsyncFeil(kode, S(feil))));
    ++neste_;
  }
  Fremdrift->setValue(kopiert_);
  nesteKopi();
}

void TSystemBackupForm::avslutt() {
  const int alle = static_cast<int>(kopier_.size());
  // The run counts as successful only when nothing was recorded as failed, blocked folders
  // included.
  const bool ok = mislyktes_.isEmpty();
  Fremdrift->setValue(kopiert_);
  const QString melding =
      ok ? QString("Sikkerhetskopiering ferdig: %1 av %2 mapper kopiert.").arg(kopiert_).arg(alle)
         : QString("%1 av %2 mapper ble kopiert.\n").arg(kopiert_).arg(alle) + mislyktes_.join("\n");
  // The window keeps its size: the folders that failed are in the message
  // and in the status line's tooltip.
  Status->setText(ok ? melding
                     : QString("%1 av %2 mapper ble kopiert, %3 mislyktes.")
                           .arg(kopiert_).arg(alle).arg(mislyktes_.size()));
  Status->setToolTip(melding);
  LogLine(ok ? "Sikkerhetskopiering ferdig." : "Sikkerhetskopiering ferdig med feil: " + std::to_string(kopiert_) +
                                                    " av " + std::to_string(alle) + " mapper kopiert.");
  Oppdater();
  // Failures also get a message box; Ferdig carries the same ok flag.
  if (!ok) platform().MessageBox("FEIL", S(melding));
  emit Ferdig(ok);
}

void TSystemBackupForm::hideEvent(QHideEvent* e) {
  // Choices are saved on every hide, whether or not a copy ran.
  LagreBackupValg(Valg());
  QDialog::hideEvent(e);
}

void VisSikkerhetskopi(QWidget* owner) {
  // A static QPointer lets VisEttVindu reuse a live window and make a new one after the old one is
  // deleted.
  static QPointer<TSystemBackupForm> form;
  VisEttVindu(form, owner);
}
