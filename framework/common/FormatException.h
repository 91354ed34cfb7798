#pragma once
// A text that is not in the form a parser expects.
#include <stdexcept>

namespace QXGame::Common {

class FormatException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace QXGame::Common
