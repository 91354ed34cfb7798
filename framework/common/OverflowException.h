#pragma once
// A number outside the range of its target type.
#include <stdexcept>

namespace QXGame::Common {

class OverflowException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

}  // namespace QXGame::Common
