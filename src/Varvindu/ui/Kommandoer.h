#pragma once
// The main window's command table: every item of the menu bar with the menu
// it sits in, its caption, its key and its handler, in the order the menus
// show them. A command whose window is not part of the program yet has no
// handler: its menu item is shown disabled with the tooltip IkkeTilgjengelig,
// and the tool buttons and keys that run it say the same. Plugging such a
// window in is one line: the handler in its row of Kommandoer.cpp.
#include <vector>

class TObjektForm;

inline constexpr const char* IkkeTilgjengelig = "Ikke tilgjengelig ennå i denne versjonen";

using Kommandohandling = void (*)(TObjektForm&);

struct Kommando {
  enum Slag {
    Handling,  // a menu item
    Meny,      // a menu (in the menu bar when `meny` is empty) or submenu
    Skille,    // a separator line
    Skjult,    // a command with no menu bar item (tool buttons, other menus)
  };
  Slag slag;
  const char* meny;  // object name of the menu it sits in
  const char* navn;  // object name of the action or menu
  const char* tekst;
  const char* tast;  // shortcut, "" for none
  Kommandohandling handling;
};

const std::vector<Kommando>& Kommandoer();
// The row of `navn`; nullptr when there is none.
const Kommando* FinnKommando(const char* navn);
