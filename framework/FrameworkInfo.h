#pragma once
namespace QXGame {
// The resident framework's own version, shown in logs; the framework ships inside the package.
struct FrameworkInfo {
    static const char* Version();
};
}  // namespace QXGame
