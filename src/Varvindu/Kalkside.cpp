/*
 * Builds what the calculation pages show from ValgtObjekt and the results of its last calculation,
 * without touching any window. SideTilbys decides each page from the KalkulerNr bits, the
 * component type and the material. Each kLabler entry pairs a label with a small function that
 * reads its value, and KalkSideOppdater formats them all in one pass. It then appends by hand the
 * labels with composite text, the visibility flags and the input boxes it echoes from the record.
 * The box being typed in is skipped, so the user's own text is not overwritten.
 */
#include "Varvindu/Kalkside.h"

#include <cmath>

#include "app/Felles.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "Rorvar/Rorvar_navn.h"
#include "Varvindu/Varvindu.h"
#include "refdata/tabeller.h"

// These are in the page control's order, and KalkSideOppdater reports the pages in this same
// order.
const KalkSide KalkSider[AntallKalkSider] = {
    {"TabRor", "Rørdata"},         {"TabMekanisk", "Mekanisk"},   {"TabHydraulikk", "Hydraulikk"},
    {"TabKlammer", "Klammer"},     {"TabSheet5", "Tab5"},         {"TabVektbelastning", "Vektbelastning"},
    {"TabSveising", "Sveising"},   {"TabFilterKalk", "Filter"},   {"TabBoying", "Bøying"},
    {"TabSheet2", "Varedata"},     {"TabSheet3", "Posisjon"},     {"TabSheet4", "Innstillinger"},
};

