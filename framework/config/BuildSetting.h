#pragma once
// Names the bundle build chose: the bundle file extension and the Lua and shader
// bundles. The scan folders serve the build only.
#include "engine/resources/ScriptableObject.h"

#include <string>
#include <vector>

namespace QXGame::Config {

class BuildSetting : public Engine::ScriptableObject {
    QX_OBJECT("BuildSetting")
public:
    static constexpr const char* ResourceName = "BinaryDatas/Setting/BuildSetting";
    static BuildSetting& Instance();

    void Fields(Engine::FieldVisitor& v) override;

    std::vector<std::string> ScanFolders{"Assets/LocalResources"};
    std::string abExtName = ".bundle";
    // The Lua bundle's file name is LuaBundleName + abExtName.
    std::string LuaBundleName = "script_lua";
    std::string ShaderBundleName = "shaders";

private:
    static inline Engine::Ref<BuildSetting> instance;
};

}  // namespace QXGame::Config
