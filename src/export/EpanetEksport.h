#pragma once
// The current pipe run as an EPANET 2.2 input file (.inp), so that a design
// can be checked in the hydraulic solver engineers already trust.
//
// The run is first calculated as "Kalkuler alt" does; then every component
// the walk reached becomes links between junctions: a pipe is a pipe with its
// length, inner diameter and wall roughness (Darcy-Weisbach, l/s); a fitting
// is a 1 mm pipe of its bore carrying its single loss coefficient; a valve a
// throttle valve (a pressure-reducing valve a PRV at its set head); a pump a
// pump that lifts the walk's flow by its head rise; an open tank or a
// separator ends the flow and starts a new source at its level. Flow that
// leaves the run (a branch that is not walked, the end of a line) is a
// demand. The inlet of the run is a reservoir at the run's inlet head; every
// junction carries, as a comment, the pressure head the program found there.
// Heads are written in metres of the fluid (the program's metres of water
// column over its density); a pipe under water carries its density loss.
#include <string>

// Writes the run the editor stands in to `fil`. True when written; false with
// a Norwegian message in `feil` (nothing is left at `fil` then). Calculates
// and stores the run as "Kalkuler alt" and returns the editor to where it was.
bool SkrivEpanet(const std::string& fil, std::string& feil);

// Command line: opens `database` as the editor does (never creating it),
// exports the run named `rorstrekk` (the run the editor would open when
// empty) to `ut`. 0; 2, 3, 4 as AapneRorstrekk; 5 when the run cannot be
// exported or the file cannot be written. `feil` says why.
int KjorEpanetEksport(const std::string& database, const std::string& rorstrekk, const std::string& ut,
                      std::string& feil);
