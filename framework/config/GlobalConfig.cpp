#include "framework/config/GlobalConfig.h"

#include "engine/core/FieldVisitor.h"
#include "framework/config/ApplicationVersion.h"

namespace QXGame::Config {

QX_REGISTER_TYPE(GlobalConfig, Engine::ScriptableObject)

const ADChannelConfig* GlobalConfig::GetADCfg() const {
    return SelectForChannel(ADConfigList, ApplicationVersion::Instance().ChannelID());
}

const PrivacyUrlConfig* GlobalConfig::GetPrivacyUrlCfg() const {
    return SelectForChannel(PrivacyUrlList, ApplicationVersion::Instance().ChannelID());
}

const ReYunChannelConfig* GlobalConfig::GetReYunCfg() const {
    return SelectForChannel(ReYunConfigList, ApplicationVersion::Instance().ChannelID());
}

void GlobalConfig::Fields(Engine::FieldVisitor& v) {
    ScriptableObject::Fields(v);
    v.Field("PrintFlag", PrintFlag);
    v.Field("DebugPackage", DebugPackage);
    v.Field("FPS", FPS);
    v.Field("StandboxPay", StandboxPay);
    v.Field("DebugAdaptaion", DebugAdaptaion);
    v.Field("AliLogProject", AliLogProject);
    v.Field("AliLogHost", AliLogHost);
    v.Field("AliLogstore", AliLogstore);
    v.Field("TapClientID", TapClientID);
    v.Field("TapClientToken", TapClientToken);
    v.Field("ADConfigList", ADConfigList);
    v.Field("PrivacyUrlList", PrivacyUrlList);
    v.Field("ReYunConfigList", ReYunConfigList);
}

}  // namespace QXGame::Config
