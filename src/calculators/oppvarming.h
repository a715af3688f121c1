#pragma once
// Tank heating ("Oppvarming"): electric heating of a volume of water and the
// heat lost through the wall of the current object's pipe. Works on
// ValgtObjekt and the dimensioning results Volum and IndreArealTotal; fills
// the result variables KWHtank, tankvarmetid, varmevannmengde, TankRorlengde,
// DeltaT, deltatemperatur, varmetapprkvadrat and varmetap (Rorvar.h).
#include <string>

// Makes varmekalk return at once (while the dialog fills its boxes).
extern bool PauseKalkuler;

// Computes the result variables from ValgtObjekt. False when paused, or
// when a step cannot be computed (no wall thickness, no inner volume, a
// material outside the table): the results of the steps before stay, the
// others are 0. `feil` then says what was missing, in Norwegian. Also false
// when numbers grew too large: the results that rest on them are then 0 in
// the result variables, and not a number in VarmeResultater().
bool varmekalk(std::string* feil = nullptr);

// The results of the last varmekalk as the dialog and the command line show
// them. A value too large to compute with, or one computed from such a value,
// is not finite here and reads "kan ikke beregnes"; the result variables
// themselves keep 0 for it, so that nothing else that reads them meets an
// infinity.
struct VarmeResultat {
  double KWHtank = 0, tankvarmetid = 0, varmevannmengde = 0, TankRorlengde = 0, DeltaT = 0, deltatemperatur = 0,
         varmetapprkvadrat = 0, varmetap = 0;
};
const VarmeResultat& VarmeResultater();

// The element power (kW) that heats the volume in `timer` hours with the
// record's number of elements; false with a message when it cannot be found.
bool VarmetidGitt(double timer, std::string& feil);

struct RorRecord;
// The record keeps what the dialog shows: the volume and the temperatures
// in short form (two decimals), the element power with three decimals.
void VarmeSomVist(RorRecord& o);

// The dialog's output texts for the last calculation.
struct VarmeTekster {
  std::string KWH, Vannmengde, lengd, lDelta, lDeltaTemp, lVarmetap, Oppvarmingstid;
};
VarmeTekster VarmeVisning();
