/*
 * Builds the main window's object menu: a tool button that pops up ObjektMeny, and an "Objekt"
 * submenu under the edit menu with the same load, save, XML export and mail commands. Each command
 * row yields two actions wired to one TObjektMeny handler. The handler asks for a file name in a
 * dialog and passes it to Hentobjektfrafil, Lagreobjekttilfil or Exporter. OppdaterTilstand sets
 * whether the load items are enabled, both before the submenu shows and before the pop-up opens.
 */
#include "Varvindu/ui/ObjektMeny.h"

#include <filesystem>

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "app/hs_reg.h"
#include "app/ui/QtPlatform.h"
#include "net/ui/NettMeny.h"
#include "Varvindu/Objektfil.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/ui/Kommandoer.h"
#include "Varvindu/ui/ObjektForm.h"

namespace {

// The object name lets OppdaterTilstand and the pop-up find the action again.
QAction* LeggTil(QMenu* m, const char* navn, const QString& tekst) {
  QAction* a = m->addAction(tekst);
  a->setObjectName(navn);
  return a;
}

// The folder of the object file used last, or the export folder.
QString ObjektMappe() {
  // The name kept in this run comes first; the stored registry value is read only when that is
  // empty.
  std::string sist = SisteObjektFilNavn.empty() ? GetRegStr("SisteObjektFilNavn") : SisteObjektFilNavn;
  // With an error code, a path that cannot be checked counts as not being a folder instead of
  // throwing.
  std::error_code ec;
  const std::filesystem::path mappe = std::filesystem::path(sist).parent_path();
  // For example "C:/data/ror.pobj" gives "C:/data"; an empty name or a folder that no longer
  // exists falls back to the export folder.
  if (!sist.empty() && std::filesystem::is_directory(mappe, ec)) return Q(mappe.string());
  return Q(SolvantaPath("export"));
}

// A file name from a dialog; empty on cancel.
std::string VelgFil(QWidget* eier, const QString& tittel, const QString& mappe, const QStringList& filtre,
                    const QString& endelse, bool lagre) {
  QFileDialog dlg(eier, tittel, mappe);
  dlg.setNameFilters(filtre);
  if (lagre) {
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // Saving appends the suffix when the typed name has none, so "ror" becomes "ror.pobj".
    dlg.setDefaultSuffix(endelse);
  } else {
    dlg.setFileMode(QFileDialog::ExistingFile);
  }
  // Cancel or an empty selection gives an empty string, which each caller here treats as doing
  // nothing.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return S(dlg.selectedFiles().first());
}

// An item whose window belongs to another part of the program runs the row
// of the main window's command table; while that row has no handler the item
// is disabled and says so.
void KoblTilKommando(QAction* a, QWidget* vindu, const char* kommando) {
  const Kommando* k = FinnKommando(kommando);
  auto* hoved = qobject_cast<TObjektForm*>(vindu);
  if (k && k->handling && hoved) {
    // The lambda keeps the pointer `kommando`, so its string must live as long as the action; the
    // literals passed here do.
    QObject::connect(a, &QAction::triggered, hoved, [hoved, kommando] { hoved->KjorKommando(kommando); });
  } else {
    a->setEnabled(false);
    a->setToolTip(IkkeTilgjengelig);
  }
}

const QStringList PobjFilter = {"Objektrørfiler (*.pobj)"};

}  // namespace