namespace {

// This is a read-only view of the selected record, so every source below reads the current values
// at the moment KalkSideOppdater calls it.
const RorRecord& O() { return ValgtObjekt; }

// A MaterialNr outside the table, such as -1, gives no material: roughness and expansion then show
// 0, and the welding and bending pages are not offered.
bool IGyldigMateriale() { return O().MaterialNr >= 0 && O().MaterialNr < MaterialTabellStr; }
const MaterialRec* Mat() { return IGyldigMateriale() ? &Materiale[O().MaterialNr] : nullptr; }
// This is the same guard for media: a MedieNr or RespirentNr outside the table makes density and
// viscosity read 0.
const MedieRecord* Medie(int32_t nr) { return nr >= 0 && nr < MedieTabellStr ? &Medier[nr] : nullptr; }
// The row of the dimension tables; -1 when DiameterValg is outside them.
int Rad() { return O().DiameterValg >= 0 && O().DiameterValg <= MaxDimensjoner ? O().DiameterValg : -1; }
// Reads the current row of any dimension table as a double; with no valid row it shows 0 rather
// than indexing the table.
template <typename T>
double Tab(const T* tabell) {
  return Rad() >= 0 ? static_cast<double>(tabell[Rad()]) : 0;
}

// V wraps an expression in a capture-less lambda, which converts to the double(*)() held in
// ResultatLabel::kilde; the expression is evaluated at each update, not when the table is built.
#define V(x) [] { return static_cast<double>(x); }

// clang-format off
const std::vector<ResultatLabel> kLabler = {
  // Rørdata
  {"TabRor", "LabelDiameter", "ytre diameter", [] { return O().Diameter; }, 6, 1, "", ""},
  {"TabRor", "LabelS", "veggtykkelse", [] { return O().VeggTykkelse; }, 6, 1, "", ""},
  {"TabRor", "Labelidia", "indre diameter", V(Idia), 6, 1, "", ""},
  {"TabRor", "LabelmDia", "midlere diameter", V(Mdia), 6, 1, "", ""},
  {"TabRor", "LabelIareal", "indre flatemål mm²", V(Iareal), 6, 1, "", ""},
  {"TabRor", "LabelYareal", "ytre flatemål mm²", V(YAreal), 6, 1, "", ""},
  {"TabRor", "LabelOmkrets", "omkrets mm", V(Omkrets), 6, 1, "", ""},
  {"TabRor", "LabelSnittFlate", "snittflate cm²", V(SnittFlate), 6, 1, "", ""},
  {"TabRor", "Labelvekt", "Vekt kg/m", V(RorVekt), 6, 2, "", ""},
  {"TabRor", "LabelVolum", "volum l/m", V(Volum), 6, 1, "", ""},
  {"TabRor", "LabelTotalVOlum", "total volum l", V(TotalVolum), 6, 1, "", ""},
  {"TabRor", "LabelTotalVekt", "total vekt kg", V(TotalRorvekt), 6, 1, "", ""},
  {"TabRor", "LabelVektPrRor", "vekt pr rør", V(VektPrRor), 6, 1, "", ""},
  {"TabRor", "LabelAntallRor", "antall rørlengder", V(AntallRor), 6, 1, "", ""},
  {"TabRor", "LabelYtreAreal", "ytre areal pr meter", V(YtreAreal), 6, 2, " m²", ""},
  {"TabRor", "LabelYtreArealTotal", "ytre areal totalt", V(YtreArealTotal), 6, 2, " m²", ""},
  // Hydraulikk
  {"TabHydraulikk", "LabelStikkMsec", "hastighet stikk 1:", V(StikkHastigHet), 6, 2, "", ""},
  {"TabHydraulikk", "LabelKryssMsec", "hastighet stikk 2:", V(Krysshastighet), 6, 2, "", ""},
  {"TabHydraulikk", "LabelFriksjonstap", "friksjonstap:", V(FriksjonsTap), 6, 2, "", ""},
  {"TabHydraulikk", "LabelStikkFriksjonstap", "friksjonstap stikk 1:", V(TapiStikk), 6, 2, "", ""},
  {"TabHydraulikk", "LabelKryssFriksjonstap", "friksjonstap stikk 2:", V(TapIStikk2), 6, 2, "", ""},
  {"TabHydraulikk", "LabelTotalTap", "totaltap", V(TotalTap), 6, 2, "", ""},
  {"TabHydraulikk", "LabelResttrykk", "resttrykk", V(resttrykk), 6, 2, "", ""},
  {"TabHydraulikk", "LabelRestTrykkStikk", "resttrykk stikk 1:", V(RestTrykkStikk), 6, 2, "", ""},
  {"TabHydraulikk", "LabelRestTrykkKryss", "resttrykk stikk 2:", V(RestTrykkKryss), 6, 2, "", ""},
  {"TabHydraulikk", "lReynold", "Reynoldstall", V(Reynold), 0, 0, "", ""},
  {"TabHydraulikk", "lReynold2", "OFCRe", V(Reynold2), 0, 0, "", "Oil flushing calculated reynold"},
  {"TabHydraulikk", "lSingulerF", "Singulærfaktor", V(SingulerF), 0, 5, "", ""},
  {"TabHydraulikk", "lFriksjonsfaktor", "Friksjonsfaktor", V(FriksjonsFaktor), 0, 5, "", ""},
  {"TabHydraulikk", "lLdivD", "L/D", V(LdivD), 0, 5, "", ""},
  {"TabHydraulikk", "lRuhet", "Materialruhet", [] { return Mat() ? Mat()->Ruhet : 0.0; }, 0, 5, "", ""},
  {"TabHydraulikk", "lDEnsitet", "Mediedensitet",
   [] { return Medie(O().MedieNr) ? Medie(O().MedieNr)->densitet : 0.0; }, 0, 3, "", "kg/dm³"},
  {"TabHydraulikk", "lViskositet", "Medieviskositet",
   [] { return Medie(O().MedieNr) ? Medie(O().MedieNr)->viskositet * 1000000 : 0.0; }, 0, 2, "",
   "Kinematisk viskositet mm²/s (cSt)"},
  {"TabHydraulikk", "lTetthetstap", "Tetthetstap", V(TetthetsTap), 0, 2, "", ""},
  {"TabHydraulikk", "lRespirentDensitet", "Respirentdensitet",
   [] { return Medie(O().RespirentNr) ? Medie(O().RespirentNr)->densitet : 0.0; }, 0, 3, "", ""},
  // Vektbelastning
  {"TabVektbelastning", "LabelOppdrift", "Oppdrift fylt rør", V(OppDrift), 6, 2, "", ""},
  {"TabVektbelastning", "LabelTomtRor", "Oppdrift tomt rør", V(OppDriftTomtRor), 6, 2, "", ""},
  {"TabVektbelastning", "LabelAntallLodd", "antall lodd", V(AntallLodd), 6, 0, "", ""},
  {"TabVektbelastning", "LabelVindinger", "antall vindinger pr m.", V(TradVind), 5, 1, "", ""},
  {"TabVektbelastning", "LabelBlyprm", "tråd kg/m", V(blyprm), 6, 2, "", ""},
  {"TabVektbelastning", "LabelAvstandxD", "avstand xD", V(AvstandxD), 5, 2, "", ""},
  {"TabVektbelastning", "LabelTotalBelastning", "belastning totalt", V(TotalBelastning), 6, 1, "", ""},
  // Sveising
  {"TabSveising", "LabelFugetrykk", "P1 fugetrykk", V(Fugetrykk), 5, 1, "", ""},
  {"TabSveising", "LabelVulst", "vulst høyde", V(Vulst), 5, 1, "", ""},
  {"TabSveising", "LabelVarmetrykk", "P2 varmetrykk", V(Varmetrykk), 5, 1, "", ""},
  {"TabSveising", "LabelVarmeTid", "T1 varmetid", V(Varmetid), 5, 0, "", ""},
  {"TabSveising", "LabelOmsTid", "T2 omstillingstid", V(omstid), 5, 0, "", ""},
  {"TabSveising", "LabelTrykkTid", "T3 tid til fullt trykk", V(trykktid), 5, 0, "", ""},
  {"TabSveising", "LabelSveisetrykk1", "P3 sveisetrykk", V(sveisetrykk1), 5, 1, "", ""},
  {"TabSveising", "LabelKjoletid1", "T4 kjøletid", V(Kjoletid1), 5, 0, "", ""},
  {"TabSveising", "LabelSveisetrykk2", "P4 sveisetrykk", V(sveisetrykk2), 5, 1, "", ""},
  {"TabSveising", "LabelKjoletid2", "T5 kjøletid", V(kjoletid2), 5, 0, "", ""},
  {"TabSveising", "LabelKjoletid3", "T6 total kjøletid", V(kjoletid3), 5, 0, "", ""},
  {"TabSveising", "LabelTemp", "speiltemperatur", V(temp), 0, 0, "", ""},
  {"TabSveising", "LabelEksentrisitet", "max eksentrisitet", V(eksenter), 0, 0, "", ""},
  {"TabSveising", "LabelLuftGap", "max luftgap", V(luftgap), 0, 0, "", ""},
  // Klammer
  {"TabKlammer", "LabelKlammerLengde", "klammeravstand", V(KlammerLengde), 6, 0, " mm", ""},
  {"TabKlammer", "LabelKlammerAvstand", "", V(KlammerAvstand), 6, 0, " mm", ""},
  {"TabKlammer", "LabelAntallKlammer", "antall klammer", V(AntallKlammer), 6, 0, " stk", ""},
  {"TabKlammer", "LabelAntallKlammer2", "", V(AntallKlammer2), 6, 0, " stk", ""},
  {"TabKlammer", "LabelVektPrKlammer", "vekt pr. klammer", V(VektPrKlammer), 6, 1, " kg", ""},
  {"TabKlammer", "LabelVektPrKlammer2", "", V(VektPrKlammer2), 6, 1, " kg", ""},
  {"TabKlammer", "LabelKlammerVekt", "vekt pr. meter", V(KlammerVekt), 6, 1, " kg", ""},
  {"TabKlammer", "LabelKlammerVekt2", "", V(KlammerVekt2), 6, 1, " kg", ""},
  {"TabKlammer", "LabelInnleggBredde", "bredde på innlegg", V(InnleggBredde), 6, 1, " mm", ""},
  {"TabKlammer", "LabelSlagLengde", "slaglengde", V(BoyeAvstand), 7, 0, " mm", ""},
  {"TabKlammer", "LabelLoopHoyde", "eksp. loop høyde", V(LoopHoyde), 7, 0, " mm", ""},
  {"TabKlammer", "LabelLoopLengde", "eksp. loop lengde", V(LoopLengde), 7, 0, " mm", ""},
  {"TabKlammer", "LabelEkspansjon", "diameterøkning", V(Ekspansjon), 7, 2, " mm", ""},
  {"TabKlammer", "LabelTotalEkspansjon", "lengdeøkning", V(TotalEkspansjon), 7, 0, " mm", ""},
  {"TabKlammer", "LabelUtvidelse", "utvidelsekoeffisient", [] { return Mat() ? Mat()->Utvidelse : 0.0; },
   0, 3, " mm/m/°C", ""},
  {"TabKlammer", "LabelPolarMoment", "polarmoment", V(PolarMoment), 12, 6, "", ""},
  {"TabKlammer", "LabelD4", "(D⁴ − d⁴)", V(D4), 12, 6, "", ""},
  // Mekanisk
  {"TabMekanisk", "LabelSRD", "SDR", V(SRD), 5, 1, "", ""},
  {"TabMekanisk", "LabelRorserie", "serie", V(RorSerie), 0, 0, "", "Rørserie som definert i ISO 4065(2)"},
  {"TabMekanisk", "LabelPror", "plastrør", [] { return Tab(PlastDim); }, 6, 1, "", ""},
  {"TabMekanisk", "LabelSror", "stålrør", [] { return Tab(StaalDim); }, 6, 1, "", ""},
  {"TabMekanisk", "LabelCror", "kobberrør", [] { return Tab(KobberDia); }, 6, 1, "", ""},
  {"TabMekanisk", "LabelKrageTykkelse", "tykkelse", [] { return Tab(KrageTykkelse); }, -1, 0, "", ""},
  {"TabMekanisk", "LabelMaxDia", "max indre diameter", [] { return Tab(MaxKrage); }, -1, 0, "", ""},
  {"TabMekanisk", "LabelMinDia", "min indre diameter", [] { return Tab(MinKrage); }, -1, 0, "", ""},
  {"TabMekanisk", "LabelMaxKrage", "max ytre diameter", [] { return static_cast<double>(MaxKrageDiameter()); },
   -1, 0, "", ""},
  {"TabMekanisk", "LabelHullSirkel", "hullsirkel", [] { return Tab(Hullsirkel); }, -1, 0, "", ""},
  {"TabMekanisk", "LabelBoltHull", "hulldiameter", [] { return Tab(BoltHull); }, -1, 0, "", ""},
  {"TabMekanisk", "LabelFlensTykkelse", "tykkelse", [] { return Tab(FlenseTykkelse); }, -1, 0, "", ""},
  {"TabMekanisk", "LabelFlensTykkelsePP", "tykkelse PP-flens", [] { return Tab(FlenseTykkelsePP); }, -1, 0, "", ""},
  {"TabMekanisk", "LabelFlensvekt", "vekt", [] { return Tab(FlenseVekt); }, 6, 1, "", ""},
  {"TabMekanisk", "LabelFlensIdia", "innerdiameter", [] { return Tab(KrageSirkel); }, -1, 0, "", ""},
  {"TabMekanisk", "LabelFlensIDiaPP", "innerdiameter PP", [] { return Tab(KrageSirkelPP); }, -1, 0, "", ""},
  {"TabMekanisk", "LabelAntallBolter", "antall bolter", [] { return Tab(AntBolter); }, -1, 0, "", ""},
  {"TabMekanisk", "LabelFlensYDia", "ytterdiameter", [] { return Tab(FlensYdia); }, -1, 0, "", ""},
  {"TabMekanisk", "LabelNokkelVidde", "nøkkelvidde", V(NokkelVidde), -1, 0, "", ""},
  {"TabMekanisk", "LabelBoltLengde", "lengde bolter", V(BoltLengde), 6, 0, "", ""},
  // Filter
  {"TabFilterKalk", "LabelHullLengde", "hullavstand i lengderetningen", V(HullLengde), 6, 0, " mm", ""},
  {"TabFilterKalk", "LabelSilLengde", "totallengde på rør", V(SilLengde), 6, 0, " mm", ""},
  {"TabFilterKalk", "LabelHullRekker", "antall hull i lengderetningen", V(HullRekker), 6, 0, " stk", ""},
  {"TabFilterKalk", "LabelHullparekke", "antall hull på tvers av rør", V(HullPaRekke), 6, 0, " stk", ""},
  {"TabFilterKalk", "LabelHullAreal", "areal i hull", V(HullAreal), 6, 0, " cm²", ""},
  {"TabFilterKalk", "LabelPerfPros", "perforering", V(PerfPros), 6, 0, " %", ""},
  {"TabFilterKalk", "LabelSilAreal", "lysareal", V(SilAreal), 6, 0, " cm²", ""},
  {"TabFilterKalk", "LabelTotalHull", "antall hull ", V(TotalHull), 6, 0, " stk", ""},
  {"TabFilterKalk", "LabelHullHastighet", "hastighet i hull", V(HullHastighet), 6, 2, " m/sec", ""},
  {"TabFilterKalk", "LabelHullVannmengd", "vannmengde pr. hull", V(HullVannmengd), 6, 2, " l/sec", ""},
  {"TabFilterKalk", "LabelTapPrHull", "friksjonstap pr hull", V(TapPrHull), 6, 2, " mws", ""},
};
// clang-format on
#undef V

// Used for labels of width -1; it rounds half away from zero, so 12.5 prints as 13 and -12.5 as
// -13.
std::string Heltall(double x) { return std::to_string(static_cast<long long>(std::llround(x))); }

}  // namespace

