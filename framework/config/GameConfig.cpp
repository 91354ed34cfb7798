#include "framework/config/GameConfig.h"

#include "engine/platform/SettingsStore.h"

namespace QXGame::Config {

bool GameConfig::NeedRepairResource() {
    if (!Engine::SettingsStore::HasKey(repairResource)) Engine::SettingsStore::SetInt(repairResource, 0);
    return Engine::SettingsStore::GetInt(repairResource) > 0;
}

void GameConfig::SetNeedRepairResource(bool value) { Engine::SettingsStore::SetInt(repairResource, value ? 1 : 0); }

}  // namespace QXGame::Config
