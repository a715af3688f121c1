#pragma once
// The main window's commands for e-mail, downloads and updates, postal
// codes, backup, shortcuts and system information.
class QMenuBar;
class QWidget;

// Installs the mail and download windows (owned by `vindu`) and adds the
// commands to the menus of `mb`: Fil (Send > Til epostmottager,
// Sikkerhetskopiering), Vis (Snarveier), XML-datafiler (XML-arkiv på
// internett, Hent XML-oppdateringer), Verktøy (Fargekode medier offshore,
// Postnummer) and Hjelp (Om programmet, Oppdater fra internett).
void LagNettMenyer(QMenuBar* mb, QWidget* vindu);

// One function per command, for whoever builds the menus.
void InstallNettVinduer(QWidget* vindu);
void Sendfil1Click();
void Sendobjektpepost1Click();
void Hentoppdateringerfrainternett1Click(QWidget* vindu);
void Oppdaterbildefiler1Click(QWidget* vindu);
void Oppdaterdirektefrainternett1Click(QWidget* vindu);
void Lastnedfilerpinternett1Click();
void Oppdateringerpinternett1Click();
