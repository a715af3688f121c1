/*
 * Registers the built-in ikon resource, then returns the program icon with its 32- and 64-pixel
 * images.
 */
#include "app/ui/ProgramIkon.h"

static void LastIkon() { Q_INIT_RESOURCE(ikon); }

QIcon ProgramIkon() {
  LastIkon();
  QIcon ikon;
  ikon.addFile(":/ikon/varnholt-32.png", QSize(32, 32));
  ikon.addFile(":/ikon/varnholt-64.png", QSize(64, 64));
  return ikon;
}
