#pragma once
// Identity of the installed package: the patch version it was built with, its
// distribution channel and the content line it reads from.
#include "engine/resources/ScriptableObject.h"

#include <string>

namespace QXGame {

class ApplicationVersion : public Engine::ScriptableObject {
    QX_OBJECT("ApplicationVersion")
public:
    static constexpr const char* ResourceName = "ApplicationVersion";
    static ApplicationVersion& Instance();

    const std::string& PatchVersion() const { return m_PatchVersion; }
    const std::string& ChannelID() const { return m_ChannelID; }
    const std::string& ResourceDatabase() const { return m_resourceDatabase; }

    void Fields(Engine::FieldVisitor& v) override;

    std::string m_PatchVersion = "0";
    std::string m_ChannelID = "Official";
    std::string m_resourceDatabase = "debug";

private:
    static inline Engine::Ref<ApplicationVersion> instance;
};

}  // namespace QXGame
