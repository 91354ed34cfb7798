/*
 * Counts page openings in an atomic integer, so calls from several threads need no lock.
 */
#include "engine/sdk/TapTapMoment.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<int> g_Opened{0};
}

void TapTapMoment::Open() { ++g_Opened; }
int TapTapMoment::OpenCount() { return g_Opened.load(); }
void TapTapMoment::InternalReset() { g_Opened = 0; }

}  // namespace Engine
