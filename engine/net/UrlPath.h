#pragma once
// Percent-encoding of the path part of an address (RFC 3986): every byte but the
// unreserved letters, digits and "-._~" becomes %XX, so a file name with a space, "#",
// "?" or "%" reaches the server as that name; "/" stays a separator, and UTF-8 text
// goes as its encoded bytes.
#include <string>
#include <string_view>

namespace Engine {

class UrlPath {
public:
    UrlPath() = delete;

    // Encodes each "/"-separated segment of `path`.
    static std::string Encode(std::string_view path);
};

}  // namespace Engine
