#include "net/ui/NettMeny.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "app/platform.h"
#include "app/ui/QtPlatform.h"
#include "net/epost.h"
#include "net/nedlasting.h"
#include "net/ui/HttpDownloadForm.h"
#include "net/ui/PostnummerForm.h"
#include "net/ui/SendSMTPForm.h"
#include "net/ui/Snarveier.h"
#include "net/ui/SysInfoForm.h"
#include "net/ui/SystemBackupForm.h"

void InstallNettVinduer(QWidget* vindu) {
  SendSMTPForm(vindu);
  HttpDownloadForm(vindu);
}

void Sendfil1Click() { SendDatabasefil(); }
void Sendobjektpepost1Click() { SendObjektfil(); }

namespace {

void Melding(QWidget* vindu, int n, size_t av, const char* hva) {
  if (static_cast<size_t>(n) == av)
    QMessageBox::information(vindu, "Oppdatering", QString("%1 %2 er hentet.").arg(n).arg(hva));
}

}  // namespace

void Hentoppdateringerfrainternett1Click(QWidget* vindu) {
  HttpDownloadForm(vindu);
  Melding(vindu, HentXMLOppdateringer(), OppdateringsFiler.size(), "datafiler");
}

void Oppdaterbildefiler1Click(QWidget* vindu) {
  HttpDownloadForm(vindu);
  Melding(vindu, OppdaterBildefiler(), BildeFiler().size(), "bildefiler");
}

void Oppdaterdirektefrainternett1Click(QWidget* vindu) {
  QMessageBox::information(vindu, "Oppdater programmet", Q(ProgramOppdateringTekst()));
}

void Lastnedfilerpinternett1Click() {
  platform().StartProg("http://" + NedlastingsServer() + "/ftp/xml/", "", "");
}

void Oppdateringerpinternett1Click() { VisOppdateringsside(); }

void LagNettMenyer(QMenuBar* mb, QWidget* vindu) {
  InstallNettVinduer(vindu);
  auto meny = [mb](const char* navn, const QString& tekst) {
    if (QMenu* m = mb->findChild<QMenu*>(navn)) return m;
    QMenu* m = mb->addMenu(tekst);
    m->setObjectName(navn);
    return m;
  };
  auto leggTil = [vindu](QMenu* m, const char* navn, const QString& tekst, auto handling) {
    QAction* a = m->addAction(tekst);
    a->setObjectName(navn);
    QObject::connect(a, &QAction::triggered, vindu, handling);
    return a;
  };
  QMenu* fil = meny("Fil1", "&Fil");
  QAction* forst = fil->actions().value(2);  // after "Åpne" and "Ny"
  QMenu* send = new QMenu("Send", fil);
  send->setObjectName("Send1");
  fil->insertMenu(forst, send);
  leggTil(send, "Sendfil1", "Til epostmottager", [] { Sendfil1Click(); });
  QAction* backup = new QAction("Sikkerhetskopiering", fil);
  backup->setObjectName("Backup1");
  QObject::connect(backup, &QAction::triggered, vindu, [vindu] { VisSikkerhetskopi(vindu); });
  fil->insertAction(forst, backup);

  QMenu* vis = meny("Vis1", "&Vis");
  leggTil(vis, "Snarveier1", "Snarveier", [vindu] { VisSnarveier(vindu); })->setShortcut(QKeySequence("F12"));

  QMenu* xml = meny("XMLdatafiler1", "&XML-datafiler");
  leggTil(xml, "Lastnedfilerpinternett1", "XML-arkiv på internett", [] { Lastnedfilerpinternett1Click(); });
  leggTil(xml, "Hentoppdateringerfrainternett1", "Hent XML-oppdateringer fra internett",
          [vindu] { Hentoppdateringerfrainternett1Click(vindu); });

  QMenu* verktoy = meny("Verktoy1", "Verktøy");
  leggTil(verktoy, "Offshorefargekodermedier1", "Fargekode medier offshore", [vindu] { VisFargekode(vindu); });
  leggTil(verktoy, "Postnummer1", "Postnummer", [vindu] { VisPostnummer(vindu); });

  QMenu* hjelp = meny("Hjelp1", "Hjelp");
  leggTil(hjelp, "Omprogrammet1", "Om programmet", [vindu] { VisSystemInformasjon(vindu); })
      ->setShortcuts({QKeySequence("F1"), QKeySequence("Ctrl+F1")});
  QMenu* oppdater = hjelp->addMenu("Oppdater fra internett");
  oppdater->setObjectName("Oppdaterfrainternett1");
  leggTil(oppdater, "Oppdateringerpinternett1", "Vis oppdateringsmappe på internett",
          [] { Oppdateringerpinternett1Click(); });
  leggTil(oppdater, "Oppdaterbildefiler1", "Oppdater bildefiler", [vindu] { Oppdaterbildefiler1Click(vindu); });
  leggTil(oppdater, "Oppdaterdirektefrainternett1", "Oppdater programmet direkte fra internett",
          [vindu] { Oppdaterdirektefrainternett1Click(vindu); });
}
