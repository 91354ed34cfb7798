#pragma once
// An argument that must be given was null or empty; names the parameter.
#include <stdexcept>
#include <string>

namespace QXGame::Common {

class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(std::string paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"), m_ParamName(std::move(paramName)) {}
    const std::string& ParamName() const { return m_ParamName; }

private:
    std::string m_ParamName;
};

}  // namespace QXGame::Common
