#pragma once
// A written HTML report rendered to a paged A4 PDF: the page engine draws
// its header (company and title) and the page numbers on every page, the
// report's own HTML with the style sheet fills the space between.
#include <string>

#include "rapport/rapport.h"

// Renders the report file `html` (as the report writers write it, in the
// temporary folder beside "xml" and "images") into `pdf` under `tittel`.
// The file appears whole or not at all; on failure `feil` says why.
bool SkrivRapportPDF(const std::string& html, const std::string& pdf, const std::string& tittel,
                     std::string& feil);

// Writes report `t` as the dialog does and renders it into `pdf`.
bool SkrivRapportSomPDF(RapportType t, const RapportValg& valg, const std::string& pdf, std::string& feil);

// The dialog's "Lagre som PDF": the report as a PDF in export/pdf, named
// after its title and run, opened with the desktop's program. Returns the
// file written, "" on failure (a "FEIL" box has said why).
std::string LagRapportPDF(RapportType t, const RapportValg& valg);
