#pragma once
// The error line of a failed table or manifest read or write: the table's message,
// the failure's message, then where it happened (the stack-trace line).
#include <exception>
#include <string>

namespace QXGame::Resource {

void LogSerializationFailure(const char* message, const std::exception& failure, const std::string& where);

}  // namespace QXGame::Resource
