#pragma once
// Texts and keys that name the current object ValgtObjekt for the editor,
// the reports and the drawing: kind, dimension text, one-line description,
// picture file, reference numbers, and the largest collar of its flange.
#include <string>

// Name of the component kind ("Glatte rør", "Bend", "Sentrisk kort
// Reduksjon", ...); empty when the type or subtype is outside its table.
std::string ObjektStr();
// Dimension text: "110mm SDR11", "110x45º SDR11", "110x63x60º PN10", "DN100".
std::string DiameterStr();
// One-line description (material, dimension and kind).
std::string FullObjektStr();
// Picture file for type T and subtype U: "pipe" + TT + UU + ".bmp".
std::string ObjektBildeNavn(int T, int U);
// "80-" type "-" subtype "-" detailed type.
std::string ReferanseNummer1();
// Material number "-" SDR "-" dimension index.
std::string ReferanseNummer2();
// Largest collar outer diameter inside the bolt circle, mm; 0 when
// DiameterValg is outside the dimension tables.
int MaxKrageDiameter();
