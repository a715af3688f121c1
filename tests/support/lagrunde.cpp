/*
 * Writes a test run straight into a new database. Type picks each main-line component's type from
 * its index, Del fills a record with values that vary with the index, and Legg appends it in a
 * given direction from the current data pointer. ByggRunde writes the first component at the start
 * position, then the main line downwards, stepping out for each tee or cross branch and back to
 * the tee before going on.
 */
#include "support/lagrunde.h"

#include <cstdio>

#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"

namespace {

RorRecord Del(int16_t type, int i) {
  RorRecord r{};
  SettVersjon(r);
  SettStandardVerdier(r);
  r.RorDelType = type;
  r.UnderType = 0;
  r.TrykkTilNaa = 0;
  r.VannMengd[1] = 0;
  // Sizes switch every fifty components: i 0 to 49 are 110 mm, 50 to 99 are 63 mm, and so on.
  const bool liten = (i / 50) % 2 == 1;
  r.Diameter = liten ? 63 : 110;
  r.NominellDia = liten ? 50 : 100;
  // Pipes get a length of 6 to 12 and no build length; other parts get a build length of 100 to
  // 140.
  r.RorLengde = type == c_Ror ? 6 + i % 7 : 0;
  r.ByggeLengde = type == c_Ror ? 0 : 100 + i % 5 * 10;
  r.LofteHoyde = (i % 11) - 5;
  r.Vare.Pris = 10 + i % 13;
  r.Tid = 0.25;
  r.Vekt = 1 + i % 3;
  switch (type) {
    case c_Tror:
    case c_Kryss:
      r.RedDim = 63;
      r.RedNominell = 50;
      r.KryssDim = 63;
      r.KryssNominell = 50;
      r.VannMengd[2] = 1;
      r.VannMengd[3] = 0.5;
      break;
    case c_Reduksjon:
      // A reducer goes to the size the line is not at: from 110 to 63, or from 63 to 110.
      r.RedDim = liten ? 110 : 63;
      r.RedNominell = liten ? 100 : 50;
      break;
    case c_Pumpe: r.TrykkOkning = 30; break;
    default: break;
  }
  return r;
}

// The type of the i-th component of the main line.
int16_t Type(int i, bool grener) {
  // The order of the tests settles overlaps: i 150 matches both the pump and the reducer rule and
  // becomes a pump, while i 200 becomes a reducer.
  if (i == 0) return c_Ror;
  if (grener && i % 40 == 20) return c_Tror;
  if (grener && i % 40 == 35) return c_Kryss;
  if (i % 200 == 150) return c_Pumpe;
  if (i % 50 == 0) return c_Reduksjon;
  if (i % 9 == 4) return c_Bend;
  if (i % 23 == 7) return c_Ventil;
  if (i % 31 == 13) return c_Flens;
  return c_Ror;
}

// The direction is set before NewDataPointer so the new record is placed that way from the current
// one; zero means it was written.
bool Legg(tDirection retning, const RorRecord& r) {
  DataArk.DataPointer.Direction = retning;
  return DataArk.NewDataPointer(static_cast<int32_t>(sizeof r), &r) == 0;
}

}  // namespace

int32_t ByggRunde(const std::string& fil, int antall, bool grener) {
  std::remove(fil.c_str());
  ValgtObjekt = Del(c_Ror, 0);
  ValgtObjekt.TrykkTilNaa = 200;
  ValgtObjekt.VannMengd[1] = 20;
  if (!opendatabase(fil)) return 0;
  tDataPointer& dp = DataArk.DataPointer;
  const int32_t forste = dp.Pos;
  // The first component is written at the database's start position rather than appended.
  if (DataArk.WriteData(&ValgtObjekt, static_cast<int32_t>(sizeof ValgtObjekt)) != 0) return 0;
  int laget = 1;
  // `laget` counts branch components too, so the run can end partway through a branch.
  for (int i = 1; laget < antall; ++i) {
    const int16_t type = Type(i, grener);
    if (!Legg(DirDown, Del(type, i))) return 0;
    ++laget;
    if (type != c_Tror && type != c_Kryss) continue;
    // The branches: three components to the right of a tee, two on each
    // side of a cross.
    const int32_t her = dp.Pos;
    const int lengde = type == c_Tror ? 3 : 2;
    for (tDirection side : {DirRight, DirLeft}) {
      // A tee has only the right branch.
      if (side == DirLeft && type == c_Tror) break;
      for (int k = 0; k < lengde && laget < antall; ++k, ++laget)
        if (!Legg(k == 0 ? side : DirDown, Del(k == 1 ? c_Bend : c_Ror, i + k))) return 0;
      // Going back to the tee or cross lets the left branch or the next main-line component
      // continue from it.
      if (dp.Read(her) != 0) return 0;
    }
  }
  DataArk.Done();
  return forste;
}
