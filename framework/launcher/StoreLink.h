#pragma once
// The address where a new application package can be had comes from the downloaded
// patch list; only a web address is handed to the system's opener, never a file, an
// application scheme or a script.
#include <string>

namespace QXGame {

class StoreLink {
public:
    StoreLink() = delete;

    // An address with the scheme http or https (any letter case) and a host.
    static bool IsWebAddress(const std::string& url);
    // Opens the address when it is one; false, with the reason in the log, otherwise.
    static bool Open(const std::string& url);
};

}  // namespace QXGame
