#pragma once
// The order of application versions as the update check needs it, for any text: the
// leading dot-separated numbers are compared part by part (a missing part is 0, no
// size limit), then whatever follows them ("-beta", "rc1") as plain text. Nothing
// throws; a version that is not plain numbers is logged once per text.
#include <string>
#include <string_view>

namespace QXGame::Patch {

class VersionOrder {
public:
    VersionOrder() = delete;

    // -1, 0 or 1.
    static int Compare(std::string_view a, std::string_view b);
};

}  // namespace QXGame::Patch
