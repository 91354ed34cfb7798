#pragma once
// An operation that cannot be done on this input or in this state.
#include <stdexcept>

namespace QXGame::Common {

class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace QXGame::Common
