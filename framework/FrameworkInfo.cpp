/*
 * Returns a string literal, so callers must not free it.
 */
#include "framework/FrameworkInfo.h"

namespace QXGame {

const char* FrameworkInfo::Version() { return "1.0.0"; }

}  // namespace QXGame
