#pragma once
// Pipe dimensioning: the built-in dimension, flange and series tables and
// Kalkuler, the one entry point that calculates the current object
// ValgtObjekt (nominal diameter, wall thickness, geometry, weights, volumes,
// lengths, slope, bending radii) and then runs the calculations its
// KalkulerNr bits select.
#include <cstdint>

// ---- Built-in dimension tables, indexed 0..MaxDimensjoner (DiameterValg) ----
// All lengths mm. Loose flanges PN 10 to DIN 2501. Loading a flange data file
// replaces, row by row, PlastDim, KrageSirkel, FlensYdia, BoltDia, AntBolter,
// FlenseTykkelse, Hullsirkel, BoltHull and FlenseVekt, so these are writable.
constexpr int MaxDimensjoner = 35;
constexpr int AntallDimensjoner = MaxDimensjoner + 1;

extern int16_t ND[AntallDimensjoner];              // nominal diameter of the row
extern uint16_t PlastDim[AntallDimensjoner];       // plastic pipe outer diameter (0 = none)
extern uint16_t DuktilDim[AntallDimensjoner];      // ductile cast iron outer diameter
extern double StaalDim[AntallDimensjoner];         // steel pipe outer diameter
extern double KobberDia[AntallDimensjoner];        // copper outer diameter
extern const char* const TommeDia[AntallDimensjoner];  // size in inches
extern uint8_t FlenseTykkelse[AntallDimensjoner];  // steel flange thickness
extern uint8_t FlenseTykkelsePP[AntallDimensjoner];// PP flange thickness
extern uint8_t KrageTykkelse[AntallDimensjoner];   // collar thickness
extern int16_t FlensYdia[AntallDimensjoner];       // flange outer diameter
extern uint16_t Hullsirkel[AntallDimensjoner];     // bolt circle diameter
extern int16_t BoltDia[AntallDimensjoner];         // bolt size (metric thread)
extern int16_t BoltHull[AntallDimensjoner];        // bolt hole diameter
extern int16_t AntBolter[AntallDimensjoner];       // number of bolts
extern double FlenseVekt[AntallDimensjoner];       // flange weight, kg
extern uint16_t KrageSirkel[AntallDimensjoner];    // inner diameter, steel flange
extern uint16_t KrageSirkelPP[AntallDimensjoner];  // inner diameter, PP flange
extern uint16_t MinKrage[AntallDimensjoner];       // smallest collar inner dimension
extern uint16_t MaxKrage[AntallDimensjoner];       // largest collar inner dimension
extern uint16_t KrageVinkel[AntallDimensjoner];    // collar angle, degrees
extern int16_t SluseBredde[AntallDimensjoner];     // gate valve face-to-face width
extern int16_t VentilBredde[AntallDimensjoner];    // valve face-to-face width
extern double LoddVekt1[AntallDimensjoner];        // a ballast weight, kg

// Puts every dimension table back to its built-in values (tests, and before
// another flange file is loaded).
void NullstillDimensjonTabeller();

// ---- Series tables ----
constexpr int MaxPlastPN = 6;
extern const double PlastPN[MaxPlastPN + 1];       // pressure classes, bar
constexpr int MaxStaalS = 8;
extern const double StaalS[MaxStaalS + 1];         // steel wall thicknesses, mm
constexpr int MaxSDRListe = 10;
extern const double SDRListe[MaxSDRListe + 1];
extern const double RorSerie125[MaxSDRListe + 1];  // pipe series S, entry for entry with SDRListe

// Wrench size (mm) of a metric bolt size; 0 when the table has none.
int32_t NokkelViddeFor(int boltDia);

// ---- Dimensioning ----

// Calculates ValgtObjekt: true when the dimensioning ran to its end, false
// when it stopped or the record is not to be calculated.
bool Kalkuler();
// Sets NominellDia and DiameterValg from Diameter and the material's series.
void FinnNominellDiameter();
// Wall thickness (mm, up to the next 0.1 mm) for outer diameter D (mm) and
// pressure class P (bar), Barlow with the material's design stress.
double SPN(double D, double P);
// Wall thickness (mm, up to the next 0.1 mm) for an SDR and an outer diameter.
double SDRS(double SDR, double Diameter);
// The material's MRS / 10; 0 when MaterialNr is outside the table.
double MRSOmform();
// Wrench size, bolt length, D4 and polar moment; true when computed.
bool MekKalk();

// Settings section and keys Kalkuler reads (booleans).
inline constexpr const char* SetFittingXFluxentaKey = "SetFittingXFluxenta";
inline constexpr const char* SetFittingXFluxentaNullKey = "SetFittingXFluxentaNull";

// The editor window installs this so that Kalkuler can ask it to refresh its
// display after a calculation; nullptr when no window is showing.
using KalkulertFunc = void (*)();
extern KalkulertFunc KalkulertVarsel;
