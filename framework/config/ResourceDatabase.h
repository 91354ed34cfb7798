#pragma once
// The content lines a package may read from; the member names are the texts the
// content line takes (stored settings, the debug launch screen, resource addresses).
#include "engine/core/FieldVisitor.h"

#include <string>

namespace QXGame::Config {

enum class ResourceDatabase { debug = 0, test = 1, check = 2, release = 3, editor = 4 };

// "debug" ... "editor"; the decimal value for a number outside the members.
std::string ResourceDatabaseName(ResourceDatabase database);

}  // namespace QXGame::Config

QX_ENUM_NAME(QXGame::Config::ResourceDatabase, "ResourceDatabase")