TObjektMeny::TObjektMeny(QWidget* vindu, QToolBar* verktoy, QMenu* rediger) : QObject(vindu), vindu_(vindu) {
  ObjektMeny = new QMenu(vindu);
  ObjektMeny->setObjectName("ObjektMeny");
  ObjektMeny->setToolTipsVisible(true);
  QAction* egenskaper = LeggTil(ObjektMeny, "Egenskaperfordetteobjektet1", "Egenskaper for dette objektet");
  KoblTilKommando(egenskaper, vindu, "Egenskaperforobjekt");
  ObjektMeny->addSeparator();
  undermeny_ = rediger->addMenu("Objekt");
  undermeny_->setObjectName("Objekt1");
  undermeny_->setToolTipsVisible(true);

  // Each row names the pop-up item and the submenu item of one command, and the handler they
  // share.
  struct Kommando {
    const char* iMeny;
    const char* iMenyTekst;
    const char* iRediger;
    const char* iRedigerTekst;
    void (TObjektMeny::*handling)();
  };
  const Kommando kommandoer[] = {
      {"Hentobjektfrafil1", "Hent objekt fra fil", "Hentfrafil1", "Hent fra fil",
       &TObjektMeny::Hentobjektfrafil1Click},
      {"Lagreobjekttilfil1", "Lagre objekt som en fil", "Lagretilfil1", "Lagre til fil",
       &TObjektMeny::Lagreobjekttilfil1Click},
      {"Exporter1", "Eksporter objekt som XML", "EksportersomXML1", "Eksporter som XML",
       &TObjektMeny::Exporter1Click},
      {"Sendobjektpepost1", "Send objekt på epost", "Sendpepost1", "Send på epost",
       &TObjektMeny::Sendobjektpepost1Click},
  };
  for (const Kommando& k : kommandoer) {
    for (QAction* a : {LeggTil(ObjektMeny, k.iMeny, k.iMenyTekst), LeggTil(undermeny_, k.iRediger, k.iRedigerTekst)}) {
      if (k.handling) {
        // The member-function pointer is copied into the lambda, so the row need not outlive the
        // connection.
        connect(a, &QAction::triggered, this, [this, h = k.handling] { (this->*h)(); });
      } else {
        KoblTilKommando(a, vindu, k.iMeny);
      }
    }
  }
  // Recomputed on each opening, so the submenu follows the current database and button state.
  connect(undermeny_, &QMenu::aboutToShow, this, [this] { OppdaterTilstand(); });

  ObjektMenyKnapp = new QToolButton(verktoy);
  ObjektMenyKnapp->setObjectName("ObjektMenyKnapp");
  ObjektMenyKnapp->setText("Objekt");
  ObjektMenyKnapp->setToolTip("Objektmeny: lagre, hent og eksporter objektet");
  ObjektMenyKnapp->setAutoRaise(true);
  verktoy->addWidget(ObjektMenyKnapp);
  connect(ObjektMenyKnapp, &QToolButton::clicked, this, [this] { ObjektMenyKnappClick(); });
}

void TObjektMeny::OppdaterTilstand() {
  // Reading stores into the database: only where a component can be stored.
  const bool kanLagre = DatabaseBrukbar() && Knapper().Rediger;
  for (QMenu* m : {ObjektMeny, undermeny_})
    for (QAction* a : m->actions())
      if (a->objectName() == "Hentobjektfrafil1" || a->objectName() == "Hentfrafil1") a->setEnabled(kanLagre);
}

void TObjektMeny::ObjektMenyKnappClick() {
  OppdaterTilstand();
  // The pop-up menu sends only an object file of this run.
  for (QAction* a : ObjektMeny->actions())
    if (a->objectName() == "Sendobjektpepost1") a->setEnabled(!SisteObjektFilNavn.empty());
  // Maps the button's lower-left corner to screen coordinates, so the menu opens just below it.
  ObjektMeny->popup(ObjektMenyKnapp->mapToGlobal(QPoint(0, ObjektMenyKnapp->height())));
}

void TObjektMeny::Hentobjektfrafil1Click() {
  // Returns without a dialog when the database cannot be used, even if the item was enabled
  // earlier.
  if (!DatabaseBrukbar()) return;
  const std::string fil = VelgFil(vindu_, "Hent et objekt fra en fil", ObjektMappe(), PobjFilter, "pobj", false);
  if (!fil.empty()) Hentobjektfrafil(fil);
}

void TObjektMeny::Lagreobjekttilfil1Click() {
  const std::string fil = VelgFil(vindu_, "Lagre objektet som en fil", ObjektMappe(), PobjFilter, "pobj", true);
  if (!fil.empty()) Lagreobjekttilfil(fil);
}

void TObjektMeny::Sendobjektpepost1Click() { ::Sendobjektpepost1Click(); }

void TObjektMeny::Exporter1Click() {
  // Export starts in the export\xml folder, not the last object file's folder, and also offers all
  // files.
  const std::string fil = VelgFil(vindu_, "Eksporter objektet som XML", Q(SolvantaPath("export\\xml")),
                                  {"XML-filer (*.xml)", "Alle filer (*)"}, "xml", true);
  if (!fil.empty()) Exporter(fil);
}
