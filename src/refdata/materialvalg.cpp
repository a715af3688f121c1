/*
 * Turns a choice in the material list into writes on the current record ValgtObjekt and into the
 * texts and lists the window shows. MaterialVelg checks the position against the loaded materials
 * and writes Material and MaterialNr. MaterialComboChange calls it first, then reads the same
 * Materiale row for the texts and check boxes and fills the diameter list from DiameterSerie.
 * RorDimensjonListe maps a series kind to one of three value tables.
 */
#include "refdata/materialvalg.h"

#include "app/Felles.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "refdata/refdata.h"
#include "refdata/tabeller.h"

bool MaterialVelg(int pos) {
  // The position must lie below both the count of loaded materials and the table's size.
  if (pos < 0 || pos >= MaxMaterial || pos >= MaterialTabellStr) return false;
  const MaterialRec& m = Materiale[pos];
  // The list's text is preferred; when MaterialListe is shorter than the position, the record's
  // own name stands in.
  std::string listeTekst = pos < static_cast<int>(MaterialListe.size()) ? MaterialListe[pos] : m.MaterialNavn.str();
  ValgtObjekt.Material.set(listeTekst);
  ValgtObjekt.MaterialNr = m.MaterialTypeNr;
  return true;
}

MaterialValg MaterialComboChange(int pos) {
  MaterialValg v;
  // Copied before the check, so even an invalid result tells the window which diameter to select
  // again.
  v.diameterValg = ValgtObjekt.DiameterValg;
  if (!MaterialVelg(pos)) return v;
  const MaterialRec& m = Materiale[pos];
  v.gyldig = true;

  v.navnTekst = m.MaterialNavn.str() + " " + m.MaterialLangtNavn.str();
  // A zero field is left out of the data text.
  if (m.Sigma != 0) v.dataTekst += "Dimensjonerende spenning: " + DoubleToStr(0, 0, m.Sigma) + " MPa    ";
  if (m.MRS != 0) v.dataTekst += "Bruddspenning: " + DoubleToStr(0, 0, m.MRS) + " MPa    ";
  if (m.Densitet != 0) v.dataTekst += "Densitet: " + DoubleToStr(0, 0, m.Densitet);
  v.typeTekst = MaterialTypeNavn(m.MaterialType);
  // Bit i ticks box i; Sveisbarhet 5, for example, ticks boxes 0 and 2.
  for (int i = 0; i < 6; ++i) v.sveisbarhet[i] = (m.Sveisbarhet >> i) & 1;
  for (int i = 0; i < 2; ++i) v.limes[i] = (m.Limes >> i) & 1;

  for (double d : DiameterSerie(m.MaterialType)) {
    // Type 20 keeps a decimal through DoubleToStr; other types are truncated to whole millimetres,
    // and only type 5 drops its zero rows, so other types list them as "0".
    if (m.MaterialType == 20)
      v.diameterListe.push_back(DoubleToStr(6, 1, d));
    else if (d != 0 || m.MaterialType != 5)  // ductile iron is not made in every row
      v.diameterListe.push_back(std::to_string(static_cast<int>(d)));
  }
  v.grenVeggListerAv = m.MaterialType <= 3;
  return v;
}

std::vector<double> DiameterSerie(int materialType) {
  std::vector<double> serie;
  // The bound is inclusive, so a listed type yields MaxDimensjoner + 1 values.
  for (int i = 0; i <= MaxDimensjoner; ++i) {
    if (materialType >= 0 && materialType <= 3) serie.push_back(PlastDim[i]);
    else if (materialType == 5) serie.push_back(DuktilDim[i]);
    else if (materialType == 20) serie.push_back(StaalDim[i]);
  }
  return serie;
}

std::vector<std::string> RorDimensjonListe(int brukPN) {
  std::vector<std::string> liste;
  const double* verdier = nullptr;
  int maks = -1;
  switch (brukPN) {
    case 0: verdier = StaalS; maks = MaxStaalS; break;
    case 1: verdier = PlastPN; maks = MaxPlastPN; break;
    case 2: verdier = SDRListe; maks = MaxSDRListe; break;
    default: break;
  }
  // For an unknown kind maks stays -1, so the loop never runs and the null verdier is never read.
  for (int i = 0; i <= maks; ++i) liste.push_back(DoubleToStr(0, 0, verdier[i]));
  return liste;
}

std::vector<std::string> HentRorDimensjon() { return RorDimensjonListe(ValgtObjekt.BrukPN); }
