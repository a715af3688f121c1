#pragma once
// The main window's commands for e-mail, downloads and updates, postal
// codes, backup, shortcuts and system information.
class QWidget;

// The mail and download windows, owned by the main window `vindu`.
void InstallNettVinduer(QWidget* vindu);
// One function per command of the main window's command table.
void Sendfil1Click();
void Sendobjektpepost1Click();
void Hentoppdateringerfrainternett1Click(QWidget* vindu);
void Oppdaterbildefiler1Click(QWidget* vindu);
void Oppdaterdirektefrainternett1Click(QWidget* vindu);
void Lastnedfilerpinternett1Click();
void Oppdateringerpinternett1Click();
