#pragma once
// "Eksporter til EPANET (.inp) ..." of the file menu: asks for the file and
// writes the current run there (export/EpanetEksport.h).
class QWidget;

void EksporterTilEpanet(QWidget* eier);
