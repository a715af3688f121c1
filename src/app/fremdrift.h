#pragma once
// Progress of a long piece of work on the one thread: the work counts its
// steps, the window (when there is one) shows how far it has come and lets
// the user stop it. Pieces nest: a report that recalculates the run first is
// one piece to the user, so only the outermost shows and the inner ones add
// their steps to it. Without a window nothing is shown and nothing stops.
#include <cstdint>
#include <string>

class FremdriftVisning {
 public:
  virtual ~FremdriftVisning() = default;
  // Work of about `total` steps starts (0 when unknown; called again with
  // the size when an inner piece learns it).
  virtual void Start(const std::string& tekst, int64_t total) = 0;
  // `gjort` steps are done. False when the user asked to stop.
  virtual bool Vis(int64_t gjort) = 0;
  virtual void Slutt() = 0;
};

// Installs the window's display (not owned); nullptr removes it.
void SetFremdriftVisning(FremdriftVisning* v);

// One piece of work for the lifetime of the object.
class Fremdrift {
 public:
  Fremdrift(const std::string& tekst, int64_t total);
  ~Fremdrift();
  Fremdrift(const Fremdrift&) = delete;
  Fremdrift& operator=(const Fremdrift&) = delete;

  // One more step done; false once the user has asked to stop.
  static bool Steg();
  // The user asked to stop the current (or the last) piece of work.
  static bool Stoppet();
};
