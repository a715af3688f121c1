#include "app/fremdrift.h"

namespace {
FremdriftVisning* gVisning = nullptr;
FremdriftVisning* gAktiv = nullptr;  // the display the outermost piece started
int gDybde = 0;
int64_t gGjort = 0;
int64_t gTotal = 0;
bool gStopp = false;
}  // namespace

void SetFremdriftVisning(FremdriftVisning* v) { gVisning = v; }

Fremdrift::Fremdrift(const std::string& tekst, int64_t total) {
  if (gDybde++ > 0) {
    // The outer piece did not know its size; this one does.
    if (gTotal == 0 && total > 0 && gAktiv) {
      gTotal = total;
      gAktiv->Start(tekst, total);
    }
    return;
  }
  gGjort = 0;
  gTotal = total;
  gStopp = false;
  gAktiv = gVisning;
  if (gAktiv) gAktiv->Start(tekst, total);
}

Fremdrift::~Fremdrift() {
  if (--gDybde > 0) return;
  if (gAktiv) gAktiv->Slutt();
  gAktiv = nullptr;
}

bool Fremdrift::Steg() {
  // Outside any piece of work there is nothing to stop.
  if (gDybde == 0) return true;
  ++gGjort;
  if (gStopp) return false;
  if (gAktiv && !gAktiv->Vis(gGjort)) gStopp = true;
  return !gStopp;
}

bool Fremdrift::Stoppet() { return gStopp; }
