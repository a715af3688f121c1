#pragma once
// Puts the helper buttons beside their boxes on a component panel and
// connects them (the rules are in Varvindu/Hjelpeknapper.h): standard
// values, the calculators, the welding machine list, the item lookup and
// the TFM code.
class TObjektPanel;

void LagHjelpeknapper(TObjektPanel* panel);
