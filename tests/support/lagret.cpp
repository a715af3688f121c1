#include "support/lagret.h"

#include "Varvindu/Varvindu.h"

RorRecord LagretRor(int32_t pos) {
  RorRecord r{};
  tDataPointerRec p{};
  if (DataArk.ReadAt(pos, &p, 256)) DataArk.ReadAt(static_cast<int64_t>(p.data) + 16, &r, sizeof r);
  return r;
}
