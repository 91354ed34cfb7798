#pragma once
// The hot-update code assemblies, in load-request order, and the asset folder of
// their bytes.
#include "engine/resources/ScriptableObject.h"

#include <string>
#include <vector>

namespace QXGame {

class HotfixDllConfig : public Engine::ScriptableObject {
    QX_OBJECT("HotfixDllConfig")
public:
    static constexpr const char* ResourceName = "HotfixDllConfig";
    static HotfixDllConfig& Instance();

    // The text asset path of the assembly named `dllName`.
    std::string DllAssetPath(const std::string& dllName) const { return hotfixDllDirPath + "/" + dllName + ".bytes"; }

    void Fields(Engine::FieldVisitor& v) override;

    std::vector<std::string> hotfixDllList;
    std::string hotfixDllDirPath = "Assets/GameResources/HotfixDll";

private:
    static inline Engine::Ref<HotfixDllConfig> instance;
};

}  // namespace QXGame
