#pragma once
// The server list: an XML document naming the game servers and carrying the
// maintenance switch with its notice. The downloaded code chooses its address.
#include "engine/runtime/Routine.h"

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace QXGame::Patch {

class ServerList {
public:
    struct ServerInfo {
        std::string host;
        std::string port;
        std::string name;
        std::string status;
        std::string noticeUrl;
    };

    explicit ServerList(std::string serverListUrl);

    // callback, when given, receives whether the list was read.
    Engine::Routine Download(std::function<void(bool)> callback = nullptr);
    // False when the document is not well-formed or incomplete; the properties then keep their values.
    bool ParseServerList(const std::string& data);
    ServerInfo ParseServerInfo(const pugi::xml_node& server) const;
    // Null when there is no server of that name.
    const ServerInfo* GetServerInfo(const std::string& name) const;

    bool Flag() const { return m_Flag; }
    const std::string& Msg() const { return m_Msg; }
    const std::map<std::string, ServerInfo>& ServerInfos() const { return m_ServerInfos; }

    std::string serverListUrl;

private:
    bool m_Flag = false;
    std::string m_Msg;
    std::map<std::string, ServerInfo> m_ServerInfos;
};

}  // namespace QXGame::Patch
