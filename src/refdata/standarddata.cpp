#include "refdata/standarddata.h"

#include <cmath>
#include <functional>

#include "app/Felles.h"
#include "app/trygglagring.h"
#include "refdata/refdata.h"
#include "xmldata/xmldata.h"

// Where each family of values comes from is told in data/README.

const char* const StandardDataFilNavn[] = {"materiale.xml", "vesker.xml",     "sveis.xml",
                                           "tappsted.xml",  "utstyr.xml",     "flens.xml",
                                           "flens_PN16.xml", "gjenger.xml",   "referanser.xml",
                                           "priser.xml"};
const int AntallStandardDataFilNavn = sizeof(StandardDataFilNavn) / sizeof(StandardDataFilNavn[0]);

namespace {

// A number with the fewest decimals that still reads back as the same
// double, so a shipped file holds exactly the values of these tables.
void Tall(const char* tag, double v) {
  for (int d = 0; d <= 20; ++d) {
    if (StrToDouble(DoubleToStr2(0, static_cast<uint8_t>(d), v)) == v) {
      xmlnewdoublefmt(tag, d, v);
      return;
    }
  }
  xmlnewdoublefmt(tag, 20, v);
}

// ---- Materials. The position in this list is the material number; 0 to 5
// select the built-in butt-welding time tables, which are all PE tables, so
// only PE grades sit there, with PE 100 at 3 (a new component's material).
// PE 40 at 5 is not butt-welded, so table 5 never runs. PP and everything
// else come from 6 on, where only methods 2 and 3 give times.
struct Materialdata {
  const char* navn;
  double ruhet;
  int type;
  double sigma, mrs, densitet, utvidelse, emodul, mintemp, maxtemp, varmeledningstall;
  double fugetrykk, varmetrykk, sveisetrykk1, sveisetrykk2;
  double mindiameter, maxdiameter, maxhastighet;
  int sveis, sveistemp, sveisstandard, lim;
  const char* tekst;
  const char* standard;
};

// Welding factors are the interface pressures of the welding guideline in
// N/mm2 times 10, so that wall area / cylinder area * factor is the gauge
// pressure in bar.
const Materialdata Materialer[] = {
    {"PE 80", 0.01, 1, 6.3, 8, 0.95, 0.2, 150, -40, 40, 0.4, 1.5, 0.2, 1.5, 0.25, 16, 1200, 3,
     15, 220, 1, 0, "Polyetylen PE 80 trykkrør (MRS 8 MPa, C = 1,25)", "EN 12201-2"},
    {"PE 100-RC", 0.01, 1, 8, 10, 0.96, 0.2, 200, -40, 40, 0.4, 1.5, 0.2, 1.5, 0.25, 20, 1200, 3,
     15, 220, 1, 0, "PE 100-RC, høy motstand mot langsom sprekkvekst", "EN 12201-2 / PAS 1075"},
    {"PE 63", 0.01, 1, 5, 6.3, 0.94, 0.2, 130, -40, 40, 0.38, 1.5, 0.2, 1.5, 0.25, 16, 630, 3,
     15, 220, 1, 0, "Polyetylen PE 63, middels densitet (MRS 6,3 MPa)", "ISO 4427-2"},
    {"PE 100", 0.01, 1, 8, 10, 0.96, 0.2, 200, -40, 40, 0.4, 1.5, 0.2, 1.5, 0.25, 16, 2500, 3,
     15, 220, 1, 0, "Polyetylen PE 100 trykkrør (MRS 10 MPa, C = 1,25)", "EN 12201-2"},
    {"PE 100 gass", 0.01, 1, 5, 10, 0.96, 0.2, 200, -20, 40, 0.4, 1.5, 0.2, 1.5, 0.25, 20, 630, 3,
     15, 220, 1, 0, "PE 100 gassrør (MRS 10 MPa, C = 2,0)", "EN 1555-2"},
    {"PE 40", 0.01, 1, 3.2, 4, 0.93, 0.2, 100, -40, 40, 0.33, 0, 0, 0, 0, 16, 110, 3,
     0, 0, 0, 0, "Polyetylen PE 40, lav densitet, for klemkoblinger (MRS 4 MPa)", "ISO 4427-2"},
    {"PP-H", 0.007, 1, 6.3, 10, 0.905, 0.16, 300, 0, 95, 0.22, 1, 0.1, 1, 1, 16, 1000, 3,
     11, 210, 11, 0, "Polypropylen homopolymer PP-H (MRS 10 MPa, C = 1,6)", "EN ISO 15494"},
    {"PP-R", 0.007, 1, 5, 8, 0.905, 0.15, 250, -10, 95, 0.24, 1, 0.1, 1, 1, 16, 630, 3,
     15, 210, 11, 0, "Polypropylen random kopolymer PP-R (MRS 8 MPa, C = 1,6)", "EN ISO 15494"},
    {"PVC-U", 0.007, 2, 12.5, 25, 1.4, 0.08, 1750, 0, 45, 0.16, 0, 0, 0, 0, 12, 1000, 2,
     0, 0, 0, 1, "Hard PVC trykkrør for liming (MRS 25 MPa, C = 2,0)", "EN ISO 1452-2"},
    {"PVDF", 0.007, 1, 16, 25, 1.78, 0.12, 800, -20, 140, 0.19, 1, 0.1, 1, 1, 16, 315, 3,
     11, 240, 15, 0, "Polyvinylidenfluorid PVDF (MRS 25 MPa, C = 1,6)", "ISO 10931"},
    {"Duktilt støpejern", 0.1, 5, 140, 420, 7.05, 0.0105, 170000, -20, 50, 36, 0, 0, 0, 0, 56,
     2082, 3, 0, 0, 0, 0, "Duktilt støpejern med sementmørtelforing, klasse K9", "EN 545"},
    {"Stål P235GH", 0.045, 20, 150, 360, 7.85, 0.012, 210000, -10, 300, 50, 0, 0, 0, 0, 10.2,
     1016, 3, 48, 0, 0, 0, "Karbonstål P235GH, sømløse og sveiste trykkrør", "EN 10216-2 / EN 10217-2"},
    {"Rustfritt 1.4307", 0.015, 19, 143, 470, 7.9, 0.016, 200000, -40, 300, 15, 0, 0, 0, 0, 6,
     1016, 3, 32, 0, 0, 0, "Rustfritt stål 1.4307 (AISI 304L), sveiste rør", "EN 10217-7"},
    {"Syrefast 1.4404", 0.015, 18, 150, 490, 8.0, 0.016, 200000, -40, 300, 15, 0, 0, 0, 0, 6,
     1016, 3, 32, 0, 0, 0, "Syrefast stål 1.4404 (AISI 316L), sveiste rør", "EN 10217-7"},
};

bool SkrivMaterialer(const std::string& fil) {
  if (!xmlcreate(fil, "materialer", "")) return false;
  int nr = 0;
  for (const Materialdata& m : Materialer) {
    xmlnewobject("materiale");
    xmlnewstring("navn", m.navn);
    Tall("ruhet", m.ruhet);
    xmlnewinteger("type", m.type);
    Tall("sigma", m.sigma);
    Tall("mrs", m.mrs);
    Tall("densitet", m.densitet);
    Tall("utvidelse", m.utvidelse);
    Tall("emodul", m.emodul);
    Tall("mintemp", m.mintemp);
    Tall("maxtemp", m.maxtemp);
    Tall("varmeledningstall", m.varmeledningstall);
    Tall("fugetrykk", m.fugetrykk);
    Tall("varmetrykk", m.varmetrykk);
    Tall("sveisetrykk1", m.sveisetrykk1);
    Tall("sveisetrykk2", m.sveisetrykk2);
    Tall("mindiameter", m.mindiameter);
    Tall("maxdiameter", m.maxdiameter);
    Tall("maxhastighet", m.maxhastighet);
    xmlnewinteger("nr", nr++);
    xmlnewinteger("sveis", m.sveis);
    xmlnewinteger("sveistemp", m.sveistemp);
    xmlnewinteger("sveisstandard", m.sveisstandard);
    xmlnewinteger("lim", m.lim);
    xmlnewstring("tekst", m.tekst);
    xmlnewstring("standard", m.standard);
    xmlendobject("materiale");
  }
  return xmlclose();
}

// ---- Fluids: density kg/l, kinematic viscosity m2/s.
struct Mediedata {
  const char* navn;
  double viskositet, densitet, temperatur;
  const char* datablad;
};

// Liquids only: the hydraulics take the density into the Reynolds number,
// which is harmless near 1 kg/l and wrong by orders of magnitude for a gas.
// Sea water first (the surrounding fluid of a new component), cold water at
// 10 degrees at 5 (the conveyed fluid of a new component).
const Mediedata Medieliste[] = {
    {"Sjøvann 35 g/kg", 1.5683e-6, 1.02767, 5, "Sjøvann, ITTC 7.5-02-01-03"},
    {"Sjøvann 35 g/kg", 1.3604e-6, 1.02695, 10, "Sjøvann, ITTC 7.5-02-01-03"},
    {"Sjøvann 35 g/kg", 1.1883e-6, 1.02597, 15, "Sjøvann, ITTC 7.5-02-01-03"},
    {"Vann", 1.7312e-6, 0.9999, 1, "Vann, IAPWS-95 / CRC Handbook"},
    {"Vann", 1.5182e-6, 0.99997, 5, "Vann, IAPWS-95 / CRC Handbook"},
    {"Vann", 1.3063e-6, 0.9997, 10, "Vann, IAPWS-95 / CRC Handbook"},
    {"Vann", 1.1385e-6, 0.9991, 15, "Vann, IAPWS-95 / CRC Handbook"},
    {"Vann", 1.0034e-6, 0.99821, 20, "Vann, IAPWS-95 / CRC Handbook"},
    {"Vann", 0.8007e-6, 0.99565, 30, "Vann, IAPWS-95 / CRC Handbook"},
    {"Vann", 0.6578e-6, 0.99222, 40, "Vann, IAPWS-95 / CRC Handbook"},
    {"Vann", 0.5531e-6, 0.98803, 50, "Vann, IAPWS-95 / CRC Handbook"},
    {"Vann", 0.474e-6, 0.9832, 60, "Vann, IAPWS-95 / CRC Handbook"},
    {"Vann", 0.4127e-6, 0.97776, 70, "Vann, IAPWS-95 / CRC Handbook"},
    {"Vann", 0.3647e-6, 0.97179, 80, "Vann, IAPWS-95 / CRC Handbook"},
    {"Vann", 0.3259e-6, 0.96531, 90, "Vann, IAPWS-95 / CRC Handbook"},
    {"Etylenglykol 30 % (masse)", 2.1e-6, 1.038, 20, "Glykolblanding, leverandørdatablad"},
    {"Propylenglykol 30 % (masse)", 2.6e-6, 1.026, 20, "Glykolblanding, leverandørdatablad"},
    {"Etanol", 1.52e-6, 0.7893, 20, "Etanol, CRC Handbook"},
    {"Hydraulikkolje ISO VG 46", 46e-6, 0.87, 40, "ISO 3448 viskositetsklasse VG 46"},
};

bool SkrivMedier(const std::string& fil) {
  if (!xmlcreate(fil, "vesker", "")) return false;
  for (const Mediedata& m : Medieliste) {
    xmlnewobject("medie");
    xmlnewstring("medienavn", m.navn);
    Tall("medieviskositet", m.viskositet);
    Tall("mediedensitet", m.densitet);
    Tall("medietemperatur", m.temperatur);
    xmlnewstring("datablad", m.datablad);
    xmlendobject("medie");
  }
  return xmlclose();
}

// ---- Welding machines: the cylinder area is the total piston area of the
// machine's two cylinders of the stated bore (2 * pi/4 * d^2, cm2).
struct Maskindata {
  const char* navn;
  bool mekanisk;
  int mindim, maxdim;
  double boring;  // cylinder bore, mm; 0 for a mechanical machine
};

const Maskindata Maskiner[] = {
    {"Mekanisk 20-125", true, 20, 125, 0},
    {"Hydraulisk 40-160 (2 x Ø18)", false, 40, 160, 18},
    {"Hydraulisk 63-250 (2 x Ø20)", false, 63, 250, 20},
    {"Hydraulisk 90-315 (2 x Ø22)", false, 90, 315, 22},
    {"Hydraulisk 200-450 (2 x Ø30)", false, 200, 450, 30},
    {"Hydraulisk 315-630 (2 x Ø36)", false, 315, 630, 36},
    {"Hydraulisk 500-800 (2 x Ø42)", false, 500, 800, 42},
    {"Hydraulisk 630-1000 (2 x Ø50)", false, 630, 1000, 50},
    {"Hydraulisk 800-1200 (2 x Ø56)", false, 800, 1200, 56},
    {"Hydraulisk 1000-1600 (2 x Ø80)", false, 1000, 1600, 80},
};

double Sylinderflate(double boring) {
  double cm2 = 2 * M_PI / 4 * boring * boring / 100;
  return std::round(cm2 * 100) / 100;
}

bool SkrivSveisemaskiner(const std::string& fil) {
  if (!xmlcreate(fil, "sveisemaskiner", "")) return false;
  int nr = 0;
  for (const Maskindata& m : Maskiner) {
    xmlnewobject("sveisemaskin");
    xmlnewstring("navn", m.navn);
    xmlnewboolean("mekanisk", m.mekanisk);
    xmlnewinteger("mindim", m.mindim);
    xmlnewinteger("maxdim", m.maxdim);
    Tall("sylinder", Sylinderflate(m.boring));
    xmlnewinteger("nr", nr++);
    xmlendobject("sveisemaskin");
  }
  return xmlclose();
}

// ---- Tapping points and equipment (flows l/s).
struct Tappedata {
  const char* navn;
  double kaldtvann, varmtvann, antall;
};

// Design flows of EN 806-3, table 2.
const Tappedata Tappesteder[] = {
    {"Servant", 0.1, 0.1, 0},
    {"Bidé", 0.1, 0.1, 0},
    {"WC med sisterne", 0.1, 0, 0},
    {"Kjøkkenkum (bolig)", 0.2, 0.2, 0},
    {"Vaskemaskin", 0.2, 0, 0},
    {"Oppvaskmaskin", 0.2, 0, 0},
    {"Utslagsvask", 0.2, 0.2, 0},
    {"Dusj", 0.2, 0.2, 0},
    {"Urinal med trykkspyler", 0.3, 0, 0},
    {"Badekar (bolig)", 0.4, 0.4, 0},
    {"Hagekran / garasjekran", 0.5, 0, 0},
    {"Kjøkkenkum DN 20 (storkjøkken)", 0.8, 0.8, 0},
    {"Badekar (ikke bolig)", 0.8, 0.8, 0},
    {"WC med trykkspyler DN 20", 1.5, 0, 0},
};

const Tappedata Utstyr[] = {
    {"Brannslangetrommel 25 mm (EN 671-1)", 0.4, 0, 0},
    {"Sprinklerhode K80 ved 0,5 bar (EN 12845)", 0.94, 0, 0},
    {"Nøddusj (EN 15154-1)", 1, 0, 0},
    {"Øyedusj (EN 15154-2)", 0.1, 0, 0},
    {"Brannvann, småhus og rekkehus", 20, 0, 0},
    {"Brannvann, øvrige byggverk", 50, 0, 0},
};

bool SkrivTappesteder(const std::string& fil, const Tappedata* liste, int antall) {
  if (!xmlcreate(fil, "tappesteder", "")) return false;
  for (int i = 0; i < antall; ++i) {
    xmlnewobject("tappested");
    xmlnewstring("navn", liste[i].navn);
    Tall("kaldtvann", liste[i].kaldtvann);
    Tall("varmtvann", liste[i].varmtvann);
    Tall("antall", liste[i].antall);
    xmlendobject("tappested");
  }
  return xmlclose();
}

// ---- Flanges: one entry per row of the built-in dimension table (same ND,
// same plastic outer diameter), so the loader matches every row. Flange
// outer diameter, bolt circle, holes and bolts are EN 1092-1; the
// backing-ring bore and thickness are those of common steel backing rings
// for PE stub ends; the weight is the ring's steel (7.85 kg/dm3). EN 1092-1
// has no DN 550: the d560 stub end takes DN 600 drilling, the smallest
// whose bolt holes clear its collar.
struct Flenserad {
  int ND, dia, di, hoyde;
  int DN = 0;  // EN 1092-1 size of the drilling when it is not ND
};
struct Boltebilde {
  int dy, hullsirkel, hulldia, boltant, boltdia;
};

const Flenserad Flenserader[36] = {
    {6, 10, 0, 0},        {8, 12, 0, 0},        {10, 16, 30, 12},     {15, 20, 32, 14},
    {20, 25, 38, 14},     {25, 32, 45, 16},     {32, 40, 55, 16},     {40, 50, 66, 16},
    {50, 63, 78, 16},     {65, 75, 92, 16},     {80, 90, 108, 18},    {100, 110, 128, 18},
    {100, 125, 135, 18},  {125, 140, 158, 18},  {150, 160, 178, 18},  {150, 180, 188, 18},
    {200, 200, 225, 20},  {200, 225, 238, 20},  {250, 250, 273, 22},  {250, 280, 294, 26},
    {300, 315, 329, 26},  {350, 355, 376, 28},  {400, 400, 430, 32},  {450, 450, 482, 36},
    {500, 500, 533, 36},  {550, 560, 618, 44, 600}, {600, 630, 645, 44},  {700, 710, 740, 50},
    {800, 800, 843, 56},  {900, 900, 947, 68},  {1000, 1000, 1050, 68}, {1200, 1200, 1260, 80},
    {1400, 1400, 1480, 0}, {1600, 1600, 1680, 0}, {1800, 1800, 1880, 0}, {2000, 2000, 2080, 0},
};

// EN 1092-1 bolting by ND; PN 10 and PN 16 are the same up to DN 150.
struct NDBolting {
  int ND;
  Boltebilde pn10, pn16;
};
const NDBolting Bolting[] = {
    {10, {90, 60, 14, 4, 12}, {90, 60, 14, 4, 12}},
    {15, {95, 65, 14, 4, 12}, {95, 65, 14, 4, 12}},
    {20, {105, 75, 14, 4, 12}, {105, 75, 14, 4, 12}},
    {25, {115, 85, 14, 4, 12}, {115, 85, 14, 4, 12}},
    {32, {140, 100, 18, 4, 16}, {140, 100, 18, 4, 16}},
    {40, {150, 110, 18, 4, 16}, {150, 110, 18, 4, 16}},
    {50, {165, 125, 18, 4, 16}, {165, 125, 18, 4, 16}},
    {65, {185, 145, 18, 8, 16}, {185, 145, 18, 8, 16}},
    {80, {200, 160, 18, 8, 16}, {200, 160, 18, 8, 16}},
    {100, {220, 180, 18, 8, 16}, {220, 180, 18, 8, 16}},
    {125, {250, 210, 18, 8, 16}, {250, 210, 18, 8, 16}},
    {150, {285, 240, 22, 8, 20}, {285, 240, 22, 8, 20}},
    {200, {340, 295, 22, 8, 20}, {340, 295, 22, 12, 20}},
    {250, {395, 350, 22, 12, 20}, {405, 355, 26, 12, 24}},
    {300, {445, 400, 22, 12, 20}, {460, 410, 26, 12, 24}},
    {350, {505, 460, 22, 16, 20}, {520, 470, 26, 16, 24}},
    {400, {565, 515, 26, 16, 24}, {580, 525, 30, 16, 27}},
    {450, {615, 565, 26, 20, 24}, {640, 585, 30, 20, 27}},
    {500, {670, 620, 26, 20, 24}, {715, 650, 33, 20, 30}},
    {600, {780, 725, 30, 20, 27}, {840, 770, 36, 20, 33}},
    {700, {895, 840, 30, 24, 27}, {910, 840, 36, 24, 33}},
    {800, {1015, 950, 33, 24, 30}, {1025, 950, 39, 24, 36}},
    {900, {1115, 1050, 33, 28, 30}, {1125, 1050, 39, 28, 36}},
    {1000, {1230, 1160, 36, 28, 33}, {1255, 1170, 42, 28, 39}},
    {1200, {1455, 1380, 39, 32, 36}, {1485, 1390, 48, 32, 45}},
    {1400, {1675, 1590, 42, 36, 39}, {1685, 1590, 48, 36, 45}},
    {1600, {1915, 1820, 48, 40, 45}, {1930, 1820, 56, 40, 52}},
    {1800, {2115, 2020, 48, 44, 45}, {2130, 2020, 56, 44, 52}},
    {2000, {2325, 2230, 48, 48, 45}, {2345, 2230, 62, 48, 56}},
};

bool SkrivFlenser(const std::string& fil, bool pn16) {
  if (!xmlcreate(fil, "flenser", "")) return false;
  xmlnewobject("flensinfo");
  xmlnewstring("standard", pn16 ? "EN 1092-1 PN16" : "EN 1092-1 PN10");
  xmlnewstring("navn", "Løsflens av stål for PE-krage");
  xmlendobject("flensinfo");
  xmlnewobject("flensedata");
  for (const Flenserad& r : Flenserader) {
    Boltebilde b{};
    // Rows without a PE stub end (pipe 10 and 12 mm) keep zeros.
    const int dn = r.DN ? r.DN : r.ND;
    if (r.di > 0)
      for (const NDBolting& nb : Bolting)
        if (nb.ND == dn) b = pn16 ? nb.pn16 : nb.pn10;
    double vekt = 0;
    if (r.di > 0 && r.hoyde > 0 && b.dy > 0) {
      double areal = M_PI / 4 * (double(b.dy) * b.dy - double(r.di) * r.di - b.boltant * double(b.hulldia) * b.hulldia);
      vekt = std::round(areal * r.hoyde * 7.85e-6 * 100) / 100;
    }
    xmlnewobject("flens");
    xmlnewinteger("ND", r.ND);
    xmlnewinteger("dia", r.dia);
    xmlnewinteger("di", r.di);
    xmlnewinteger("dy", b.dy);
    xmlnewinteger("boltdia", b.boltdia);
    xmlnewinteger("boltant", b.boltant);
    xmlnewinteger("hoyde", r.di > 0 ? r.hoyde : 0);
    xmlnewinteger("hullsirkel", b.hullsirkel);
    xmlnewinteger("hulldia", b.hulldia);
    Tall("vekt", vekt);
    xmlendobject("flens");
  }
  xmlendobject("flensedata");
  return xmlclose();
}

// ---- Pipe threads, ISO 228-1 (parallel, G) with the pipe diameters of
// EN 10255. Tap drill sizes are the usual workshop values up to 2"; the
// clearance hole is the major diameter plus 1 mm, rounded up to 0.5 mm.
struct Gjengedata {
  int ND;
  double PD;
  const char* TD;
  int tpi;
  double OD, KD, BOR;
};

const Gjengedata Gjenger[] = {
    {6, 10.2, "1/8", 28, 9.728, 8.566, 8.8},        {8, 13.5, "1/4", 19, 13.157, 11.445, 11.8},
    {10, 17.2, "3/8", 19, 16.662, 14.95, 15.25},    {15, 21.3, "1/2", 14, 20.955, 18.631, 19},
    {20, 26.9, "3/4", 14, 26.441, 24.117, 24.5},    {25, 33.7, "1", 11, 33.249, 30.291, 30.75},
    {32, 42.4, "1 1/4", 11, 41.91, 38.952, 39.5},   {40, 48.3, "1 1/2", 11, 47.803, 44.845, 45.25},
    {50, 60.3, "2", 11, 59.614, 56.656, 57},        {65, 76.1, "2 1/2", 11, 75.184, 72.226, 0},
    {80, 88.9, "3", 11, 87.884, 84.926, 0},         {100, 114.3, "4", 11, 113.03, 110.072, 0},
    {125, 139.7, "5", 11, 138.43, 135.472, 0},      {150, 165.1, "6", 11, 163.83, 160.872, 0},
};

bool SkrivGjenger(const std::string& fil) {
  if (!xmlcreate(fil, "gjenger", "")) return false;
  for (const Gjengedata& g : Gjenger) {
    xmlnewobject("gjenge");
    xmlnewinteger("ND", g.ND);
    Tall("PD", g.PD);
    xmlnewstring("TD", g.TD);
    Tall("stigning", std::round(25.4 / g.tpi * 1000) / 1000);
    Tall("OD", g.OD);
    Tall("KD", g.KD);
    Tall("KH", std::ceil((g.OD + 1) * 2) / 2);
    Tall("BOR", g.BOR);
    xmlendobject("gjenge");
  }
  return xmlclose();
}

// ---- References: the standards the data above come from.
struct Referansedata {
  const char* kode;
  const char* firma;
  const char* produktinfo;
};

const Referansedata Referanser[] = {
    {"EN 12201-2", "CEN / Standard Norge", "Plastrørsystemer for vannforsyning - PE - Del 2: Rør"},
    {"ISO 4427-2", "ISO", "Plastrørsystemer - PE-rør og deler for vannforsyning - Del 2: Rør"},
    {"PAS 1075", "DIN CERTCO", "PE 100-RC: rør for alternative leggemetoder"},
    {"EN ISO 15494", "CEN / Standard Norge", "Plastrørsystemer for industri - PB, PE, PE-RT, PE-X, PP"},
    {"EN ISO 1452-2", "CEN / Standard Norge", "Plastrørsystemer for vann - PVC-U - Del 2: Rør"},
    {"ISO 10931", "ISO", "Plastrørsystemer for industri - PVDF"},
    {"EN 545", "CEN / Standard Norge", "Rør og deler av duktilt støpejern for vannledninger"},
    {"EN 10216-2", "CEN / Standard Norge", "Sømløse stålrør for trykkformål - ulegert og legert stål"},
    {"EN 10217-7", "CEN / Standard Norge", "Sveiste stålrør for trykkformål - rustfritt stål"},
    {"EN 1092-1", "CEN / Standard Norge", "Flenser og flensforbindelser - Del 1: Stålflenser, PN-betegnet"},
    {"ISO 228-1", "ISO", "Rørgjenger der tetning ikke skjer i gjengene"},
    {"EN 806-3", "CEN / Standard Norge", "Vanninstallasjoner i bygninger - Del 3: Dimensjonering"},
    {"DVS 2207-1", "DVS", "Varmeelement-stumpsveising av rør og plater av PE-HD"},
    {"DVS 2207-11", "DVS", "Varmeelement-stumpsveising av PP"},
    {"DVS 2207-15", "DVS", "Varmeelement-stumpsveising av PVDF"},
    {"EN 1555-2", "CEN / Standard Norge", "Plastrørsystemer for gassforsyning - PE - Del 2: Rør"},
    {"ISO 21307", "ISO", "Stumpsveiseprosedyrer for PE-rør og -deler"},
    {"ITTC 7.5-02-01-03", "ITTC", "Fresh water and seawater properties"},
    {"IAPWS-95", "IAPWS", "Termodynamiske egenskaper for vann"},
};

bool SkrivReferanser(const std::string& fil) {
  if (!xmlcreate(fil, "referanser", "")) return false;
  xmlnewobject("referanser");
  for (const Referansedata& r : Referanser) {
    xmlnewobject("referanse");
    xmlnewstring("kode", r.kode);
    xmlnewstring("firma", r.firma);
    xmlnewstring("lokalinfo", "");
    xmlnewstring("wwwinfo", "");
    xmlnewstring("produktinfo", r.produktinfo);
    xmlendobject("referanse");
  }
  xmlendobject("referanser");
  return xmlclose();
}

// ---- Prices: an example list only. The weights are PE 100 pipe per metre
// (pi * (D - s) * s * 0.96 g/cm3).
struct Varedata {
  const char* varenr;
  const char* tekst;
  double utpris;
  double D, s;  // pipe dimension for the weight
};

const Varedata Varer[] = {
    {"EKS-1001", "EKSEMPEL: PE 100 SDR 11 rør 32 x 3,0", 25, 32, 3.0},
    {"EKS-1002", "EKSEMPEL: PE 100 SDR 11 rør 63 x 5,8", 80, 63, 5.8},
    {"EKS-1003", "EKSEMPEL: PE 100 SDR 11 rør 110 x 10,0", 230, 110, 10.0},
    {"EKS-1004", "EKSEMPEL: PE 100 SDR 17 rør 160 x 9,5", 320, 160, 9.5},
    {"EKS-1005", "EKSEMPEL: PE 100 SDR 17 rør 250 x 14,8", 780, 250, 14.8},
};

bool SkrivPriser(const std::string& fil) {
  if (!xmlcreate(fil, "priser", "")) return false;
  for (const Varedata& v : Varer) {
    xmlnewobject("vare");
    xmlnewstring("varenr", v.varenr);
    xmlnewstring("tekst", v.tekst);
    xmlnewstring("tekst2", "Eksempelpris, ikke en reell pris (kr per meter)");
    Tall("utpris", v.utpris);
    Tall("vekt", std::round(M_PI * (v.D - v.s) * v.s * 0.96 / 1000 * 1000) / 1000);
    xmlendobject("vare");
  }
  return xmlclose();
}

}  // namespace

