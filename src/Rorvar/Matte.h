#pragma once
// Right-triangle and bend geometry for the calculations and the geometry
// calculators. Pure functions; angles in degrees, lengths in the caller's
// unit. Only Vinkel and Potens guard their arguments; the others give NaN or
// infinity for an invalid argument, which the caller's protected block
// reports as an arithmetic failure.

// Acceleration due to gravity, m/s2.
inline constexpr double G = 9.81;
// Specific heat capacity of water, kJ/(kg K).
inline constexpr double Cj = 4.18;

// Degrees in one radian (180/pi).
double Radian();
// The angle (degrees) whose sine is Z/Y (Y hypotenuse, Z opposite side);
// -1 when Y = 0 or |Z/Y| > 1.
double Vinkel(double Y, double Z);
// The side opposite angle V: Hypotenus * sin V.
double Katet(double Hypotenus, double V);
double Sinus(double Vinkel);
double Tangens(double Vinkel);
// sqrt(a^2 - b^2) with a the larger and b the smaller argument.
double KatetLengde(double Hypotenus, double Katet);
// sqrt(Hypotenus^2 - Katet^2), the other leg.
double DenAndreKateten(double Katet, double Hypotenus);
// sqrt(Katet1^2 + Katet2^2).
double Diagonal(double Katet1, double Katet2);
// X to the power Y as e^(Y ln X); 0 when X <= 0.
double Potens(double X, double Y);
// Base-10 logarithm, ln X / ln 10.
double Lg(double X);
// Building length of a bend from its end face to the intersection of the
// axes: Radius * tan(Vinkel/2).
double Byggelengde(double Radius, double Vinkel);
double SlagLengde(double Radius, double Vinkel);
double SlagHoyde(double Radius, double Vinkel);
double VriHoydeMedBend(double Radius, double Vinkel);
double VriLengdeMedBend(double Radius, double Vinkel);
double TotalVriLengdeMedBend(double Radius, double Vinkel);
