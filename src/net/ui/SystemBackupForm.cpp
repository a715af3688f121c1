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
    rad->addSpacing(22 * BackupRader[i].niva);
    rad->addWidget(bokser[i], 1);
    l->addLayout(rad);
    connect(bokser[i], &QCheckBox::clicked, this, [this] { Oppdater(); });
  }
  Fremdrift = new QProgressBar(this);
  Fremdrift->setObjectName("Fremdrift");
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
    bokser[i]->setEnabled(b.Aktiv(i) && !Kjorer());
  }
  StartKnapp->setToolTip("Start sikkerhetskopi til " + Q(ProgramMal()));
  OppsettKnapp->setToolTip(Q(WindowsMal()));
  GenBat = GenererKommandofil();
  StartKnapp->setEnabled(b.AnyChecked() && !Kjorer());
}

void TSystemBackupForm::OppsettKnappClick() {
  if (VisBackupOppsett) VisBackupOppsett(this);
  Oppdater();
}

void TSystemBackupForm::StartKnappClick() {
  if (Kjorer()) return;
  std::string feil;
  if (!BackupKopier(Valg(), kopier_, feil)) {
    platform().MessageBox("FEIL", feil);
    return;
  }
  LogLine("Starter sikkerhetskopiering.");
  GenBat = GenererKommandofil();
  if (GenBat) {
    if (!SkrivKommandofil(kopier_)) return;
    // The command file runs the copies one after another.
    Kopiering k;
    k.kilde = KommandofilSti();
    kopier_ = {k};
  } else {
    for (const Kopiering& k : kopier_) LogLine(KommandoLinje(k));
  }
  neste_ = 0;
  feilTekst_.clear();
  Fremdrift->setRange(0, static_cast<int>(kopier_.size()));
  Fremdrift->setValue(0);
  Fremdrift->show();
  nesteKopi();
}

void TSystemBackupForm::nesteKopi() {
  if (neste_ >= kopier_.size()) {
    avslutt(true, "Sikkerhetskopiering ferdig.");
    return;
  }
  const Kopiering& k = kopier_[neste_];
  prosess_ = new QProcess(this);
  prosess_->setProcessChannelMode(QProcess::SeparateChannels);
  QStringList args;
  for (const std::string& a : k.args) args << Q(a);
  const QString program = GenBat ? "/bin/sh" : BackupProgram;
  if (GenBat) args = {Q(KommandofilSti())};
  Status->setText(GenBat ? "Kjører kommandofilen " + Q(KommandofilSti())
                         : "Kopierer " + Q(k.kilde) + "\ntil " + Q(k.mal));
  connect(prosess_, &QProcess::readyReadStandardOutput, this, [this] {
    // The command file says which folder it is copying.
    const QString ut = QString::fromUtf8(prosess_->readAllStandardOutput()).trimmed();
    if (!ut.isEmpty()) Status->setText(ut.section('\n', -1));
  });
  connect(prosess_, &QProcess::errorOccurred, this, [this, program](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) {
      prosess_->deleteLater();
      prosess_ = nullptr;
      avslutt(false, "Kan ikke starte " + program + " (er rsync installert?)");
    }
  });
  connect(prosess_, &QProcess::finished, this, [this](int kode, QProcess::ExitStatus status) {
    const QString feil = QString::fromUtf8(prosess_->readAllStandardError()).trimmed();
    const Kopiering& k = kopier_[neste_];
    prosess_->deleteLater();
    prosess_ = nullptr;
    if (status != QProcess::NormalExit || kode != 0) {
      const QString hva = GenBat ? "Kommandofilen " + Q(KommandofilSti()) : "Kopieringen av " + Q(k.kilde);
      avslutt(false, hva + " mislyktes (kode " + QString::number(kode) + ").\n" + feil.left(600));
      return;
    }
    ++neste_;
    Fremdrift->setValue(static_cast<int>(neste_));
    nesteKopi();
  });
  Oppdater();
  prosess_->start(program, args);
}

void TSystemBackupForm::avslutt(bool ok, const QString& melding) {
  Status->setText(melding);
  LogLine(ok ? "Sikkerhetskopiering ferdig." : "FEIL: " + S(melding));
  Oppdater();
  if (!ok) platform().MessageBox("FEIL", S(melding));
  emit Ferdig(ok);
}

void TSystemBackupForm::hideEvent(QHideEvent* e) {
  LagreBackupValg(Valg());
  QDialog::hideEvent(e);
}

void VisSikkerhetskopi(QWidget* owner) {
  static QPointer<TSystemBackupForm> form;
  VisEttVindu(form, owner);
}
