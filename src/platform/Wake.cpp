#include "platform/Wake.h"

namespace host {
namespace {
bool g_any = false;
uint32_t g_earliest = 0;
}  // namespace

void WakeAt(uint32_t tick) {
  // Ticks wrap: compare by their signed distance.
  if (!g_any || static_cast<int32_t>(tick - g_earliest) < 0) g_earliest = tick;
  g_any = true;
}

uint32_t TakeRest(uint32_t now, uint32_t longest) {
  uint32_t rest = longest;
  if (g_any) {
    int32_t d = static_cast<int32_t>(g_earliest - now);
    rest = d <= 0 ? 0 : (static_cast<uint32_t>(d) < longest ? static_cast<uint32_t>(d) : longest);
  }
  g_any = false;
  return rest;
}

}  // namespace host
