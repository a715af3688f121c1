/*
 * Builds the main window's command table once, as a function-local static vector, and looks rows
 * up in it by object name. Four small builders fill the Kommando fields for each kind of row: H
 * makes a menu item with a handler, M a menu or submenu, Linje a separator and Uten a row with no
 * menu bar place. Menu and separator rows get a null handler. The window builds its menus in table
 * order and looks each row's owner up by name, so every row must come after the Meny row it names.
 * Menus, tool buttons and keys all reach a command through FinnKommando, so each of them runs the
 * same handler for a given row.
 */
#include "Varvindu/ui/Kommandoer.h"

#include <cstring>

#include "app/Felles.h"
#include "app/hs_reg.h"
#include "app/ui/QtPlatform.h"
#include "calculators/ui/KalkulatorForm.h"
#include "arbapi/ui/PointForm.h"
#include "export/ui/EpanetDialog.h"
#include "net/nedlasting.h"
#include "net/ui/NettMeny.h"
#include "net/ui/PostnummerForm.h"
#include "net/ui/Snarveier.h"
#include "net/ui/SysInfoForm.h"
#include "net/ui/SystemBackupForm.h"
#include "refdata/ui/ReferanseRedigerForm.h"
#include "settings/ui/InnstillingDialog.h"
#include "refdata/refdata.h"
#include "settings/ui/OppsettDialog.h"
#include "Varvindu/Objektvalg.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/ui/ObjektForm.h"

namespace {

using K = Kommando;

// A menu item row; h may be null (as Venter is), and the window then shows the item disabled with
// the IkkeTilgjengelig tooltip.
K H(const char* meny, const char* navn, const char* tekst, const char* tast, Kommandohandling h) {
  return {K::Handling, meny, navn, tekst, tast, h};
}
// An empty meny puts the menu in the menu bar, any other value makes it a submenu of that menu;
// menus get no shortcut.
K M(const char* meny, const char* navn, const char* tekst) { return {K::Meny, meny, navn, tekst, "", nullptr}; }
// A separator has an empty navn, so a lookup of "" could match it; FinnKommando skips this kind
// for that reason.
K Linje(const char* meny) { return {K::Skille, meny, "", "", "", nullptr}; }
// A row with empty meny and tekst: LagMenyer skips it, and KjorKommando falls back to navn for its
// status text because tekst is empty.
K Uten(const char* navn, Kommandohandling h) { return {K::Skjult, "", navn, "", "", h}; }

// Handlers: VINDU(...) runs with the main window as `f`, KJERNE(...) calls
// the editor core.
#define VINDU(kall) [](TObjektForm& f) { kall; }
// Both macros make captureless lambdas, which is what lets them convert to the plain function
// pointer Kommandohandling; a capture would stop that conversion. KJERNE ignores the window it is
// given.
#define KJERNE(kall) [](TObjektForm&) { kall; }

// Not part of the program yet: the row stays, the handler comes with the window.
constexpr Kommandohandling Venter = nullptr;

}  // namespace

