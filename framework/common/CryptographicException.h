#pragma once
// A failure of the cipher, such as invalid padding after a wrong key.
#include <stdexcept>

namespace QXGame::Common {

class CryptographicException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace QXGame::Common
