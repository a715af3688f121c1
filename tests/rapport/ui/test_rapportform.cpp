// The report dialog "Rapport" opened from the editor: the section that the
// calculation tab ticks, "Lag rapport" and the list buttons writing and
// opening their files, the remembered settings, and the PDF route with the
// page engine's header and page numbers. With VARNHOLT_SCREENSHOTS set, the
// dialog's tabs and a PDF page are saved there.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include <sys/stat.h>

#include "app/fremdrift.h"
#include "app/hs_reg.h"
#include "app/ui/FremdriftDialog.h"
#include "app/ui/QtPlatform.h"
#include "rapport/rapport.h"
#include "rapport/ui/RapportForm.h"
#include "rapport/ui/RapportPdf.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/ui/ObjektForm.h"
#include "app/inifile.h"
#include "output/utskrift.h"
#include "support/pdfsjekk.h"
#include "support/testenv.h"
#include "support/verktoy.h"
#include "support/vindustart.h"

namespace {

// The desktop is not asked to open anything; what would be opened is kept.
class OpptakPlatform : public QtPlatform {
 public:
  std::vector<std::string> startet, meldinger;
  bool ApneDokument(const std::string& program) override {
    startet.push_back(program);
    return true;
  }
  void MessageBox(const std::string& tittel, const std::string& tekst) override {
    meldinger.push_back(tittel + ": " + tekst);
  }
  bool AskJaNei(const std::string& sporsmal, bool) override {
    sporsmal_.push_back(sporsmal);
    return svar;
  }
  void SetStatusPanel(int panel, const std::string& text) override {
    status.push_back(text);
    QtPlatform::SetStatusPanel(panel, text);
  }
  std::vector<std::string> sporsmal_, status;
  bool svar = true;
};

// Answers "stop" to every step of the work whose text starts with `fase`.
struct Stopper : FremdriftVisning {
  std::string fase, tekst;
  void Start(const std::string& t, int64_t) override { tekst = t; }
  bool Vis(int64_t) override { return tekst.rfind(fase, 0) != 0; }
  void Slutt() override {}
};

QString Kjor(const QString& program, const QStringList& args, int sekunder = 60) {
  std::vector<std::string> argv{S(program)};
  for (const QString& a : args) argv.push_back(S(a));
  KjorValg valg;
  valg.egenFeil = true;
  valg.sekunder = sekunder;
  return QString::fromStdString(KjorProgram(argv, valg).ut);
}

int Sider(const std::string& pdf) {
  const QString info = Kjor("pdfinfo", {QString::fromStdString(pdf)});
  const int i = info.indexOf("Pages:");
  return i < 0 ? 0 : info.mid(i + 6).section('\n', 0, 0).trimmed().toInt();
}

// Pages of the report file `html` printed by headless Chromium on A4; 0
// when Chromium is not there.
int ChromiumSider(const std::string& html, const QString& mappe) {
  if (QStandardPaths::findExecutable("chromium").isEmpty()) return 0;
  const QString pdf = mappe + "/chromium.pdf";
  QFile::remove(pdf);
  Kjor("chromium",
       {"--headless", "--no-sandbox", "--disable-gpu", "--no-pdf-header-footer",
        "--user-data-dir=" + mappe + "/chromium-profil", "--print-to-pdf=" + pdf,
        QUrl::fromLocalFile(QString::fromStdString(html)).toString()},
       90);
  return QFileInfo::exists(pdf) ? Sider(pdf.toStdString()) : 0;
}

}  // namespace

