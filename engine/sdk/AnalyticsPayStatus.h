#pragma once
// Payment status of the analytics SDK's purchase record.
namespace Engine {

enum class AnalyticsPayStatus { success = 1, fail = 2, restored = 3 };

}  // namespace Engine