// Returns the static table; its entries keep their order, and that is also the order of the first
// texts KalkSideOppdater emits.
const std::vector<ResultatLabel>& ResultatLabler() { return kLabler; }

bool SideTilbys(const std::string& navn) {
  const RorRecord& o = O();
  // KalkulerNr is a bit set: each calculation page needs its own kn_ bit, and several add
  // conditions on the component type or the material.
  const int32_t k = o.KalkulerNr;
  const bool ror = o.RorDelType == c_Ror;
  const MaterialRec* m = Mat();
  if (navn == "TabRor") return k & kn_Rordata;
  if (navn == "TabMekanisk") return k & kn_Mekanisk;
  if (navn == "TabHydraulikk") return k & kn_Hydraulikk;
  if (navn == "TabVektbelastning") return (k & kn_Vektbelastning) && ror;
  // Welding needs a known material whose Sveisbarhet has bit 0 set.
  if (navn == "TabSveising") return (k & kn_Sveising) && m && (m->Sveisbarhet & 1);
  // Filter is the one page offered for filter components as well as for pipes; Vektbelastning,
  // Klammer and Bøying need a pipe.
  if (navn == "TabFilterKalk") return (k & kn_Filter) && (ror || o.RorDelType == c_Filter);
  if (navn == "TabKlammer") return (k & kn_Klammer) && ror;
  // Bending also requires a known material with MaterialType 1.
  if (navn == "TabBoying") return (k & kn_Boying) && ror && m && m->MaterialType == 1;
  // Varedata, Posisjon and Innstillinger are offered for every object; any other name, TabSheet5
  // included, gives false.
  return navn == "TabSheet2" || navn == "TabSheet3" || navn == "TabSheet4";
}