// The static is built on the first call and never changed afterwards, so pointers into it from
// FinnKommando stay valid for the rest of the program.
const std::vector<Kommando>& Kommandoer() {
  // Within each menu the items show in row order. The Verktoy1 row does not make its own menu:
  // LagMenyer takes the calculators' menu instead and then moves Fargekode and Postnummer in front
  // of the calculators' last separator. The three Skjult rows at the end are run only by name,
  // from tool buttons and the object menu.
  static const std::vector<Kommando> tabell = {
      M("", "Fil1", "&Fil"),
      H("Fil1", "pnefil1", "Åpne ...", "Ctrl+O", VINDU(f.pnefil1Click())),
      H("Fil1", "Ny1", "Ny", "", VINDU(f.Ny1Click())),
      Linje("Fil1"),
      H("Fil1", "Utskrift1", "&Rapporter", "Ctrl+P", VINDU(f.Utskrift1Click())),
      M("Fil1", "Sendfil1", "Send"),
      H("Sendfil1", "Tilepostmottager1", "Til epostmottager", "", VINDU(Sendfil1Click())),
      H("Fil1", "Backup1", "Sikkerhetskopiering", "", VINDU(VisSikkerhetskopi(&f))),
      H("Fil1", "EksporterEpanet1", "Eksporter til EPANET (.inp) ...", "", VINDU(EksporterTilEpanet(&f))),
      Linje("Fil1"),
      H("Fil1", "pnedatamappen1", "Vis datamappen", "",
        KJERNE(platform().ApneDokument(SolvantaPath("data\\fluxa")))),
      H("Fil1", "Databaseinformasjon1", "Databaseinformasjon", "", VINDU(VisDataBaseInformasjon(DataArk, &f))),
      Linje("Fil1"),
      H("Fil1", "Avslutt1", "Avslutt", "Ctrl+Q", VINDU(f.close())),

      M("", "Rediger2", "Rediger"),
      H("Rediger2", "Angre1", "Angre (fra sikkerhetskopi)", "Ctrl+Z", KJERNE(Angre1Click())),
      Linje("Rediger2"),
      H("Rediger2", "RedigerNy", "Ny", "Ctrl+N", KJERNE(NyKnappClick())),
      H("Rediger2", "Kopier1", "Kopier", "Ctrl+C", KJERNE(CopyButtonClick())),
      H("Rediger2", "Klipput1", "Klipp ut", "Ctrl+X", KJERNE(CutButtonClick())),
      H("Rediger2", "Liminn1", "Lim inn", "Ctrl+V", KJERNE(PasteButtonClick())),
      H("Rediger2", "Liminnpeker1", "Lim inn peker", "", KJERNE(PastePButtonClick())),
      H("Rediger2", "Slett1", "Slett", "", KJERNE(SlettKnappClick())),
      Linje("Rediger2"),  // the object menu "Objekt" follows (ObjektMeny)

      M("", "Find", "Søk"),
      H("Find", "Sketterrrnr1", "Søk etter ...", "Ctrl+F", KJERNE(Sketterrrnr1Click())),
      H("Find", "Finnnesteforekomst1", "Søk videre etter neste", "F3", KJERNE(Finnnesteforekomst1Click())),

      M("", "Vis1", "&Vis"),
      H("Vis1", "Oppdater1", "Oppdater", "F5", KJERNE(ComboTypeChange())),
      H("Vis1", "egne1", "Tegne", "", VINDU(f.egne1Click())),
      H("Vis1", "Objekt1", "Hurtigvalg", "F2", VINDU(f.Objekt1Click())),
      H("Vis1", "Snarveier1", "Snarveier", "F12", VINDU(f.Snarveier1Click())),

      M("", "Rrstrekk1", "Rørstrekk"),
      H("Rrstrekk1", "Nyttrrstrekk1", "Nytt rørstrekk", "", KJERNE(Nyttrrstrekk1Click())),
      H("Rrstrekk1", "Liste1", "Vis liste", "", VINDU(f.Liste1Click())),

      M("", "Dokument1", "&Tilknytning"),
      H("Dokument1", "pnedokument1", "Åpne dokument", "", KJERNE(DocButtonClick())),
      H("Dokument1", "Visnotat1", "Vis notat", "", VINDU(f.MemoButtonClick())),
      Linje("Dokument1"),
      H("Dokument1", "Nydokumenttilknytning1", "Ny dokumenttilknytning", "", VINDU(f.Nydokumenttilknytning1Click())),
      H("Dokument1", "Nyttnotat1", "Nytt notat", "", VINDU(f.Nyttnotat1Click())),
      Linje("Dokument1"),
      H("Dokument1", "Slettdokumenttilknytning1", "Slett dokumenttilknytning", "",
        KJERNE(Slettdokumenttilknytning1Click())),

      M("", "XMLdatafiler1", "&XML-datafiler"),
      M("XMLdatafiler1", "pnenyXML1", "Åpne ny"),
      H("pnenyXML1", "pnenymaterialfil1", "Materialer", "", VINDU(f.AapneXmlData(HentMaterialer))),
      H("pnenyXML1", "pnenymediefil1", "Vesker", "", VINDU(f.AapneXmlData(HentMedier))),
      H("pnenyXML1", "pnenysveisemaskinfil1", "Sveisemaskiner", "", VINDU(f.AapneXmlData(HentSveisemaskin))),
      H("pnenyXML1", "pnenyutstyrfil1", "Utstyrliste", "", VINDU(f.AapneXmlData(HentUtstyrSteder))),
      H("pnenyXML1", "pnenytappestedfil1", "Tappesteder", "", VINDU(f.AapneXmlData(HentTappeSteder))),
      H("pnenyXML1", "Flenser1", "Flenser", "", VINDU(f.AapneXmlData(HentFlensData))),
      // the reference file editors
      M("XMLdatafiler1", "RedigerXML1", "Rediger"),
      H("RedigerXML1", "Rdigermaterialfil1", "Materialer", "", VINDU(VisMaterialEditor(&f))),
      H("RedigerXML1", "Redigerveskefil1", "Vesker", "", VINDU(VisVeskeEditor(&f))),
      H("RedigerXML1", "Redigersveisemaskiner1", "Sveisemaskiner", "", VINDU(VisSveiseEditor(&f))),
      H("RedigerXML1", "Utstyr1", "Utstyr", "", VINDU(VisUtstyrEditor(&f))),
      H("RedigerXML1", "appesteder1", "Tappesteder", "", VINDU(VisTappestedEditor(&f))),
      H("RedigerXML1", "RedigerFlenser1", "Flenser", "", VINDU(VisFlensEditor(&f))),
      H("RedigerXML1", "Referanser1", "Referanser", "", VINDU(VisReferanseEditor(&f))),
      H("RedigerXML1", "Gjenger1", "Rørgjenger", "", VINDU(VisGjengeEditor(&f))),
      Linje("XMLdatafiler1"),
      // downloads
      H("XMLdatafiler1", "Lastnedfilerpinternett1", "XML-arkiv på internett", "", VINDU(Lastnedfilerpinternett1Click())),
      H("XMLdatafiler1", "Hentoppdateringerfrainternett1", "Hent XML-oppdateringer fra internett", "", VINDU(Hentoppdateringerfrainternett1Click(&f))),

      // The calculators' own items come first (Verktoymeny).
      M("", "Verktoy1", "Verktøy"),
      H("Verktoy1", "Offshorefargekodermedier1", "Fargekode medier offshore", "", VINDU(VisFargekode(&f))),
      H("Verktoy1", "Postnummer1", "Postnummer", "", VINDU(VisPostnummer(&f))),

      M("", "Oppsett2", "&Oppsett"),
      // the settings dialogs
      H("Oppsett2", "Programoppsett1", "Kalkulasjon og beregning", "", VINDU(VisRorOppsett(&f))),
      H("Oppsett2", "Mapper1", "Mappeplasseringer", "", VINDU(VisMappeOppsett(&f))),
      H("Oppsett2", "Oppsettavepost1", "Epost", "", VINDU(VisEpostOppsett(&f))),
      H("Oppsett2", "Sikkerhetskopiering1", "Sikkerhetskopiering", "", VINDU(VisBackupOppsett(&f))),
      Linje("Oppsett2"),
      H("Oppsett2", "Oppsett1", "Harvesk oppsett", "", VINDU(VisOppsett(&f))),
      M("Oppsett2", "Avansert1", "Avansert"),
      H("Avansert1", "Oppstart1", "Oppstart", "", VINDU(f.Oppstart1Click())),
      H("Avansert1", "Databaseoppsett1", "Database", "", VINDU(VisDatabaseOppsett(&f))),
      H("Avansert1", "FTPserver1", "FTP-server", "", VINDU(ServerSetup("Oppsett FTP-server", "FTP", &f))),
      H("Avansert1", "Opprettprogrammapper1", "Opprett programmapper", "", KJERNE(Opprettprogrammapper1Click())),

      M("", "Hjelp1", "Hjelp"),
      H("Hjelp1", "Omprogrammet1", "Om programmet", "", VINDU(VisSystemInformasjon(&f))),
      Linje("Hjelp1"),
      H("Hjelp1", "Plastrrhjelp1", "Varnholt hjelp", "", VINDU(f.Plastrrhjelp1Click())),
      // the maker's web addresses come with the downloads
      H("Hjelp1", "Onlinehjelp1", "Varnholt hjelp på internett", "", VINDU(StartProg("http://" + WebServer() + "/doc/fluxenta/"))),
      H("Hjelp1", "Solvantapinternett1", "Solvanta på internett", "", VINDU(StartProg("http://" + WebServer() + "/"))),
      Linje("Hjelp1"),
      M("Hjelp1", "Oppdaterfrainternett1", "Oppdater fra internett"),
      H("Oppdaterfrainternett1", "Oppdateringerpinternett1", "Vis oppdateringsmappe på internett", "", VINDU(Oppdateringerpinternett1Click())),
      H("Oppdaterfrainternett1", "Oppdaterbildefiler1", "Oppdater bildefiler", "", VINDU(Oppdaterbildefiler1Click(&f))),
      H("Oppdaterfrainternett1", "Oppdaterdirektefrainternett1", "Oppdater programmet direkte fra internett", "",
        VINDU(Oppdaterdirektefrainternett1Click(&f))),

      // Commands reached from tool buttons and the object menu only.
      Uten("Egenskaperforobjekt", VINDU(f.SpeedButton1Click())),
      Uten("Sendobjektpepost1", VINDU(Sendobjektpepost1Click())),
      Uten("SpeedButton22", VINDU(VisKalkulator(&f))),
  };
  return tabell;
}

// A linear search by strcmp; navn must not be null. The first match wins, so a later row with the
// same navn is never found. For example, "Utskrift1" gives the Rapporter row of Fil1.
const Kommando* FinnKommando(const char* navn) {
  // Separators are skipped, so looking up "" never returns one of them.
  for (const Kommando& k : Kommandoer())
    if (k.slag != Kommando::Skille && std::strcmp(k.navn, navn) == 0) return &k;
  return nullptr;
}
