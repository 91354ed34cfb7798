#include "framework/patch/WhiteList.h"

#include "engine/core/Debug.h"
#include "engine/core/JsonLimits.h"
#include "engine/net/WebRequest.h"
#include "framework/config/PatchSetting.h"
#include "framework/patch/RemoteDocument.h"

#include <algorithm>

namespace QXGame::Patch {

using Engine::Debug;

Engine::Routine WhiteList::Download() {
    m_PlistLoaded = false;
    std::string url = Config::PatchSetting::Instance().WhiteListURL();
    auto request = RemoteDocument::Request(url, RemoteDocument::MaxListBytes);
    Engine::AbortOnExit abortOnExit(request);
    request->SetTimeout(600);
    request->SendWebRequest();
    Debug::Log("下载白名单列表，URL：" + url);
    co_yield request;
    if (!request->GetError().empty()) {
        Debug::LogError("资源下载失败，" + request->GetError() + "  URL:" + url);
        co_return;
    }
    // A body that is not a list of identifiers lists no device, like a failed download.
    m_PlistLoaded = Parse(request->GetData());
}

bool WhiteList::Parse(const std::string& body) {
    nlohmann::json doc;
    std::string error;
    if (!Engine::ParseJsonLimited(body, doc, &error, RemoteDocument::MaxJsonDepth, RemoteDocument::MaxListBytes)) {
        Debug::LogError("白名单列表解析失败，" + error);
        return false;
    }
    if (doc.is_null()) {
        whiteList.clear();
        return true;
    }
    std::vector<std::string> ids;
    bool ok = doc.is_array();
    if (ok) {
        for (auto& id : doc) {
            if (!id.is_string()) {
                ok = false;
                break;
            }
            ids.push_back(id.get<std::string>());
        }
    }
    if (!ok) {
        Debug::LogError("白名单列表解析失败，不是字符串数组");
        return false;
    }
    whiteList = std::move(ids);
    return true;
}

bool WhiteList::IsInWhiteList(const std::string& name) const {
    if (whiteList.empty()) return false;
    return std::find(whiteList.begin(), whiteList.end(), name) != whiteList.end();
}

}  // namespace QXGame::Patch
