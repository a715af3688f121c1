#pragma once
// The current page procedure (PrintPreView) drawn as A4 pages into a
// vector PDF file or an image, portrait or landscape as RotatedView says,
// within the margins of the settings. Works without a window: when the
// program has no Qt application yet (command-line tools), one is made for
// off-screen drawing.
#include <string>

class QImage;

// Makes a Qt application for off-screen drawing when the program has none.
void SikreQtProgram();

// Writes the page to `path`, every page of a page procedure that has
// several (SideAntall). The file appears whole or not at all; on
// failure `feil` holds a Norwegian message for the user.
bool SkrivPDF(const std::string& path, std::string& feil);

// The page as an image of `dpi` dots per inch (white paper).
QImage TegnBilde(double dpi);

// The user's folder for PDF files (export/pdf), with trailing '/'.
std::string StandardPDFMappe();

// A file name for the page from its title: letters, digits, blanks and a few
// marks kept, the rest as '_'; "utskrift" when nothing is left.
std::string PDFFilnavn(const std::string& tittel);
