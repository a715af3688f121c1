#pragma once
// A perforated pipe as the filter page shows it after a calculation: the
// record's hole inputs, the results the sheet prints, and a database name.
#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"

inline void LagFilterObjekt() {
  ValgtObjekt = RorRecord{};
  ValgtObjekt.HullDiameter = 5;
  ValgtObjekt.HullAvstand = 7;
  ValgtObjekt.HullVinkel = 60;
  ValgtObjekt.HullRadius = 1;
  HullLengde = 10;
  SilLengde = 6000;
  HullRekker = 600;
  HullPaRekke = 12;
  DataArk.PointerFileName = "/data/fluxa/brønn.fluxa";
}
