#pragma once
// The TapTap moment module stand-in: the community page.
namespace Engine {

class TapTapMoment {
public:
    static void Open();
    static int OpenCount();
    static void InternalReset();
};

}  // namespace Engine
