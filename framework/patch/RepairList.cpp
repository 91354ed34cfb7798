#include "framework/patch/RepairList.h"

#include "engine/core/Debug.h"
#include "engine/core/JsonLimits.h"
#include "engine/net/WebRequest.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/common/Utils.h"
#include "framework/config/PatchSetting.h"
#include "framework/patch/RemoteDocument.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace QXGame::Patch {

using Engine::Debug;

Engine::Routine SpecialRepair::Download() {
    std::string url = Config::PatchSetting::Instance().SpecialRepairURL();
    Debug::Log("下载SpecialRepair文件，URL：" + url);
    auto request = RemoteDocument::Request(Utils::GetRandomURL(url), RemoteDocument::MaxListBytes);
    Engine::AbortOnExit abortOnExit(request);
    request->SetTimeout(600);
    co_yield request->SendWebRequest();
    if (!request->GetError().empty()) {
        Debug::LogError("SpecialRepair文件下载失败，" + request->GetError() + "  URL:" + url);
        co_return;
    }
    ParseJsonData(request->GetData());
}

namespace {
std::vector<SingleRepairInfo> ReadRepairList(const std::string& content) {
    nlohmann::json doc;
    std::string error;
    if (!Engine::ParseJsonLimited(content, doc, &error, RemoteDocument::MaxJsonDepth, RemoteDocument::MaxListBytes))
        throw std::runtime_error(error);
    std::vector<SingleRepairInfo> list;
    if (doc.is_null()) return list;
    if (!doc.is_array()) throw std::runtime_error("the list is not an array");
    for (auto& entry : doc) {
        if (!entry.is_object()) throw std::runtime_error("an entry is not an object");
        SingleRepairInfo info;
        auto v = entry.find("version");
        if (v != entry.end() && !v->is_null()) {
            if (!v->is_number_integer() || v->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                v->get<int64_t>() > std::numeric_limits<int32_t>::max())
                throw std::runtime_error("version is not a 32-bit integer");
            info.version = static_cast<int32_t>(v->get<int64_t>());
        }
        auto r = entry.find("resList");
        if (r != entry.end() && !r->is_null()) {
            if (!r->is_array()) throw std::runtime_error("resList is not an array");
            for (auto& name : *r) {
                if (!name.is_string()) throw std::runtime_error("a resList entry is not a string");
                info.resList.push_back(name.get<std::string>());
            }
        }
        list.push_back(std::move(info));
    }
    return list;
}
}  // namespace

void SpecialRepair::ParseJsonData(const std::string& content) {
    try {
        cfgList = ReadRepairList(content);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("SpecialRepair文件解析失败，") + e.what());
    }
    if (!cfgList || cfgList->empty()) return;
    std::stable_sort(cfgList->begin(), cfgList->end(), [](const SingleRepairInfo& a, const SingleRepairInfo& b) { return a.version < b.version; });
    repairDic.clear();
    int stored = Common::FrameworkUtils::GetInt(localVersionKey, 0);
    for (auto& entry : *cfgList) {
        if (entry.version <= stored || entry.resList.empty()) continue;
        for (auto& name : entry.resList) repairDic[name] = true;
    }
}

void SpecialRepair::RepairFinish() {
    if (!cfgList || cfgList->empty()) return;
    Common::FrameworkUtils::SetInt(localVersionKey, cfgList->back().version);
}

}  // namespace QXGame::Patch
