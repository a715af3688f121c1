#pragma once
// The calculations that Kalkuler runs after the dimensioning, each on the
// current object ValgtObjekt: hydraulics and the flow searches, butt-fusion
// welding parameters, ballast weights, clamp spacing and filter perforation.
// They take no arguments; inputs come from ValgtObjekt, the reference tables
// and the dimensioning results, outputs go to ValgtObjekt and the result
// variables. Every problem is reported through NyAdvarsel.

// ---- Hydraulics (Rorvar_hydraulikk.cpp) ----

// Writes EnkeltMotstand, StikkMotstand and KryssMotstand (single resistance
// coefficients) from the component type; returns the one written to
// EnkeltMotstand.
double MotstandsTal();

// Velocities, Reynolds number, friction factor, losses and residual heads
// of ValgtObjekt. True when the hydraulics were computed.
bool HydraulikkKalk();

// Largest inflow (l/s, hundredths) that still leaves a positive residual
// head. Leaves the record and all results as for the flow it started with.
double GetMaxFlow();

// Inflow (l/s) at which the Reynolds number is within +-20 of R. Leaves the
// record and all results as for the flow it started with.
double GetLaminerFlow(double R);

// Vortex-limit flow (l/s) for a water depth H in mm above the outlet.
double GetVortexFlow(double H);

// Simultaneous flow (l/s) from the sum of the connected flows and the
// largest single flow; 0 with a warning when it cannot be computed.
double MaxSamtidigVannmengde(double sum, double biggest);

// A flange at the end of its run has an outlet loss. Whether the current
// object is the last of its run is known only to whoever walks the tree (the
// editor), so it installs this query; without one no object counts as last.
using ErSisteObjektFunc = bool (*)();
extern ErSisteObjektFunc ErSisteObjektIRor;

// ---- Butt-fusion welding (Rorvar_sveis.cpp) ----

// Gauge pressures, phase times, plate temperature, bead, gap and
// misalignment for the chosen welding machine. True when computed.
bool Hentsveisedata();

// ---- Ballast, clamps, filter (Rorvar_lodd.cpp) ----

// Buoyancy and ballast of a pipe laid under water. True when it reached its end.
bool LoddKalk();

// Weight in a fluid of density rho (kg/l) of a concrete ballast weight that
// weighs torrVekt in air: the dry weight less the fluid it displaces.
double BetongVaatVekt(double torrVekt, double rho);

// Clamp spacing, clamp count and thermal expansion loop. True when it reached its end.
bool HentKlammerData();

// Perforation of a filter pipe and the head loss through its holes.
// True when it reached its end.
bool FilterKalk();