KalkVisning KalkSideOppdater(const std::string& skrivesI) {
  KalkVisning v;
  const RorRecord& o = O();
  // Pages come first, in KalkSider order, each with its offered flag.
  for (const KalkSide& s : KalkSider) v.sider.push_back({s.navn, SideTilbys(s.navn)});
  // A width of -1 prints the rounded whole number through Heltall; any other width goes to
  // DoubleToStr as width and decimals. The unit text is appended in both cases.
  for (const ResultatLabel& l : kLabler) {
    std::string t = l.bredde < 0 ? Heltall(l.kilde())
                        : DoubleToStr(static_cast<uint8_t>(l.bredde), static_cast<uint8_t>(l.desimaler), l.kilde());
    v.tekster.push_back({l.label, t + l.enhet});
  }
  // This is the row of the dimension tables, or -1 outside them; every table read below checks it
  // and falls back to an empty text, "0" or a hidden control.
  const int i = Rad();
  // A calculation that ran through shows the nominal diameter it found.
  if (SisteKalkulerOk && skrivesI != "editND") v.tekster.push_back({"editND", std::to_string(o.NominellDia)});
  // Hydraulikk: the two boxes the page shows for the result
  if (skrivesI != "EditmSec") v.tekster.push_back({"EditmSec", DoubleToStr(0, 0, Hastighet)});
  // Only above water does EditTilKote show the level after lifting: Kote 12 and LofteHoyde 3 give
  // 15.
  if (!o.UnderVann && skrivesI != "EditTilKote")
    v.tekster.push_back({"EditTilKote", DoubleToStr(0, 0, o.Kote + o.LofteHoyde)});
  // UnderVannPanel needs both under water and a pipe, while UVPanel follows UnderVann alone. So a
  // non-pipe under water shows UVPanel but not UnderVannPanel.
  v.synlig.push_back({"UnderVannPanel", o.UnderVann && o.RorDelType == c_Ror});
  v.synlig.push_back({"KotePanel", o.RorDelType == c_Ror});
  v.synlig.push_back({"UVPanel", o.UnderVann != 0});
  // Vektbelastning: the load boxes the method does not take as input
  const std::pair<const char*, double> last[] = {
      {"EditProsentbelastning", o.ProsentB}, {"Editkilobelastning", o.KiloBelastning}, {"EditCC", o.LoddAvstand}};
  // BelastningMetode m marks the one box that is input, and the other two are echoed from the
  // record. With method 1 the kilo box is left alone, and the percent and spacing boxes get
  // ProsentB and LoddAvstand.
  for (int m = 0; m < 3; ++m)
    if (o.BelastningMetode != m && skrivesI != last[m].first)
      v.tekster.push_back({last[m].first, DoubleToStr(0, 0, last[m].second)});
  // Sveising
  v.tekster.push_back({"LabelMinSec", "(" + DoubleToStr(3, 0, minutt) + " minutt  " + DoubleToStr(2, 0, sekund) +
                                          " sekund)"});
  // The weld panel is shown for SveiseMetode 1 only, while the minute and second text above is set
  // whatever the method.
  v.synlig.push_back({"Sveisepanel", o.SveiseMetode == 1});
  // Mekanisk
  v.tekster.push_back({"LabelND", std::to_string(o.NominellDia)});
  v.tekster.push_back({"LabelProsentRor", DoubleToStr(6, 1, ProsentRor) + " % rør"});
  // TommeDia holds a C string per row that may be null. A null entry or an invalid row gives an
  // empty inch text, which hides LabelGror, though its text is still set to a lone quote mark.
  const std::string tomme = i >= 0 && TommeDia[i] ? TommeDia[i] : "";
  v.tekster.push_back({"LabelGror", tomme + "\""});
  v.synlig.push_back({"LabelGror", !tomme.empty()});
  // The copper label is hidden where the row's copper diameter is 0.
  v.synlig.push_back({"LabelCror", i >= 0 && KobberDia[i] != 0});
  // LabelVentilDreies appears when the collar's minimum inner diameter exceeds the pipe's inner
  // diameter Idia.
  v.synlig.push_back({"LabelVentilDreies", i >= 0 && MinKrage[i] > Idia});
  v.tekster.push_back({"LabelDreieVinkel", (i >= 0 ? std::to_string(KrageVinkel[i]) : std::string("0")) + "°"});
  v.tekster.push_back({"FlensLabel", "Løsflens " + FlensStandard + ":"});
  v.tekster.push_back({"LabelBoltDiameter", "M" + (i >= 0 ? std::to_string(BoltDia[i]) : std::string("0"))});
  // Bøying, pipes only
  if (o.RorDelType == c_Ror) {
    // The three bend radii are also shown as multiples of the outer diameter in mm: RorBoy1 2.0
    // with Diameter 110 gives 2.0 / 0.110 ≈ 18.18, shown as 18D.
    const double boy[3] = {RorBoy1, RorBoy2, RorBoy3};
    for (int k = 0; k < 3; ++k) {
      std::string xd = "0";
      // A zero diameter keeps the text "0" instead of dividing by zero, and any non-finite
      // quotient also keeps "0".
      if (o.Diameter != 0) {
        const double d = std::nearbyint(boy[k] / (o.Diameter / 1000));  // a half to the even number
        if (std::isfinite(d)) xd = DoubleToStr(0, 0, d);
      }
      v.tekster.push_back({"LabelBoy" + std::to_string(k + 1), DoubleToStr(0, 1, boy[k]) + " m   (" + xd + "D)"});
    }
  }
  // The check box state comes from Knapper(), not from the record.
  v.merket = Knapper().Merket;
  v.rorNr = o.RorNr.str();
  return v;
}

// The label shows two decimals, so a loss of 0.004 reads as zero there, while this hover keeps
// eight decimals of it.
std::string FriksjonstapHint() { return DoubleToStr(0, 8, FriksjonsTap); }

std::string VannmengdeHint() {
  // VannMengd[1] is taken as litres per second: times 60 gives l/min, and times 3600/1000 gives m³
  // per hour. So 2 gives 120 l/min and 7.2 m³/hour, printed with no decimals.
  const double q = ValgtObjekt.VannMengd[1];
  return DoubleToStr(0, 0, q * 60) + " l/min   " + DoubleToStr(0, 0, q * 3600 / 1000) + " m/time";
}
