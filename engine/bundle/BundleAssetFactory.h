#pragma once
// Turns one decoded bundle entry into its engine object (scenes give none).
#include "engine/bundle/BundleEntryType.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace Engine {

class BundleAssetFactory {
public:
    using Resolver = std::function<Ref<Object>(const std::string& name, const std::string& type)>;
    // Null with `error` set when the payload does not hold an object of that type. The
    // payload is taken: text and audio objects keep it without a copy.
    static Ref<Object> Create(BundleEntryType type, const std::string& entryName, std::string payload, const Resolver& resolve,
                              std::string& error);
    // The object name of an asset: the file name without folder and extension.
    static std::string ObjectName(const std::string& entryName);
};

}  // namespace Engine
