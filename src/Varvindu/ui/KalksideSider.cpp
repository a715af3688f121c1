// The calculation pages of the component panel (KalkPageControl): their
// input boxes and result labels, laid out in two columns per page.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

#include "app/Felles.h"
#include "app/ui/QtPlatform.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "Varvindu/Feltregler.h"
#include "Varvindu/FilterUtskrift.h"
#include "Varvindu/Kalkside.h"
#include "Varvindu/ui/PanelObjekt.h"
#include "output/utskrift.h"

namespace {

// Gives every panel and every grid-laid page the same tight grid: margins of 4 and 2 pixels, 1
// pixel between rows and 6 between columns.
QGridLayout* Rutenett(QWidget* w) {
  auto* g = new QGridLayout(w);
  g->setContentsMargins(4, 2, 4, 2);
  g->setVerticalSpacing(1);
  g->setHorizontalSpacing(6);
  return g;
}

// A named panel inside a page, with a grid of its own.
QWidget* Panel(QWidget* eier, const char* navn, const char* tittel = nullptr) {
  // With a title the panel is a framed QGroupBox that shows the title; without one it is a plain
  // widget. Both get their object name and a grid, which G fetches again later.
  QWidget* p = tittel ? static_cast<QWidget*>(new QGroupBox(QString::fromUtf8(tittel), eier)) : new QWidget(eier);
  p->setObjectName(navn);
  Rutenett(p);
  return p;
}

// The cast is unchecked, so G may only be used on widgets whose layout came from Panel or
// Rutenett.
QGridLayout* G(QWidget* p) { return static_cast<QGridLayout*>(p->layout()); }

}  // namespace

// The page's object name is what LagSider later looks up with findChild, and the tab caption is
// read as UTF-8 so that Norwegian letters show correctly.
QWidget* TObjektPanel::LagSide(const char* navn, const char* tekst) {
  auto* w = new QWidget(sider_);
  w->setObjectName(navn);
  sider_->addTab(w, QString::fromUtf8(tekst));
  return w;
}

