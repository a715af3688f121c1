/*
 * Each checked layer's pressure is its height times its relative density. SumLag adds up the
 * heights and the pressures.
 */
#include "calculators/vannsoyle.h"

namespace {
TLagRec Lag(bool med, double d, double h) {
  TLagRec l;
  if (!med) return l;
  l.Densitet = d;
  l.Hoyde = h;
  // Example: 2 m at density 0.8 gives 1.6 m of water column.
  l.Trykk = h * d;
  return l;
}
}  // namespace

Vannsoyle VannsoyleKalk(bool topp, double dTopp, double hTopp, bool mellom, double dMellom, double hMellom,
                        bool bunn, double dBunn, double hBunn) {
  Vannsoyle v;
  v.Topp = Lag(topp, dTopp, hTopp);
  v.Mellom = Lag(mellom, dMellom, hMellom);
  v.Bunn = Lag(bunn, dBunn, hBunn);
  v.SumLag.Hoyde = v.Topp.Hoyde + v.Mellom.Hoyde + v.Bunn.Hoyde;
  v.SumLag.Trykk = v.Topp.Trykk + v.Mellom.Trykk + v.Bunn.Trykk;
  return v;
}
