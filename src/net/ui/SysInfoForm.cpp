/*
 * Builds the system information dialog from six page builders. Each builder returns a parentless
 * widget that the tab control adopts, filled with selectable values and links that open files,
 * folders or web pages through the platform. The connection test shows a frameless panel while a
 * blocking TCP attempt runs. When the attempt fails and ShowFailure is set, the panel turns red
 * and waits for Ok, and the IPTestFeilVist hook is queued to run inside that modal loop. The
 * offshore colour chart lays out one row per OffshoreFarger entry and loads and saves its
 * placement on show and hide.
 */
#include "net/ui/SysInfoForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Felles.h"
#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "app/ui/Vindusplass.h"
#include "net/ui/EttVindu.h"
#include "arbapi/arbapi.h"
#include "net/nedlasting.h"
#include "net/systeminfo.h"
#include "output/utskrift.h"
#include "xmldata/xmldata.h"

namespace {

// A value that opens something when clicked: shown as a link.
QLabel* Lenke(QWidget* eier, const char* navn, const QString& tekst, std::function<void()> handling) {
  // The text is HTML-escaped inside the anchor, so a path holding < or & still shows literally.
  // The href is a dummy: the activated link is ignored and the captured handling runs instead.
  auto* l = new QLabel(eier);
  l->setObjectName(navn);
  l->setText("<a href=\"#\">" + tekst.toHtmlEscaped() + "</a>");
  l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // eier is the connection's context, so the handler goes away with the page. The lambda holds its
  // own copy of handling, so captured paths stay alive after the page builder returns.
  QObject::connect(l, &QLabel::linkActivated, eier, [handling] { handling(); });
  return l;
}

// Plain values are mouse-selectable so a path or version can be copied but not edited.
QLabel* Verdi(QWidget* eier, const char* navn, const QString& tekst) {
  auto* l = new QLabel(tekst, eier);
  l->setObjectName(navn);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

// Every link on these pages goes through the platform's document opener, whether it names a file,
// a folder or a web address.
void Apne(const std::string& sti) { platform().ApneDokument(sti); }

// A picture whose double click writes the desktop shortcut.
class Bilde : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // The base class handler is not called, so a double click on the picture does nothing but write
  // the shortcut.
  void mouseDoubleClickEvent(QMouseEvent*) override { LagSkrivebordIkon(); }
};

}  // namespace

// The order of the addTab calls below is the tab index order seen through Sider().
TSysInfoForm::TSysInfoForm(QWidget* owner, const QStringList& parametere) : QDialog(owner) {
  setObjectName("SysInfoForm");
  setWindowTitle("Solvanta systeminformasjon");
  // ProgramLabelName is shared state, so the fallback written here stays for every later reader,
  // not just this footer.
  if (ProgramLabelName.empty()) ProgramLabelName = "Varnholt 6.18";
  auto* l = new QVBoxLayout(this);
  sider_ = new QTabWidget(this);
  sider_->setObjectName("PageControl1");
  sider_->addTab(programSide(parametere), "Program");
  sider_->addTab(filSide(), "Filer og mapper");
  sider_->addTab(systemSide(), "Operativsystem");
  sider_->addTab(arbolinkSide(), "Arbolink");
  sider_->addTab(harveskSide(), "Harvesk");
  sider_->addTab(rapportSide(), "Rapport");
  // Stretch factor 1 gives the tabs all spare height and leaves the footer at its natural size.
  l->addWidget(sider_, 1);
  auto* fot = new QHBoxLayout;
  auto* bilde = new Bilde(this);
  bilde->setObjectName("Image1");
  bilde->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(40, 40));
  bilde->setToolTip("Dobbelklikk for å lage en snarvei på skrivebordet");
  fot->addWidget(bilde);
  auto* navn = new QLabel(Q(ProgramLabelName), this);
  navn->setObjectName("ProgramLabel");
  QFont f = navn->font();
  f.setBold(true);
  // The name is bold at 1.3 times the default size; a 9 point default becomes 11.7 points.
  f.setPointSizeF(f.pointSizeF() * 1.3);
  navn->setFont(f);
  fot->addWidget(navn, 1);
  auto* lukk = new QPushButton("Lukk", this);
  lukk->setObjectName("LukkKnapp");
  // VisSystemInformasjon ignores exec's result, so accepting here and closing the window end the
  // dialog alike.
  connect(lukk, &QPushButton::clicked, this, &QDialog::accept);
  fot->addWidget(lukk);
  l->addLayout(fot);
  resize(560, 360);
}

