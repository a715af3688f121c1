#pragma once
// The liquid-column calculator ("Veskehøyde"): the pressure at the bottom of
// a tank of up to three layers of liquid, as the height of a water column.

// One layer: density relative to water, height, and its pressure.
struct TLagRec {
  double Densitet = 0;
  double Hoyde = 0;
  double Vekt = 0;  // not used
  double Trykk = 0;
};

struct Vannsoyle {
  TLagRec Topp, Mellom, Bunn, SumLag;
  double Diff() const { return SumLag.Hoyde - SumLag.Trykk; }
};

// Layers that are not checked count as empty.
Vannsoyle VannsoyleKalk(bool topp, double dTopp, double hTopp, bool mellom, double dMellom, double hMellom,
                        bool bunn, double dBunn, double hBunn);
