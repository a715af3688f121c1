#include "export/ui/EpanetDialog.h"

#include <QFileDialog>
#include <QWidget>

#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "export/EpanetEksport.h"
#include "Varvindu/Varvindu.h"

void EksporterTilEpanet(QWidget* eier) {
  // The run's name proposes the file name; a name that is no file name
  // (slashes) gives way to a plain one.
  std::string navn = GetRorStrekkNavn();
  if (navn.empty() || navn.find('/') != std::string::npos) navn = "rorstrekk";
  QFileDialog dlg(eier, "Eksporter til EPANET", Q(SolvantaPath("export") + navn + ".inp"));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setNameFilters({"EPANET-filer (*.inp)", "Alle filer (*)"});
  dlg.setDefaultSuffix("inp");
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  const std::string fil = S(dlg.selectedFiles().first());
  BusyCursor opptatt;
  std::string feil;
  if (SkrivEpanet(fil, feil)) {
    LogLine("EPANET-fil skrevet: " + fil);
    platform().SetStatusPanel(2, "EPANET-fil skrevet: " + fil);
  } else {
    LogLine("FEIL: " + feil);
    platform().MessageBox("FEIL", feil);
  }
}