QWidget* TSysInfoForm::programSide(const QStringList& parametere) {
  auto* w = new QWidget;
  auto* f = new QFormLayout(w);
  // The executable path row has no label, so the value spans the whole form width.
  f->addRow(Verdi(w, "cProgramnavn", Q(platform().ProgramPath())));
  f->addRow("Init versjon", Verdi(w, "v_init", InitVersjon));
  f->addRow("Build nr.", Verdi(w, "v_build", BuildNr));
  f->addRow("Build dato", Verdi(w, "n_build", BuildDato));
  f->addRow("XML versjon", Verdi(w, "xmlv", QString(XMLVersionName) + " " + XMLVersion));
  // With no parameters the label says so and the memo is hidden; otherwise each argument fills one
  // line of the read-only memo.
  auto* lp = new QLabel(parametere.isEmpty() ? "Ingen parametere til programmet" : "Parameter:", w);
  lp->setObjectName("lParameter");
  auto* memo = new QPlainTextEdit(parametere.join('\n'), w);
  memo->setObjectName("ParamMemo");
  memo->setReadOnly(true);
  memo->setVisible(!parametere.isEmpty());
  f->addRow(lp);
  f->addRow(memo);
  return w;
}

QWidget* TSysInfoForm::filSide() {
  auto* w = new QWidget;
  auto* f = new QFormLayout(w);
  // The per-user ini path joins Inifilpath, the user name and .INI with no separator added between
  // them.
  const std::string bruker = Inifilpath + GetBrukerNavn() + ".INI";
  f->addRow("Inifil:", Lenke(w, "n_fil", Q(InifilNavn), [] { Apne(InifilNavn); }));
  f->addRow("", Lenke(w, "nb_fil", Q(bruker), [bruker] { Apne(bruker); }));
  // The log is saved before it is opened, so the viewer shows every line logged up to the click.
  f->addRow("Loggfil:", Lenke(w, "eLogfil", Q(LogFileName), [] {
              SaveLogFile();
              Apne(LogFileName);
            }));
  const std::string data = SolvantaPath("data");
  f->addRow("Datamappe:", Lenke(w, "cData", Q(data), [data] { Apne(data); }));
  const std::string notes = NotesDataDir();
  // The extra data folder gets a row only when NotesDataDir returns a non-empty path.
  if (!notes.empty()) f->addRow("Andre:", Lenke(w, "NotesLabel", Q(notes), [notes] { Apne(notes); }));
  return w;
}

QWidget* TSysInfoForm::systemSide() {
  auto* w = new QWidget;
  auto* f = new QFormLayout(w);
  // Memory is read once while the page is built, so the figures do not change while the dialog
  // stays open.
  const Minne m = LesMinne();
  f->addRow("Minne tilgjengelig for systemet", Verdi(w, "PhysMem", Q(MinneTekst(m.totalt))));
  f->addRow("Minne i bruk", Verdi(w, "FreeRes", Q(ProsentTekst(m.last))));
  f->addRow(Verdi(w, "v_platform", Q(WindowsVersjon())));
  const std::string etc = WindowsEtcDir();
  f->addRow("Systemområde", Lenke(w, "n_system", Q(etc), [etc] { Apne(etc); }));
  // The hosts row is added unconditionally, while the lmhosts row appears only when that file
  // exists.
  const std::string hosts = IncludeTrailingSlash(etc) + "hosts";
  f->addRow("Hosts:", Lenke(w, "lHosts", Q(hosts), [hosts] { Apne(hosts); }));
  const std::string lm = IncludeTrailingSlash(etc) + "lmhosts";
  if (FileExists(lm)) f->addRow("Lmhosts:", Lenke(w, "lLMHosts", Q(lm), [lm] { Apne(lm); }));
  std::string prog = platform().GetEnv("APPDATA");
  // An unset or empty APPDATA variable makes the row show BaseFolder() instead.
  if (prog.empty()) prog = BaseFolder();
  f->addRow("Programdata", Lenke(w, "ProgramdataLabel", Q(prog), [prog] { Apne(prog); }));
  const std::string tmp = WindowsTempDir();
  f->addRow("Midlertidige filer:", Lenke(w, "Innstillinger", Q(tmp), [tmp] { Apne(tmp); }));
  return w;
}

