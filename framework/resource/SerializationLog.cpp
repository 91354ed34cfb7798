/*
 * Logs one error of two lines; message must end with its own separator, since none is added.
 */
#include "framework/resource/SerializationLog.h"

#include "engine/core/Debug.h"

namespace QXGame::Resource {

void LogSerializationFailure(const char* message, const std::exception& failure, const std::string& where) {
    Engine::Debug::LogError(std::string(message) + failure.what() + "\n  at " + where);
}

}  // namespace QXGame::Resource
