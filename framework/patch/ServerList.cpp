#include "framework/patch/ServerList.h"

#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"
#include "framework/common/Utils.h"
#include "framework/patch/RemoteDocument.h"

namespace QXGame::Patch {

using Engine::Debug;

ServerList::ServerList(std::string url) : serverListUrl(std::move(url)) {}

Engine::Routine ServerList::Download(std::function<void(bool)> callback) {
    auto request = RemoteDocument::Request(Utils::GetRandomURL(serverListUrl), RemoteDocument::MaxListBytes);
    Engine::AbortOnExit abortOnExit(request);
    request->SetTimeout(600);
    co_yield request->SendWebRequest();
    if (!request->GetError().empty()) {
        if (callback) callback(false);
        co_return;
    }
    bool ok = ParseServerList(request->GetData());
    if (callback) callback(ok);
}

bool ServerList::ParseServerList(const std::string& data) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data.data(), data.size())) return false;
    pugi::xml_node maintain = doc.child("data").child("maintain");
    if (!maintain.child("flag") || !maintain.child("msg")) {
        Debug::LogError("服务器列表解析失败，缺少维护信息");
        return false;
    }
    std::map<std::string, ServerInfo> servers;
    for (pugi::xml_node server : doc.child("data").child("server_list").children("server")) {
        for (const char* child : {"host", "port", "status", "notice_url"}) {
            if (!server.child(child)) {
                Debug::LogError(std::string("服务器列表解析失败，服务器缺少元素：") + child);
                return false;
            }
        }
        ServerInfo info = ParseServerInfo(server);
        std::string name = info.name;
        if (!server.attribute("name") || !servers.emplace(name, std::move(info)).second) {
            Debug::LogError("服务器列表解析失败，服务器名称缺失或重复：" + name);
            return false;
        }
    }
    m_Flag = RemoteDocument::InnerText(maintain.child("flag")) == "true";
    m_Msg = RemoteDocument::InnerText(maintain.child("msg"));
    m_ServerInfos = std::move(servers);
    return true;
}

ServerList::ServerInfo ServerList::ParseServerInfo(const pugi::xml_node& server) const {
    ServerInfo info;
    info.host = RemoteDocument::InnerText(server.child("host"));
    info.port = RemoteDocument::InnerText(server.child("port"));
    info.status = RemoteDocument::InnerText(server.child("status"));
    info.noticeUrl = RemoteDocument::InnerText(server.child("notice_url"));
    info.name = server.attribute("name").value();
    return info;
}

const ServerList::ServerInfo* ServerList::GetServerInfo(const std::string& name) const {
    auto it = m_ServerInfos.find(name);
    return it == m_ServerInfos.end() ? nullptr : &it->second;
}

}  // namespace QXGame::Patch
