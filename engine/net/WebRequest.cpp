#include "engine/net/WebRequest.h"

#include "engine/runtime/MainThread.h"

#include <algorithm>
#include <cctype>

namespace Engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return std::make_shared<WebRequest>(std::move(url)); }

namespace {
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
    auto self = std::static_pointer_cast<WebRequest>(shared_from_this());
    if (m_Sent) return self;
    m_Sent = true;
    if (StartsWithNoCase(m_Url, "http://") || StartsWithNoCase(m_Url, "https://")) {
        HttpTransport().Start(self);
    } else if (m_Url.find("://") != std::string::npos && !StartsWithNoCase(m_Url, "file://")) {
        Result r;
        r.error = "Unsupported protocol";
        InternalFinish(std::move(r));
    } else {
        FileTransport().Start(self);
    }
    return self;
}

void WebRequest::Abort() {
    if (IsDone()) return;
    {
        std::lock_guard gate(m_WriteGate);
        if (m_Aborted.exchange(true)) return;
    }
    auto self = std::static_pointer_cast<WebRequest>(shared_from_this());
    if (StartsWithNoCase(m_Url, "http://") || StartsWithNoCase(m_Url, "https://")) HttpTransport().Abort(self);
    else FileTransport().Abort(self);
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto it = m_Headers.find(key);
    return it == m_Headers.end() ? std::string() : it->second;
}

float WebRequest::Progress() const {
    if (IsDone()) return 1.0f;
    uint64_t expected = m_Expected.load();
    if (!expected) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(m_DownloadedBytes.load()) / static_cast<double>(expected)));
}

bool WebRequest::InternalAcceptBody(uint64_t bytes, const std::string& md5, Result& result) const {
    if (!m_Verified || (bytes == m_VerifiedSize && md5 == m_VerifiedMd5)) return true;
    result.error = "The body does not match its expected size and MD5";
    result.bodyRejected = true;
    result.bytes = bytes;
    result.md5 = md5;
    return false;
}

void WebRequest::InternalReportProgress(uint64_t received, uint64_t expected) {
    m_DownloadedBytes.store(received);
    if (expected) m_Expected.store(expected);
}

void WebRequest::InternalFinish(Result result) {
    auto self = std::static_pointer_cast<WebRequest>(shared_from_this());
    MainThread::Post([self, r = std::move(result)]() mutable {
        if (self->IsDone()) return;
        self->m_Error = self->m_Aborted.load() && r.error.empty() ? "Request aborted" : std::move(r.error);
        self->m_ResponseCode = r.responseCode;
        self->m_Body = std::move(r.body);
        self->m_Headers = std::move(r.headers);
        self->m_Md5 = std::move(r.md5);
        self->m_BodyRejected = r.bodyRejected;
        if (r.bytes) self->m_DownloadedBytes.store(r.bytes);
        self->MarkDone();
    });
}

}  // namespace Engine
