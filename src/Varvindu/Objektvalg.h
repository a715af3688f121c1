#pragma once
// The object palette "Objektvalg" without its window: the buttons, in the
// order they stand on the strip, with the type and subtype each one
// creates, and what a click does. Also the few main-window settings that
// are written when the window closes.
#include <array>
#include <cstdint>
#include <string>

struct ObjektValgKnapp {
  int16_t type;       // RorDelType
  int16_t undertype;  // UnderType
  const char* hint;   // the button's tooltip
};

inline constexpr int AntallObjektValg = 59;
extern const std::array<ObjektValgKnapp, AntallObjektValg> ObjektValgKnapper;

// The file name of a button's picture: "valgTTUU.bmp" (type and subtype,
// two digits each).
std::string ObjektValgBilde(const ObjektValgKnapp& k);

// A click on a button: a new component of that type and subtype directly
// below the current one (as "Nytt objekt", with the type chosen).
void ObjektValgKlikk(int16_t type, int16_t undertype);

// "FluxentaShowObjects": whether the palette is shown at the first display.
bool ObjektValgVedStart();
// Closing the main window: the active calculation page ("FluxentaLastTab")
// and whether the palette is open ("FluxentaShowObjects").
void LagreLukkeTilstand(int aktivFane, bool paletteApen);

// "Oppsett" > "Avansert" > "Opprett programmapper": asks first (default
// Nei); true when the folders were made.
bool Opprettprogrammapper1Click();

// The start-up options window: each check box with the setting it shows.
struct OppstartValg {
  const char* navn;   // the check box's object name
  const char* tekst;  // its caption
  const char* noekkel;  // the setting
};
inline constexpr int AntallOppstartValg = 7;
extern const std::array<OppstartValg, AntallOppstartValg> OppstartValgene;