std::vector<std::string> SkrivStandardData(const std::string& mappe) {
  std::string m = mappe;
  if (!m.empty() && m.back() != '/') m += '/';
  std::vector<std::string> skrevet;
  // Each file through the safe writer: a failed write keeps the old file.
  auto skriv = [&](const char* navn, const std::function<bool(const std::string&)>& lag) {
    if (LagreTrygt(m + navn, lag) == LagreUtfall::Lagret) skrevet.push_back(navn);
  };
  skriv("materiale.xml", SkrivMaterialer);
  skriv("vesker.xml", SkrivMedier);
  skriv("sveis.xml", SkrivSveisemaskiner);
  skriv("tappsted.xml", [](const std::string& f) { return SkrivTappesteder(f, Tappesteder, std::size(Tappesteder)); });
  skriv("utstyr.xml", [](const std::string& f) { return SkrivTappesteder(f, Utstyr, std::size(Utstyr)); });
  skriv("flens.xml", [](const std::string& f) { return SkrivFlenser(f, false); });
  skriv("flens_PN16.xml", [](const std::string& f) { return SkrivFlenser(f, true); });
  skriv("gjenger.xml", SkrivGjenger);
  skriv("referanser.xml", SkrivReferanser);
  skriv("priser.xml", SkrivPriser);
  return skrevet;
}
