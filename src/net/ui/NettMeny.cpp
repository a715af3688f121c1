/*
 * Main-window menu handlers for mail, updates and downloads, each a thin call into the network
 * code. Handlers that download first make sure the progress window exists, so the core has a
 * display to report to.
 */
#include "net/ui/NettMeny.h"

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

// Shows a message only when the count fetched equals the count expected; partial or failed runs
// show nothing here.
void Melding(QWidget* vindu, int n, size_t av, const char* hva) {
  if (static_cast<size_t>(n) == av)
    QMessageBox::information(vindu, "Oppdatering", QString("%1 %2 er hentet.").arg(n).arg(hva));
}

}  // namespace

void Hentoppdateringerfrainternett1Click(QWidget* vindu) {
  // Creating the window here installs it as the progress display before the fetch starts.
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
  platform().ApneDokument("http://" + NedlastingsServer() + "/ftp/xml/");
}

void Oppdateringerpinternett1Click() { VisOppdateringsside(); }
