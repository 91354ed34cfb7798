/*
 * Builds web requests with the configured transfer limits and offers small readers for fetched
 * text: the joined text of an XML node, and tests for integers and dotted versions.
 */
#include "framework/patch/RemoteDocument.h"

#include "framework/common/FrameworkUtils.h"
#include "framework/config/PatchSetting.h"

namespace QXGame::Patch {

std::shared_ptr<Engine::WebRequest> RemoteDocument::Request(const std::string& url, uint64_t maxBytes) {
    auto request = Engine::WebRequest::Get(url);
    request->SetTransferLimits(Config::PatchSetting::Instance().DownloadLimits());
    // Zero means the caller sets no body limit of its own.
    if (maxBytes) request->SetMaxBodySize(maxBytes);
    return request;
}

// Walks the subtree depth first without recursion, so text comes out in document order. The climb
// back up stops at `node`, which keeps its siblings out.
std::string RemoteDocument::InnerText(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node n = node.first_child(); n;) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling() && n != node) n = n.parent();
        if (!n || n == node) break;
        n = n.next_sibling();
    }
    return text;
}

bool RemoteDocument::IsInt32(std::string_view text) {
    try {
        Common::FrameworkUtils::ParseInt32(text);
        return true;
    } catch (...) {
        return false;
    }
}

// "1.20.3" is tested as "1", "20" and "3"; the number of parts is free, so "7" passes too.
bool RemoteDocument::IsDottedVersion(std::string_view text) {
    size_t start = 0;
    for (;;) {
        size_t dot = text.find('.', start);
        if (!IsInt32(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start))) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

}  // namespace QXGame::Patch