QWidget* TSysInfoForm::arbolinkSide() {
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  // The page is static text only; just the component name is set in bold.
  auto* navn = Verdi(w, "ArbolinkLabel", ArboVersionName);
  QFont f = navn->font();
  f.setBold(true);
  navn->setFont(f);
  v->addWidget(navn);
  v->addWidget(Verdi(w, "ArboCache", "Skrivebuffer: 256 KB"));
  v->addWidget(Verdi(w, "Versjon", QString("Versjon ") + ArboVersion));
  v->addWidget(Verdi(w, "Dato", QString("Oppdatert ") + ArboUpdate));
  v->addWidget(Verdi(w, "Bruker", ArboMode));
  v->addWidget(Verdi(w, "Peker", "Pekerstørrelse (datapointer) 256 bytes"));
  v->addStretch();
  return w;
}

QWidget* TSysInfoForm::harveskSide() {
  auto* w = new QWidget;
  auto* f = new QFormLayout(w);
  // The version is a link to a product page whose path is handed to WebURL.
  f->addRow("Versjon", Lenke(w, "v_firma", HarveskVersjon, [] {
              Apne(WebURL("/index.php?valgtside=produkt.php&detaljer=1&id=3#produkt3"));
            }));
  f->addRow("Databaseversjon ", Verdi(w, "v_Flash", DatabaseKomponentVersjon));
  return w;
}

QWidget* TSysInfoForm::rapportSide() {
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  v->addWidget(new QLabel("Rapportgenerator", w));
  // The test page takes the mouse from whatever page was shown before: a
  // click on it must never reach the drawing's tools.
  auto forhand = [] {
    SettSide(nopaint);
    ScreenPrint();
  };
  // The version link and the preview link below share the same handler, so both switch to the test
  // page and preview.
  v->addWidget(Lenke(w, "Rapportversjon", RapportgeneratorVersjon, forhand));
  auto* rad = new QHBoxLayout;
  rad->addWidget(Lenke(w, "Forhandsvisning", "forhåndsvisning", forhand));
  rad->addWidget(Lenke(w, "Utskrift", "Utskrift", [] {
    // Printing also switches to the test page first, for the same reason as the preview.
    SettSide(nopaint);
    LPTPrint();
  }));
  rad->addStretch();
  v->addLayout(rad);
  v->addStretch();
  return w;
}

void VisSystemInformasjon(QWidget* owner) {
  // The first argument is the program itself and is dropped; the rest fill the parameter memo. The
  // form lives on the stack and is destroyed when exec returns.
  QStringList param = QCoreApplication::arguments().mid(1);
  TSysInfoForm form(owner, param);
  form.exec();
}

// ---- connection test ----

std::function<void(TIPTestForm*)> IPTestFeilVist;

// Without a frame, the coloured panel is the whole window; the zero margins let Panel1 fill it
// edge to edge.
TIPTestForm::TIPTestForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("IPTestForm");
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  // Auto-fill makes the panel paint the Window colour that Farge puts in its palette.
  Panel1->setAutoFillBackground(true);
  auto* p = new QVBoxLayout(Panel1);
  Label1 = new QLabel("Sjekker ipadresse, vent .....", Panel1);
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignCenter);
  OkKnapp = new QPushButton("O&k", Panel1);
  OkKnapp->setObjectName("OkKnapp");
  p->addWidget(Label1);
  p->addWidget(OkKnapp, 0, Qt::AlignCenter);
  l->addWidget(Panel1);
  Farge(192, 192, 240);
  setMinimumSize(320, 110);
  // Ok restores the neutral colour before closing the dialog.
  connect(OkKnapp, &QPushButton::clicked, this, [this] {
    Farge(192, 192, 240);
    accept();
  });
}

// Only Panel1's Window colour changes; the dialog's own palette is left as it was.
void TIPTestForm::Farge(int r, int g, int b) {
  QPalette pal = Panel1->palette();
  pal.setColor(QPalette::Window, QColor(r, g, b));
  Panel1->setPalette(pal);
}

