#pragma once
// The main window's "Verktøy" menu: the calculators that do not belong to
// one box of the panel.
class QMenuBar;
class QWidget;

void LagVerktoyMeny(QMenuBar* meny, QWidget* eier);