void TObjektPanel::LagSider() {
  // All pages from the KalkSider table exist before any block below runs. side() finds a page by
  // object name and returns null when no child has that name, so each name used below must be in
  // the table.
  for (const KalkSide& s : KalkSider) LagSide(s.navn, s.tekst);
  auto side = [this](const char* n) { return sider_->findChild<QWidget*>(n); };

  // ---- Rørdata ----
  {
    QWidget* w = side("TabRor");
    auto* h = new QHBoxLayout(w);
    QWidget* p8 = Panel(w, "Panel8", "Rørgeometri");
    int r = 0;
    Resultater(G(p8), r, 0,
               {"LabelDiameter", "LabelS", "Labelidia", "LabelmDia", "LabelIareal", "LabelYareal", "LabelOmkrets",
                "LabelSnittFlate", "Labelvekt", "LabelVolum", "LabelYtreAreal"});
    // On the pipe page the geometry panel and the length panel stack in a left column, and the
    // material information fills a right column.
    auto* vv = new QWidget(w);
    auto* vl = new QVBoxLayout(vv);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->addWidget(p8);
    h->addWidget(vv, 1);
    auto* hoyre = new QWidget(w);
    auto* v = new QVBoxLayout(hoyre);
    v->setContentsMargins(0, 0, 0, 0);
    auto* mat = new QGroupBox("Materiale", hoyre);
    auto* mv = new QVBoxLayout(mat);
    materialNavn_ = new QLabel(mat);
    materialNavn_->setObjectName("MaterialNavnLabel");
    materialData_ = new QLabel(mat);
    materialData_->setObjectName("MaterialDataLabel");
    materialData_->setWordWrap(true);
    materialNavn_->setWordWrap(true);
    // wrapped texts must not widen the page
    materialData_->setMinimumWidth(120);
    materialNavn_->setMinimumWidth(120);
    materialType_ = new QLabel(mat);
    materialType_->setObjectName("MaterialTypeLabel");
    mv->addWidget(materialNavn_);
    mv->addWidget(materialData_);
    mv->addWidget(materialType_);
    // weldability bits 1..32 and gluability bits 1, 2 of the material, read-only
    const char* sveis[] = {"Buttsveis",  "Tråd og ekstrudersveis", "Elektromuffe",
                           "Muffesveis", "Gassveis",               "Elektroder"};
    const char* lim[] = {"Lim / løsemiddel", "Tokomponent"};
    auto* sg = new QGridLayout;
    // The names carry the material's bit value: 1 << i gives CheckSveis1, 2, 4, 8, 16 and 32. For
    // example, i = 3 names "Muffesveis" CheckSveis8. The boxes are disabled, so they only show
    // values.
    for (int i = 0; i < 6; ++i) {
      auto* c = new QCheckBox(QString::fromUtf8(sveis[i]), mat);
      c->setObjectName(QString("CheckSveis%1").arg(1 << i));
      c->setEnabled(false);
      sg->addWidget(c, i, 0);
      sveis_.push_back(c);
    }
    // The two glue boxes are named CheckLim1 and CheckLim2 and take grid rows 6 and 7, right below
    // the six welding boxes.
    for (int i = 0; i < 2; ++i) {
      auto* c = new QCheckBox(QString::fromUtf8(lim[i]), mat);
      c->setObjectName(QString("CheckLim%1").arg(1 << i));
      c->setEnabled(false);
      sg->addWidget(c, 6 + i, 0);
      lim_.push_back(c);
    }
    mv->addLayout(sg);
    v->addWidget(mat);
    // The length panel is parented to the left column and added under the geometry panel.
    QWidget* pr = Panel(vv, "PanelRorData", "Rørlengde");
    r = 0;
    Resultater(G(pr), r, 0,
               {"LabelTotalVOlum", "LabelTotalVekt", "LabelVektPrRor", "LabelAntallRor", "LabelYtreArealTotal"});
    vl->addWidget(pr);
    vl->addStretch(1);
    v->addStretch(1);
    // Both columns have stretch factor 1, so they share the page's width equally.
    h->addWidget(hoyre, 1);
  }

  // ---- Mekanisk ----
  {
    QWidget* w = side("TabMekanisk");
    auto* h = new QHBoxLayout(w);
    QWidget* dim = Panel(w, "PanelDimensjon", "Dimensjon");
    int r = 0;
    Resultat(G(dim), r, 0, "LabelND");
    G(dim)->addWidget(new QLabel("nominell diameter", dim), r++, 0);
    Resultater(G(dim), r, 0, {"LabelSRD", "LabelRorserie"});
    auto* pros = Resultat(G(dim), r++, 0, "LabelProsentRor");
    (void)pros;
    Resultater(G(dim), r, 0, {"LabelPror", "LabelSror"});
    // This caption is made here and stored in tekster_ under the result's name, the same map from
    // which the hydraulics page later retitles its branch captions.
    auto* gTekst = new QLabel("tommerør", dim);
    G(dim)->addWidget(gTekst, r, 0);
    tekster_["LabelGror"] = gTekst;
    Resultat(G(dim), r++, 0, "LabelGror");
    Resultat(G(dim), r++, 0, "LabelCror");
    auto* krage = new QLabel("Krage for spjeldventil", dim);
    krage->setStyleSheet("font-weight: bold");
    // The flange-collar heading spans both grid columns so that it reads as a section title.
    G(dim)->addWidget(krage, r++, 0, 1, 2);
    Resultater(G(dim), r, 0, {"LabelKrageTykkelse", "LabelMaxDia", "LabelMinDia", "LabelMaxKrage"});
    auto* dv = new QLabel("vinkel på utdreiing", dim);
    G(dim)->addWidget(dv, r, 0);
    Resultat(G(dim), r++, 0, "LabelDreieVinkel");
    // The red spindle-valve warning also spans both columns; its text is fixed here.
    auto* nb = new QLabel("NB! må utdreies for spjeldventil", dim);
    nb->setObjectName("LabelVentilDreies");
    nb->setStyleSheet("color: #b00000");
    G(dim)->addWidget(nb, r++, 0, 1, 2);
    // Stretching the row below the last one keeps the rows packed at the top of the panel.
    G(dim)->setRowStretch(r, 1);
    h->addWidget(dim, 1);
    // The flange panel has no group title; its bold heading is FlensLabel, which starts empty.
    QWidget* fl = Panel(w, "PanelFlens");
    r = 0;
    auto* fLabel = new QLabel(fl);
    fLabel->setObjectName("FlensLabel");
    fLabel->setStyleSheet("font-weight: bold");
    G(fl)->addWidget(fLabel, r++, 0, 1, 2);
    Resultater(G(fl), r, 0,
               {"LabelHullSirkel", "LabelBoltHull", "LabelFlensTykkelse", "LabelFlensTykkelsePP", "LabelFlensvekt",
                "LabelFlensIdia", "LabelFlensIDiaPP", "LabelAntallBolter", "LabelFlensYDia", "LabelNokkelVidde"});
    G(fl)->addWidget(new QLabel("bolt diameter", fl), r, 0);
    Resultat(G(fl), r++, 0, "LabelBoltDiameter");
    Resultat(G(fl), r++, 0, "LabelBoltLengde");
    G(fl)->setRowStretch(r, 1);
    h->addWidget(fl, 1);
  }

  // ---- Hydraulikk ----
  {
    QWidget* w = side("TabHydraulikk");
    auto* h = new QHBoxLayout(w);
    auto* venstre = new QWidget(w);
    auto* v = new QVBoxLayout(venstre);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    // The left column is a stack of small named panels with 2 pixels between them, one panel for
    // each group of inputs.
    QWidget* inn = Panel(venstre, "PanelHydraulikkInn");
    int r = 0;
    Combo(G(inn), r++, 0, "ComboBoxVann", "medie:", false);
    Edit(G(inn), r++, 0, "EditTrykk", "innløpstrykk mvs:");
    Edit(G(inn), r++, 0, "EditVannmengde", "vannmengde l/s:");
    Edit(G(inn), r++, 0, "EditmSec", "hastighet:");
    // every type has an elevation (a run may start with a pump or a tank);
    // only the target elevation below is for pipes
    Edit(G(inn), r++, 0, "EditKote", "kote:");
    // The underwater box spans both columns of the input grid.
    G(inn)->addWidget(Check(inn, "CheckUnderVann", "Under vann"), r++, 0, 1, 2);
    v->addWidget(inn);
    // a lift belongs to any component that rises, the factors to pipes
    QWidget* loft = Panel(venstre, "LoftePanel");
    r = 0;
    Edit(G(loft), r++, 0, "EditLofteHoyde", "løftehøyde m:");
    v->addWidget(loft);
    QWidget* rh = Panel(venstre, "PanelRorHydraulikk");
    r = 0;
    Edit(G(rh), r++, 0, "EditInnlopsfaktor", "innløpsfaktor:");
    Edit(G(rh), r++, 0, "EditUtLopsfaktor", "utløpsfaktor:");
    v->addWidget(rh);
    QWidget* kote = Panel(venstre, "KotePanel");
    r = 0;
    Edit(G(kote), r++, 0, "EditTilKote", "til kote:");
    v->addWidget(kote);
    QWidget* uv = Panel(venstre, "UnderVannPanel");
    r = 0;
    Edit(G(uv), r++, 0, "EditDybde", "dybde m:");
    Combo(G(uv), r++, 0, "ComboBoxRespirent", "omgivende medie:", false);
    v->addWidget(uv);
    QWidget* uvp = Panel(venstre, "UVPanel");
    r = 0;
    Resultater(G(uvp), r, 0, {"lTetthetstap", "lRespirentDensitet"});
    v->addWidget(uvp);
    // connected with the other helper buttons (PanelHjelpeknapper)
    v->addWidget(Knapp(venstre, "DiaKnapp", "Kalkuler nødvendig hydraulisk diameter"));
    v->addStretch(1);
    h->addWidget(venstre, 1);

    auto* hoyre = new QWidget(w);
    auto* hv = new QVBoxLayout(hoyre);
    hv->setContentsMargins(0, 0, 0, 0);
    hv->setSpacing(2);
    QWidget* res = Panel(hoyre, "PanelHydraulikkUt");
    r = 0;
    Resultater(G(res), r, 0, {"LabelFriksjonstap", "LabelTotalTap", "LabelResttrykk"});
    // Events of the friction-loss label go to this object's eventFilter. Mouse tracking makes the
    // flow box report mouse moves even when no button is held. The first lookup searches only the
    // result panel, the second the whole object.
    if (auto* l = res->findChild<QLabel*>("LabelFriksjonstap")) l->installEventFilter(this);
    if (auto* e = findChild<QLineEdit*>("EditVannmengde")) e->setMouseTracking(true);
    hv->addWidget(res);
    QWidget* p1 = Panel(hoyre, "PanelStikk1", "Stikk 1");
    r = 0;
    // Each branch panel has its own flow input above its three results.
    Edit(G(p1), r++, 0, "EditVannmengde2", "vannmengde l/s:");
    Resultater(G(p1), r, 0, {"LabelStikkMsec", "LabelStikkFriksjonstap", "LabelRestTrykkStikk"});
    hv->addWidget(p1);
    QWidget* p2 = Panel(hoyre, "PanelStikk2", "Stikk 2");
    r = 0;
    Edit(G(p2), r++, 0, "EditVannmengde3", "vannmengde l/s:");
    Resultater(G(p2), r, 0, {"LabelKryssMsec", "LabelKryssFriksjonstap", "LabelRestTrykkKryss"});
    hv->addWidget(p2);
    QWidget* p4 = Panel(hoyre, "Panel4");
    r = 0;
    Resultater(G(p4), r, 0, {"lReynold", "lReynold2", "lSingulerF", "lFriksjonsfaktor", "lLdivD", "lRuhet",
                             "lDEnsitet", "lViskositet"});
    hv->addWidget(p4);

    hv->addStretch(1);
    h->addWidget(hoyre, 1);
    // the labels' captions of the branch panels name the branch already
    for (const char* n : {"LabelStikkMsec", "LabelKryssMsec"}) tekster_[n]->setText("hastighet:");
    for (const char* n : {"LabelStikkFriksjonstap", "LabelKryssFriksjonstap"}) tekster_[n]->setText("friksjonstap:");
    for (const char* n : {"LabelRestTrykkStikk", "LabelRestTrykkKryss"}) tekster_[n]->setText("resttrykk:");
  }

  // ---- Klammer ----
  {
    QWidget* w = side("TabKlammer");
    auto* v = new QVBoxLayout(w);
    QWidget* inn = Panel(w, "PanelKlammerInn");
    int r = 0;
    // The inputs come in pairs, one at column 0 and one at column 2. r is raised only on the
    // second call of each pair, so both boxes share a row, while the fill-grade box has a row to
    // itself.
    Edit(G(inn), r, 0, "EditKlammerNedboyning", "nedbøyning % av D:");
    Edit(G(inn), r++, 2, "EditKlammerEmodul", "E-modul MPa:");
    Edit(G(inn), r, 0, "EditMinMedieTemp", "min. temperatur °C:");
    Edit(G(inn), r++, 2, "EditMaxMedieTemp", "max. temperatur °C:");
    Edit(G(inn), r++, 0, "EditFyllingsgrad", "fyllingsgrad %:");
    v->addWidget(inn);
    QWidget* res = Panel(w, "PanelKlammer");
    r = 0;
    // The header row puts "fullt rør" over column 1 and the fill-grade heading over column 2.
    G(res)->addWidget(new QLabel("fullt rør", res), r, 1);
    G(res)->addWidget(new QLabel("% fyllingsgrad i rør", res), r++, 2);
    const std::pair<const char*, const char*> par[] = {{"LabelKlammerLengde", "LabelKlammerAvstand"},
                                                        {"LabelAntallKlammer", "LabelAntallKlammer2"},
                                                        {"LabelVektPrKlammer", "LabelVektPrKlammer2"},
                                                        {"LabelKlammerVekt", "LabelKlammerVekt2"}};
    // Each pair fills one row: the full-pipe result through Resultat at column 0, and the
    // fill-grade value label made here at column 2. That label is right-aligned and monospaced so
    // its digits line up. The four pairs take rows 1 to 4.
    for (const auto& [a, b] : par) {
      Resultat(G(res), r, 0, a);
      auto* l2 = new QLabel(res);
      l2->setObjectName(b);
      l2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      l2->setFont(QFont("DejaVu Sans Mono", 9));
      G(res)->addWidget(l2, r++, 2);
    }
    Resultater(G(res), r, 0,
               {"LabelInnleggBredde", "LabelSlagLengde", "LabelLoopHoyde", "LabelLoopLengde", "LabelEkspansjon",
                "LabelTotalEkspansjon", "LabelUtvidelse", "LabelPolarMoment", "LabelD4"});
    // Column 3 takes all spare width, which keeps the two result columns close together on the
    // left.
    G(res)->setColumnStretch(3, 1);
    G(res)->setHorizontalSpacing(14);
    v->addWidget(res);
    v->addStretch(1);
  }

  // ---- Vektbelastning ----
  {
    QWidget* w = side("TabVektbelastning");
    auto* h = new QHBoxLayout(w);
    QWidget* inn = Panel(w, "PanelBelastningInn");
    int r = 0;
    // two exclusive groups: weights or wire, and how the load is given
    auto* type = new QButtonGroup(inn);
    type->setObjectName("BelastningTypeGruppe");
    auto* metode = new QButtonGroup(inn);
    metode->setObjectName("BelastningMetodeGruppe");
    auto radio = [this](QWidget* eier, QButtonGroup* gruppe, const char* navn, const char* tekst) {
      auto* b = new QRadioButton(QString::fromUtf8(tekst), eier);
      b->setObjectName(navn);
      gruppe->addButton(b);
      const std::string n = navn;
      // The name is copied into a std::string for the lambda. On a click the group is made
      // exclusive again, the button is checked and Endret gets the button's name with "1".
      connect(b, &QRadioButton::clicked, this, [this, n, b, gruppe](bool) {
        // a record that held none of the choices left the group open
        gruppe->setExclusive(true);
        b->setChecked(true);
        Endret(n, "1");
      });
      return b;
    };
    G(inn)->addWidget(radio(inn, type, "RadioLodd", "LODDBELASTNING"), r++, 0, 1, 2);
    G(inn)->addWidget(radio(inn, type, "RadioTrad", "TRÅDBELASTNING"), r++, 0, 1, 2);
    const std::tuple<const char*, const char*, const char*> last[] = {
        {"RadioProsent", "belastning i %", "EditProsentbelastning"},
        {"RadioKgM", "belastning kg/m", "Editkilobelastning"},
        {"RadioCC", "senteravstand", "EditCC"}};
    // Each method radio goes on the same row as its edit box, which has an empty caption.
    // ekstraNavn_ maps the box to the radio text; for example "EditCC" maps to "senteravstand".
    for (const auto& [navn, tekst, boks] : last) {
      G(inn)->addWidget(radio(inn, metode, navn, tekst), r, 0);
      Edit(G(inn), r++, 0, boks, "");
      ekstraNavn_[boks] = QString::fromUtf8(tekst);
    }
    Edit(G(inn), r++, 0, "EditTorrvekt", "tørrvekt lodd kg:");
    Edit(G(inn), r++, 0, "EditLoddvekt", "vekt lodd i vann kg:");
    Edit(G(inn), r++, 0, "EditLengdeUV", "lengde under vann m:");
    Edit(G(inn), r++, 0, "EDitTradVekt", "trådvekt kg/m:");
    G(inn)->setRowStretch(r, 1);
    h->addWidget(inn, 1);
    QWidget* res = Panel(w, "PanelBelastning");
    r = 0;
    Resultater(G(res), r, 0,
               {"LabelOppdrift", "LabelTomtRor", "LabelAntallLodd", "LabelVindinger", "LabelBlyprm", "LabelAvstandxD",
                "LabelTotalBelastning"});
    G(res)->setRowStretch(r, 1);
    h->addWidget(res, 1);
  }

  // ---- Sveising ----
  {
    QWidget* w = side("TabSveising");
    auto* v = new QVBoxLayout(w);
    QWidget* inn = Panel(w, "PanelSveisInn");
    int r = 0;
    QComboBox* m = Combo(G(inn), r++, 0, "SveiseMetodeCombo", "sveisemetode:", false);
    // The methods are added in the order of SveiseMetodeNavn, so an item index is that method's
    // position in the table.
    for (const char* n : SveiseMetodeNavn) m->addItem(QString::fromUtf8(n));
    Edit(G(inn), r, 0, "EditSylinderflate", "sylinderflate cm²:");
    Edit(G(inn), r++, 2, "EditLuftTemperatur", "Lufttemperatur");
    // Columns 1 and 3 hold the edit boxes of the paired row, and stretching both splits the extra
    // width between them.
    G(inn)->setColumnStretch(1, 1);
    G(inn)->setColumnStretch(3, 1);
    v->addWidget(inn);
    auto* hl = new QHBoxLayout;
    QWidget* res = Panel(w, "PanelSveis");
    r = 0;
    Resultater(G(res), r, 0, {"LabelFugetrykk", "LabelVulst", "LabelVarmetrykk", "LabelVarmeTid"});
    auto* ms = new QLabel(res);
    ms->setObjectName("LabelMinSec");
    // LabelMinSec spans both columns, right-aligned, between the two groups of weld results.
    G(res)->addWidget(ms, r++, 0, 1, 2, Qt::AlignRight);
    Resultater(G(res), r, 0, {"LabelOmsTid", "LabelTrykkTid", "LabelSveisetrykk1", "LabelKjoletid1"});
    G(res)->setRowStretch(r, 1);
    hl->addWidget(res, 1);
    auto* hoyre = new QWidget(w);
    auto* hv = new QVBoxLayout(hoyre);
    hv->setContentsMargins(0, 0, 0, 0);
    QWidget* sp = Panel(hoyre, "Sveisepanel");
    r = 0;
    Resultater(G(sp), r, 0, {"LabelSveisetrykk2", "LabelKjoletid2", "LabelKjoletid3"});
    hv->addWidget(sp);
    QWidget* ov = Panel(hoyre, "PanelSveisDiv");
    r = 0;
    Resultater(G(ov), r, 0, {"LabelTemp", "LabelEksentrisitet", "LabelLuftGap"});
    hv->addWidget(ov);
    hv->addStretch(1);
    hl->addWidget(hoyre, 1);
    v->addLayout(hl, 1);
  }

  // ---- Filter ----
  {
    QWidget* w = side("TabFilterKalk");
    auto* h = new QHBoxLayout(w);
    QWidget* inn = Panel(w, "PanelFilterInn");
    int r = 0;
    Edit(G(inn), r++, 0, "Edithulldiameter", "hulldiameter mm:");
    Edit(G(inn), r++, 0, "Edithullavstand", "hullavstand mm:");
    Edit(G(inn), r++, 0, "Edithullvinkel", "hullvinkel grader:");
    Edit(G(inn), r++, 0, "Edithullradius", "hullradius mm:");
    Edit(G(inn), r++, 0, "Editgangerareal", "areal x innløp:");
    Edit(G(inn), r++, 0, "EditMotstandHull", "motstand i hull:");
    Edit(G(inn), r++, 0, "EditperforertDel", "perforert del:");
    auto* knapper = new QWidget(inn);
    auto* kh = new QHBoxLayout(knapper);
    kh->setContentsMargins(0, 0, 0, 0);
    // The filter drawing goes through the print engine's preview or printer.
    for (auto [n, t] : {std::pair{"BitBtn1", "Forhåndsvisning"}, std::pair{"BitBtn2", "Utskrift"}}) {
      auto* b = Knapp(knapper, n, t);
      const bool vis = std::string(n) == "BitBtn1";
      connect(b, &QPushButton::clicked, this, [vis] {
        SettSide(FilterUtskrift);
        vis ? ScreenPrint() : LPTPrint();
      });
      kh->addWidget(b);
    }
    G(inn)->addWidget(knapper, r++, 0, 1, 2);
    G(inn)->setRowStretch(r, 1);
    h->addWidget(inn, 1);
    QWidget* res = Panel(w, "PanelFilter");
    r = 0;
    Resultater(G(res), r, 0,
               {"LabelHullLengde", "LabelSilLengde", "LabelHullRekker", "LabelHullparekke", "LabelHullAreal",
                "LabelPerfPros", "LabelSilAreal", "LabelTotalHull", "LabelHullHastighet", "LabelHullVannmengd",
                "LabelTapPrHull"});
    G(res)->setRowStretch(r, 1);
    h->addWidget(res, 1);
  }

  // ---- Bøying ----
  {
    QWidget* w = side("TabBoying");
    auto* v = new QVBoxLayout(w);
    QWidget* inn = Panel(w, "PanelBoyingInn");
    int r = 0;
    Edit(G(inn), r, 0, "EditBoyVinkel", "vinkel grader:");
    Edit(G(inn), r++, 2, "EditBoyRadius", "radius m:");
    Edit(G(inn), r, 0, "EditBoyGangerD", "radius x D:");
    Edit(G(inn), r++, 2, "EditBueLengde", "buelengde m:");
    v->addWidget(inn);
    QWidget* res = Panel(w, "PanelBoying", "Minste bøyeradius");
    r = 0;
    const std::pair<const char*, const char*> boy[] = {
        {"Sikkert", "Rør kan bøyes uten tiltak."},
        {"Kontrollert", "Bøyes med kontroll av temperatur og ovalitet."},
        {"I grenseland", "Bare ved høy temperatur, med fare for knekk."}};
    // There are three rows, one per bending class. Each row has its caption in column 0, a
    // monospaced value LabelBoy1 to LabelBoy3 in column 1 and a wrapping explanation in column 2.
    for (int k = 0; k < 3; ++k) {
      G(res)->addWidget(new QLabel(QString::fromUtf8(boy[k].first), res), r, 0);
      auto* l = new QLabel(res);
      l->setObjectName(QString("LabelBoy%1").arg(k + 1));
      l->setFont(QFont("DejaVu Sans Mono", 9));
      G(res)->addWidget(l, r, 1);
      auto* f = new QLabel(QString::fromUtf8(boy[k].second), res);
      f->setWordWrap(true);
      G(res)->addWidget(f, r++, 2);
    }
    // Column 2 takes the spare width so that the explanations have room to wrap.
    G(res)->setColumnStretch(2, 1);
    v->addWidget(res);
    v->addStretch(1);
  }

  // ---- Varedata ----
  {
    QWidget* w = side("TabSheet2");
    auto* g = Rutenett(w);
    int r = 0;
    Edit(g, r++, 0, "EditVareNr", "varenummer:");
    Edit(g, r++, 0, "eTekst", "tekst:");
    Edit(g, r++, 0, "eEkstraTekst", "ekstra tekst:");
    Edit(g, r++, 0, "EditPris", "pris:");
    Edit(g, r++, 0, "EditVekt", "vekt kg:");
    Edit(g, r++, 0, "EditTid", "tid timer:");
    Edit(g, r++, 0, "EDitPersoner", "antall personer:");
    auto* knapper = new QWidget(w);
    auto* kh = new QHBoxLayout(knapper);
    kh->setContentsMargins(0, 0, 0, 0);
    kh->addWidget(Knapp(knapper, "HentVareKnapp", "Hent varedata"));
    auto* vekt = Knapp(knapper, "VektKalk", "Bruk beregnet rørvekt");
    // The weight button puts VektKalkClick's result into the EditVekt box through SettTekst.
    connect(vekt, &QPushButton::clicked, this,
            [this] { SettTekst("EditVekt", VektKalkClick()); });
    kh->addWidget(vekt);
    kh->addStretch(1);
    g->addWidget(knapper, r++, 0, 1, 2);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
  }

  // ---- Posisjon ----
  {
    QWidget* w = side("TabSheet3");
    auto* g = Rutenett(w);
    int r = 0;
    Edit(g, r++, 0, "EditPosNr", "posisjonsnummer:");
    Edit(g, r++, 0, "EditFraRor", "fra rør:");
    Edit(g, r++, 0, "EditTilRor", "til rør:");
    Edit(g, r++, 0, "TFMEdit", "TFM-merking:");
    Edit(g, r++, 0, "SveisEdit", "sveisenummer:");
    Edit(g, r++, 0, "ProtokollEdit", "protokollnummer:");
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
  }

  // ---- Innstillinger ----
  {
    QWidget* w = side("TabSheet4");
    auto* v = new QVBoxLayout(w);
    auto* k = Check(w, "CheckKalkuler", "Kalkuler");
    // The master "Kalkuler" box is shown but cannot be changed by the user.
    k->setEnabled(false);
    v->addWidget(k);
    // There is one box per KalkulerBits entry, named after its bit; for example bit 4 gives
    // "CheckKalk4". The Latin-1 temporary lives until the end of the full expression, so the name
    // pointer stays valid during the Check call.
    for (const KalkulerBit& b : KalkulerBits)
      v->addWidget(Check(w, QString("CheckKalk%1").arg(b.bit).toLatin1().constData(), b.tekst));
    v->addWidget(Check(w, "CheckSjul", "Vis i tegning"));
    v->addWidget(Check(w, "CheckAvbrudd", "Sett avbrudd her"));
    v->addWidget(Check(w, "cNullObjekt", "Skjult objekt"));
    v->addStretch(1);
  }
  // TabSheet5 is created from the table like the other pages but hidden from the tab bar.
  sider_->setTabVisible(sider_->indexOf(side("TabSheet5")), false);
  // The panel opens on the first page, the pipe data.
  sider_->setCurrentIndex(0);
}
