/*
 * Reads the pointer record at `pos`, then the component record 16 bytes past its data offset.
 */
#include "support/lagret.h"

#include "Varvindu/Varvindu.h"

RorRecord LagretRor(int32_t pos, bool* lest) {
  RorRecord r{};
  tDataPointerRec p{};
  const bool ok = DataArk.ReadAt(pos, &p, 256) && DataArk.ReadAt(static_cast<int64_t>(p.data) + 16, &r, sizeof r);
  if (!ok) r = RorRecord{};
  if (lest) *lest = ok;
  return r;
}
