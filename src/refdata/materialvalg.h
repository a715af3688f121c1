#pragma once
// The editor's reaction to a material choice and the wall-thickness series
// list, as core operations: they write into the current record ValgtObjekt
// and return the texts and lists the window shows. The window fills its
// controls from the result and then recalculates.
#include <string>
#include <vector>

struct MaterialValg {
  std::string navnTekst;     // MaterialNavn + " " + MaterialLangtNavn
  std::string dataTekst;     // "Dimensjonerende spenning: ... MPa    Bruddspenning: ... Densitet: ..."
  std::string typeTekst;     // the material type's name
  bool sveisbarhet[6] = {};  // the weldability check boxes, bit 1 to bit 32
  bool limes[2] = {};        // the gluability check boxes, bit 1 and bit 2
  // The diameter lists of the main panel, the reducer and the tee and cross
  // branches (all the same list).
  std::vector<std::string> diameterListe;
  // For plastics (types 0 to 3) the branch wall-thickness lists are off.
  bool grenVeggListerAv = false;
  int diameterValg = 0;      // the position to select again in the main diameter list
  bool gyldig = false;       // false when the list position names no loaded material
};

// The user picked position `pos` of the material list (MaterialListe).
// Writes Material and MaterialNr of ValgtObjekt; with a position outside the
// loaded materials nothing is written and `gyldig` is false.
MaterialValg MaterialComboChange(int pos);
// Only the record part of it: Material and MaterialNr; false (and nothing
// written) for a position outside the loaded materials.
bool MaterialVelg(int pos);

// The outer diameters (mm) a material type is listed in, one per row of the
// dimension table (0 where the row has no size): plastics (types 0 to 3),
// ductile iron (5) and black steel (20). Empty for every other type.
std::vector<double> DiameterSerie(int materialType);

// The wall-thickness list (sTypeList) for a series kind: 0 "S" (StaalS),
// 1 "PN" (PlastPN), 2 "SDR" (SDRListe); empty for any other value.
std::vector<std::string> RorDimensjonListe(int brukPN);
// The same for ValgtObjekt.BrukPN.
std::vector<std::string> HentRorDimensjon();
