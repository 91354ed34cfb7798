#pragma once
// How capable the device is, rated once per boot by the launcher.
#include "engine/core/FieldVisitor.h"

#include <string>

namespace QXGame::Config {

enum class DeviceLevel { Low = 0, Medium = 1, High = 2 };

// "Low", "Medium" or "High".
std::string DeviceLevelName(DeviceLevel level);

}  // namespace QXGame::Config

QX_ENUM_NAME(QXGame::Config::DeviceLevel, "DeviceLevel")