class TestRapportForm : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  OpptakPlatform qplat;

  template <class W>
  static W* Finn(QObject* d, const char* navn) {
    W* w = d->findChild<W*>(navn);
    if (!w) qFatal("mangler %s", navn);
    return w;
  }
  static void Skudd(QWidget* w, const char* navn) {
    const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS");
    if (ut.isEmpty()) return;
    QDir().mkpath(QString::fromUtf8(ut));
    QApplication::processEvents();
    QVERIFY(w->grab().save(QString::fromUtf8(ut) + "/" + navn));
  }
  // `antall` pipes below the first component, with texts and prices.
  void LagRunde(int antall) {
    for (int i = 0; i < antall; ++i) {
      if (i > 0) nyttobjekt(DirDown, c_Ror, 0);
      ValgtObjekt.RorNr.set(std::to_string(i + 1));
      ValgtObjekt.Vare.Tekst.set("PE 100 rør SDR11 nr. " + std::to_string(i + 1));
      ValgtObjekt.Vare.Varenr.set("1000" + std::to_string(i));
      ValgtObjekt.Vare.Pris = 85.5;
      ValgtObjekt.RorLengde = 12;
      LagKalk();
    }
    HomeKnappClick();
  }

 private slots:
  void init() {
    StartVindusProgram(S(dir.path() + "/appdata"), &qplat);
    qplat.startet.clear();
    qplat.meldinger.clear();
    SetRegStr("Firma_Navn", "Fjordrør AS");
    SetRegStr("Firma_PostSted", "Bodø");
    SetRegStr("Firma_Telefon", "75 50 00 00");
    SetRegStr("PDF-mappe", "");
  }
  void cleanup() { SetPlatform(nullptr); }

  void everyReportKindIsFitToSend() {
    // A small run as a new user builds it, one pipe marked for welding, a
    // long company name and a long run name.
    TObjektForm f(&qplat);
    f.FormCreate({S(dir.path() + "/liten.fluxa")});
    f.VisFormShow();
    SetRegStr("Firma_Navn", "Nordvik Rørteknikk og Sveiseservice AS");
    LagRunde(3);
    ValgtObjekt.KalkulerNr |= kn_Sveising;
    LagKalk();
    HomeKnappClick();
    const struct {
      RapportType type;
      const char* tekst;  // a text the PDF must show
    } tilfeller[] = {
        {RapportType::Objekt, "Objektdata"},       {RapportType::Rorstrekk, "Rør 1"},
        {RapportType::Hydraulikk, "RESTTRYKK"},    {RapportType::Sveisetabell, "KJØLETID"},
        {RapportType::Sveiseparametere, "SDR11"},  {RapportType::Vareliste, "SUM"},
        {RapportType::Flensemaal, "hullsirkel"},
    };
    for (const auto& t : tilfeller) {
      const std::string navn = RapportNavn(t.type);
      const std::string pdf = S(dir.path()) + "/" + navn + ".pdf";
      std::string feil;
      RapportValg v;
      v.materiale = v.hydraulikk = v.vare = v.klammer = true;
      QVERIFY2(SkrivRapportSomPDF(t.type, v, pdf, feil), feil.c_str());
      const std::string galt = PdfFeilTekst(pdf);
      QVERIFY2(galt.empty(), (navn + ":\n" + galt).c_str());
      const QString tekst = Kjor("pdftotext", {QString::fromStdString(pdf), "-"});
      QVERIFY2(tekst.contains(QString::fromUtf8(t.tekst)), qPrintable(QString::fromStdString(navn) + ": " + tekst.left(1500)));
      QCOMPARE(tekst.count("Nordvik Rørteknikk"), Sider(pdf));  // the company once a page
      // No more pages than a browser prints of the same HTML.
      const int nettleser = ChromiumSider(RapportFilNavn(t.type), dir.path());
      if (nettleser > 0)
        QVERIFY2(Sider(pdf) <= nettleser,
                 qPrintable(QString("%1: %2 sider, nettleseren %3").arg(navn.c_str()).arg(Sider(pdf)).arg(nettleser)));
      const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS");
      if (!ut.isEmpty())
        Kjor("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", QString::fromStdString(pdf),
                          QString::fromUtf8(ut) + "/rapport-pdf-" + QString::fromStdString(navn)});
    }
    f.close();
  }

  void aPdfLeavesTheSettingsAndTheJobTitleAlone() {
    TObjektForm f(&qplat);
    f.FormCreate({S(dir.path() + "/marg.fluxa")});
    f.VisFormShow();
    LagRunde(2);
    // Margins too small for paper are widened on the PDF only.
    for (const char* m : {"Skriver_ToppMarg", "Skriver_BunnMarg", "Skriver_VenstreMarg", "Skriver_HoyreMarg"})
      SetRegInt(m, 2);
    Inifil().UpdateFile();
    const std::string foer = ReadFileBytes(InifilNavn);
    PrinterTitle = "Tegning Rør 1";
    const std::string pdf = S(dir.path()) + "/marg.pdf";
    std::string feil;
    QVERIFY2(SkrivRapportSomPDF(RapportType::Vareliste, RapportValg{}, pdf, feil), feil.c_str());
    Inifil().UpdateFile();
    QCOMPARE(ReadFileBytes(InifilNavn), foer);
    QCOMPARE(GetRegInt("Skriver_VenstreMarg"), 2);
    QCOMPARE(PrinterTitle, std::string("Tegning Rør 1"));  // the drawing keeps its own name
    PrinterTitle.clear();
    const PdfOrdliste ord = LesPdfOrd(pdf);
    QVERIFY(!ord.ord.empty());
    // Glyph boxes reach a little above the type: 8.5 mm is clear of a 2 mm margin.
    for (const PdfOrd& o : ord.ord) {
      QVERIFY2(o.x0 >= 8.5 / 25.4 * 72, o.tekst.c_str());
      QVERIFY2(o.y0 >= 8.5 / 25.4 * 72, (o.tekst + " " + std::to_string(o.y0)).c_str());
    }
    f.close();
  }

  void anExistingPdfIsReplacedOnlyWhenTheUserSaysSo() {
    TObjektForm f(&qplat);
    f.FormCreate({S(dir.path() + "/erstatt.fluxa")});
    f.VisFormShow();
    LagRunde(2);
    // The PDF folder of the settings is where the PDF goes.
    const QString mappe = dir.path() + "/mine pdf";
    SetRegStr("PDF-mappe", S(mappe));
    const std::string pdf = LagRapportPDF(RapportType::Vareliste, RapportValg{});
    QVERIFY(!pdf.empty());
    QCOMPARE(QFileInfo(QString::fromStdString(pdf)).absolutePath(), mappe);
    QVERIFY(qplat.sporsmal_.empty());
    WriteFileBytes(pdf, "brukerens egen fil");
    qplat.svar = false;
    QVERIFY(LagRapportPDF(RapportType::Vareliste, RapportValg{}).empty());
    QCOMPARE(qplat.sporsmal_.size(), size_t(1));
    QVERIFY(qplat.sporsmal_[0].find("finnes fra før") != std::string::npos);
    QCOMPARE(ReadFileBytes(pdf), std::string("brukerens egen fil"));
    qplat.svar = true;
    QCOMPARE(LagRapportPDF(RapportType::Vareliste, RapportValg{}), pdf);
    QCOMPARE(ReadFileBytes(pdf).substr(0, 5), std::string("%PDF-"));
    SetRegStr("PDF-mappe", "");
    f.close();
  }

  void theDialogOpensFromTheEditorAndWritesItsReports() {
    TObjektForm f(&qplat);
    f.FormCreate({S(dir.path() + "/rapport.fluxa")});
    f.show();
    f.VisFormShow();
    LagRunde(3);
    QVERIFY(f.Knapp("SpeedButton10"));
    QCOMPARE(f.Knapp("SpeedButton10")->toolTip(), QString("Rapporter av objekt og rørliste"));
    auto* meny = Finn<QAction>(&f, "Utskrift1");
    QCOMPARE(meny->text(), QString("&Rapporter"));
    QCOMPARE(meny->shortcut(), QKeySequence("Ctrl+P"));

    // The calculation tab shown ticks its section.
    auto* sider = Finn<QTabWidget>(&f, "KalkPageControl");
    for (int i = 0; i < sider->count(); ++i)
      if (sider->tabText(i) == "Hydraulikk") sider->setCurrentIndex(i);
    meny->trigger();
    auto* d = Finn<TRapportform>(&f, "Rapportform");
    QVERIFY(d->isVisible());
    QVERIFY(!d->isModal());
    QCOMPARE(d->windowTitle(), QString("Rapport"));
    QVERIFY(Finn<QCheckBox>(d, "hydCheck")->isChecked());
    QVERIFY(Finn<QCheckBox>(d, "objCheck")->isChecked());
    QVERIFY(Finn<QCheckBox>(d, "rorCheck")->isChecked());
    QVERIFY(!Finn<QCheckBox>(d, "MekCheck")->isChecked());
    QVERIFY(Finn<QCheckBox>(d, "Rekalkuler")->isChecked());
    Skudd(d, "rapport-dialog-objekt.png");
    auto* faner = Finn<QTabWidget>(d, "PageControl1");
    faner->setCurrentIndex(1);
    Skudd(d, "rapport-dialog-liste.png");
    faner->setCurrentIndex(2);
    Skudd(d, "rapport-dialog-oppsett.png");
    faner->setCurrentIndex(0);

    // "Lag rapport" closes the dialog, writes and opens the pipe report.
    Finn<QPushButton>(d, "RapportKnapp")->click();
    QVERIFY(!d->isVisible());
    const std::string objekt = SolvantaPath("tmp") + "fluxenta.html";
    QCOMPARE(qplat.startet, std::vector<std::string>{objekt});
    const QByteArray html = ReadFileBytes(objekt).c_str();
    QVERIFY(html.contains("<strong>Hydraulisk dimensjonering</strong>"));
    QVERIFY(html.contains("<h1>Fjordr\xF8r AS</h1>"));

    // A list button writes its list; the dialog stays open.
    f.Knapp("SpeedButton10")->click();
    QVERIFY(d->isVisible());
    faner->setCurrentIndex(1);
    Finn<QPushButton>(d, "VarelisteKnapp")->click();
    QCOMPARE(qplat.startet.back(), SolvantaPath("tmp") + "fluxentalist.html");
    QVERIFY(QByteArray(ReadFileBytes(qplat.startet.back()).c_str()).contains("<td class=\"rl\">SUM</td>"));
    QVERIFY(d->isVisible());

    // "som PDF": the same list as a PDF in export/pdf, opened.
    Finn<QCheckBox>(d, "PdfCheck")->setChecked(true);
    Finn<QPushButton>(d, "SpeedButton1")->click();
    QVERIFY2(qplat.meldinger.empty(), qplat.meldinger.empty() ? "" : qplat.meldinger[0].c_str());
    const std::string pdf = qplat.startet.back();
    QVERIFY(pdf.rfind(SolvantaPath("export\\pdf"), 0) == 0);
    QVERIFY(QFileInfo::exists(QString::fromStdString(pdf)));
    QCOMPARE(Sider(pdf), 1);
    const QString tekst = Kjor("pdftotext", {QString::fromStdString(pdf), "-"});
    QVERIFY2(tekst.contains("Side 1 av 1"), qPrintable(tekst));
    QVERIFY(tekst.contains("Fjordrør AS"));
    QVERIFY(tekst.contains("RESTTRYKK"));
    QVERIFY(tekst.contains("mws"));

    // "Sett som forvalgt rapport" keeps the settings for the next time.
    faner->setCurrentIndex(2);
    Finn<QCheckBox>(d, "cLAgre")->setChecked(true);
    Finn<QCheckBox>(d, "cMinimal")->setChecked(true);
    Finn<QCheckBox>(d, "matrCheck")->setChecked(true);
    d->close();
    QVERIFY(GetRegBoolean("SavePipeReport"));
    QVERIFY(GetRegBoolean("MinimizePipeReport"));
    QVERIFY(GetRegBoolean("ShowMaterialPipeReport"));
    Finn<QCheckBox>(d, "cMinimal")->setChecked(false);
    Finn<QCheckBox>(d, "matrCheck")->setChecked(false);
    f.Utskrift1Click();
    QVERIFY(Finn<QCheckBox>(d, "cMinimal")->isChecked());
    QVERIFY(Finn<QCheckBox>(d, "matrCheck")->isChecked());
    d->close();
    f.close();
  }

  void aLongListBreaksIntoNumberedPages() {
    TObjektForm f(&qplat);
    f.FormCreate({S(dir.path() + "/lang.fluxa")});
    f.VisFormShow();
    LagRunde(90);
    const std::string pdf = S(dir.path()) + "/vareliste.pdf";
    std::string feil;
    RapportValg v;
    v.rekalkuler = false;
    QVERIFY2(SkrivRapportSomPDF(RapportType::Vareliste, v, pdf, feil), feil.c_str());
    const int sider = Sider(pdf);
    QVERIFY(sider >= 2);
    const QString tekst = Kjor("pdftotext", {QString::fromStdString(pdf), "-"});
    QVERIFY(tekst.contains(QString("Side 2 av %1").arg(sider)));
    QCOMPARE(tekst.count("Vareliste, Rør 1"), sider);  // the header on every page
    QCOMPARE(tekst.count("VARENR."), sider);           // and the list's header row
    QVERIFY(tekst.contains("PE 100 rør SDR11 nr. 90"));
    QVERIFY(tekst.contains("SUM"));
    // a page of it for the README
    const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS");
    if (!ut.isEmpty())
      Kjor("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", QString::fromStdString(pdf),
                        QString::fromUtf8(ut) + "/rapport-pdf"});
    // A file that cannot be written leaves nothing and says why.
    QVERIFY(!SkrivRapportSomPDF(RapportType::Vareliste, v, S(dir.path()) + "/mangler/x.pdf", feil));
    QVERIFY(feil.find("Kan ikke skrive PDF-filen") != std::string::npos);
    f.close();
  }

  void textAroundAListTableStaysInThePdf() {
    // A table on one line, between text, inside a div; entities in a cell.
    const std::string html = S(dir.path()) + "/liten.html";
    QFile f(QString::fromStdString(html));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html><head><title>x</title></head>\n<body>\n<h2>Foran tabellen</h2>\n"
            "<div class=\"kalkobj\"><table class=\"rl\"><tr class=\"rl\"><th class=\"rl\">KOLONNE</th>"
            "<tr class=\"rl\"><td class=\"rl\">R&amp;D &lt;1&gt;</td></tr></table></div><p>Etter tabellen</p>\n"
            "<p>Siste linje</p>\n</body></html>\n");
    f.close();
    const std::string pdf = S(dir.path()) + "/liten.pdf";
    std::string feil;
    QVERIFY2(SkrivRapportPDF(html, pdf, "Liten", feil), feil.c_str());
    const QString tekst = Kjor("pdftotext", {QString::fromStdString(pdf), "-"});
    for (const char* t : {"Foran tabellen", "KOLONNE", "R&D <1>", "Etter tabellen", "Siste linje"})
      QVERIFY2(tekst.contains(QString::fromUtf8(t)), t);
    QVERIFY(tekst.indexOf("R&D") < tekst.indexOf("Etter tabellen"));
    QCOMPARE(Sider(pdf), 1);
  }

  // The PDF replaces the user's file as every writer does: its mode and its
  // other names stay. Stopped by the user, in the list or in the pages, it
  // leaves the old file and says so in the status bar, not as an error.
  void aPdfKeepsTheFilesModeAndLinksAndAStoppedOneLeavesTheOldFile() {
    TObjektForm f(&qplat);
    f.FormCreate({S(dir.path() + "/lenket.fluxa")});
    f.VisFormShow();
    LagRunde(3);
    const QString mappe = dir.path() + "/lenket pdf";
    SetRegStr("PDF-mappe", S(mappe));
    const std::string pdf = LagRapportPDF(RapportType::Vareliste, RapportValg{});
    QVERIFY(!pdf.empty());
    const std::string lenke = S(dir.path()) + "/lenke.pdf";
    ::chmod(pdf.c_str(), 0640);
    std::filesystem::create_hard_link(pdf, lenke);
    WriteFileBytes(pdf, "gammel");
    QVERIFY(!LagRapportPDF(RapportType::Vareliste, RapportValg{}).empty());
    QCOMPARE(ReadFileBytes(lenke).substr(0, 5), std::string("%PDF-"));
    QCOMPARE(std::filesystem::status(pdf).permissions() & std::filesystem::perms::all,
             std::filesystem::perms(0640));

    for (const char* fase : {"Lager rapporten", "Skriver PDF-filen"}) {
      WriteFileBytes(pdf, "gammel");
      qplat.meldinger.clear();
      qplat.status.clear();
      Stopper stopper;
      stopper.fase = fase;
      SetFremdriftVisning(&stopper);
      const std::string ut = LagRapportPDF(RapportType::Vareliste, RapportValg{});
      SetFremdriftVisning(f.fremdrift());
      QVERIFY2(ut.empty(), fase);
      QCOMPARE(ReadFileBytes(pdf), std::string("gammel"));
      QVERIFY2(qplat.meldinger.empty(), fase);
      QVERIFY2(!qplat.status.empty() && qplat.status.back() == RapportAvbrutt, fase);
    }
    qplat.sporsmal_.clear();
    SetRegStr("PDF-mappe", "");
    f.close();
  }
};

QTEST_MAIN(TestRapportForm)
#include "test_rapportform.moc"
