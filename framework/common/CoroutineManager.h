#pragma once
// An empty singleton component: game code starts its routines on it.
#include "framework/common/MonoSingleton.h"

namespace QXGame {

class CoroutineManager : public Common::MonoSingleton<CoroutineManager> {
    QX_OBJECT("CoroutineManager")
};

}  // namespace QXGame
