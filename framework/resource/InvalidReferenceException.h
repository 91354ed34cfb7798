#pragma once
// Using a handle whose reference was released or recycled is misuse.
#include <stdexcept>

namespace QXGame::Resource {

class InvalidReferenceException : public std::logic_error {
public:
    InvalidReferenceException() : std::logic_error("Attempting to use an invalid reference") {}
};

}  // namespace QXGame::Resource