int TestTCPConnection(const std::string& Host, int Port, bool ShowFailure, QWidget* owner) {
  // With no owner, the active window becomes the parent, so the panel appears over what the user
  // is looking at.
  TIPTestForm form(owner ? owner : QApplication::activeWindow());
  // Ok stays hidden while the attempt runs, so the panel cannot be dismissed during the blocking
  // connect.
  form.OkKnapp->hide();
  form.Label1->setText(Q("Sjekker " + Host + ":" + std::to_string(Port) + " ...."));
  form.show();
  // The panel is shown, repainted and given an event pass because no events are handled until the
  // blocking call below returns.
  form.repaint();
  QApplication::processEvents();
  std::string feil;
  int resultat;
  {
    BusyCursor opptatt;
    // The third argument, 10, is passed to TcpTilkobling unchanged. The busy cursor lives only in
    // this block, so it is gone before any failure panel shows.
    resultat = TcpTilkobling(Host, Port, 10, feil);
  }
  // -1 marks a failed attempt, and every failure is logged with its error text, even when
  // ShowFailure is false.
  if (resultat == -1) LogLine("Kan ikke koble til " + Host + ":" + std::to_string(Port) + ": " + feil);
  if (resultat == -1 && ShowFailure) {
    form.Farge(240, 160, 160);
    form.Label1->setText(Q("Kan ikke koble til: " + Host + ":" + std::to_string(Port)));
    form.Label1->setToolTip(Q(feil));
    form.OkKnapp->show();
    // The zero timer runs the hook inside exec's event loop, once the modal dialog is up. Because
    // &form is the timer's context, the call is dropped if the form is destroyed first.
    if (IPTestFeilVist) QTimer::singleShot(0, &form, [&form] { IPTestFeilVist(&form); });
    form.exec();
  }
  return resultat;
}

// ---- offshore colour chart ----

TOffshoreColorForm::TOffshoreColorForm(QWidget* owner) : QDialog(owner) {
  setObjectName("OffshoreColorForm");
  setWindowTitle("Fargekode medier offshore");
  auto* g = new QGridLayout(this);
  g->setHorizontalSpacing(14);
  int rad = 0;
  // Each entry fills one grid row: medium, colour name and a 60 by 20 swatch.
  for (const OffshoreFarge& o : OffshoreFarger) {
    g->addWidget(new QLabel(o.medium, this), rad, 0);
    g->addWidget(new QLabel(o.farge, this), rad, 1);
    auto* rute = new QLabel(this);
    rute->setObjectName(QString("Farge%1").arg(rad));
    rute->setFixedSize(60, 20);
    // rgb is written as six lower-case hex digits padded with zeros; 0xFF00 becomes #00ff00.
    rute->setStyleSheet(QString("background-color: #%1; border: 1px solid #808080;").arg(o.rgb, 6, 16, QChar('0')));
    g->addWidget(rute, rad, 2);
    ++rad;
  }
  auto* lukk = new QPushButton("Lukk", this);
  lukk->setObjectName("LukkKnapp");
  connect(lukk, &QPushButton::clicked, this, &QDialog::close);
  // Lukk sits under the swatch column, in the row after the last entry.
  g->addWidget(lukk, rad, 2);
  // Fixing the size to the layout's hint keeps the grid from being stretched.
  setFixedSize(sizeHint());
}

void TOffshoreColorForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // wp starts from the current geometry before LoadWindow fills it from the stored entry.
  WindowPlacement wp{x(), y(), width(), height(), false};
  std::string diverse;
  LoadWindow(wp, "OffshoreColorForm", diverse);
  PlasserSomLagret(this, "OffshoreColorForm", wp);
}

void TOffshoreColorForm::hideEvent(QHideEvent* e) {
  SaveWindow(Vindusplass(this), "OffshoreColorForm", "");
  QDialog::hideEvent(e);
}

void VisFargekode(QWidget* owner) {
  // A QPointer turns null when the window it points to is deleted, so VisEttVindu can tell whether
  // a window still exists.
  static QPointer<TOffshoreColorForm> form;
  VisEttVindu(form, owner);
}
