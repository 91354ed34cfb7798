#pragma once
// A problem with the content or the command: the build stops and writes nothing.
#include <stdexcept>

namespace QXTools {

class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace QXTools
