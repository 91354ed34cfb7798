// file:// addresses and plain paths: read on a worker thread, completed in a later frame.
#include "engine/net/WebRequest.h"

#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Engine {

namespace {

std::string PathOf(const std::string& url) {
    if (url.rfind("file://", 0) == 0) return url.substr(7);
    if (url.rfind("FILE://", 0) == 0) return url.substr(7);
    return url;
}

std::string Hex(const unsigned char* d, unsigned n) {
    static const char* digits = "0123456789abcdef";
    std::string s(n * 2, '0');
    for (unsigned i = 0; i < n; ++i) {
        // High half first: the byte 0xAF becomes "af", so a 16-byte MD5 gives 32 characters.
        s[2 * i] = digits[d[i] >> 4];
        s[2 * i + 1] = digits[d[i] & 15];
    }
    return s;
}

// Body of the worker thread. Every way out calls InternalFinish once, with r.error saying whether
// it failed.
void Read(std::shared_ptr<WebRequest> request) {
    WebRequest::Result r;
    std::string path = PathOf(request->GetUrl());
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    // Opening a directory can succeed on some platforms, so it is ruled out separately.
    if (!in || std::filesystem::is_directory(path, ec)) {
        r.error = "Cannot connect to destination host";
        request->InternalFinish(std::move(r));
        return;
    }
    uint64_t size = std::filesystem::file_size(path, ec);
    // A limit of 0 means no limit. The check comes before the part file is opened, so a refused
    // file leaves an existing one untouched.
    if (request->GetMaxBodySize() && size > request->GetMaxBodySize()) {
        r.error = "Response body exceeds the size limit";
        request->InternalFinish(std::move(r));
        return;
    }
    const std::string& target = request->GetDownloadPath();
    std::ofstream out;
    std::string part = target + ".part";
    if (!target.empty()) {
        out.open(part, std::ios::binary | std::ios::trunc);
        if (!out) {
            r.error = "Cannot write the download file";
            request->InternalFinish(std::move(r));
            return;
        }
    }
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    EVP_DigestInit_ex(md, EVP_md5(), nullptr);
    std::string chunk(1 << 16, '\0');
    uint64_t total = 0;
    // The last, short read ends the stream but its bytes still count through gcount: 100,000 bytes
    // arrive as 65,536 and 34,464.
    while (in && !request->InternalAborted()) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        auto n = static_cast<size_t>(in.gcount());
        if (n == 0) break;
        EVP_DigestUpdate(md, chunk.data(), n);
        if (target.empty()) {
            r.body.append(chunk.data(), n);
        } else {
            std::lock_guard gate(request->InternalWriteGate());
            // The loop's test ran without the gate, and the request may have been aborted while
            // waiting for it.
            if (request->InternalAborted()) break;
            out.write(chunk.data(), static_cast<std::streamsize>(n));
        }
        total += n;
        request->InternalReportProgress(total, size);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_DigestFinal_ex(md, digest, &len);
    EVP_MD_CTX_free(md);
    r.bytes = total;
    r.responseCode = 200;
    if (request->InternalAborted()) r.error = "Request aborted";
    if (!target.empty()) {
        std::lock_guard gate(request->InternalWriteGate());
        if (request->InternalAborted()) r.error = "Request aborted";
        // Flushed before the state is tested, so that a failure to write buffered bytes shows in
        // ok.
        out.flush();
        bool ok = static_cast<bool>(out);
        out.close();
        r.md5 = Hex(digest, len);
        if (ok && r.error.empty()) {
            // The rename happens only once size and digest have been accepted, so the final path
            // does not receive a refused body.
            if (request->InternalAcceptBody(total, r.md5, r)) {
                std::filesystem::rename(part, request->GetVerifiedPath(), ec);
                if (ec) r.error = "Cannot write the download file";
            }
        } else {
            if (r.error.empty()) r.error = "Cannot write the download file";
        }
        // After an abort the part file is left alone, because a newer transfer may already be
        // using the same path.
        if (!r.error.empty() && !request->InternalAborted()) std::filesystem::remove(part, ec);
    } else {
        r.md5 = Hex(digest, len);
    }
    request->InternalFinish(std::move(r));
}

class FileTransportImpl final : public WebTransport {
public:
    // The detached thread owns a reference to the request, which therefore lives until Read
    // returns even if the caller lets go.
    void Start(std::shared_ptr<WebRequest> request) override { std::thread(Read, std::move(request)).detach(); }
};

}  // namespace

WebTransport& FileTransport() {
    // Holds no state, so one instance serves all requests at the same time.
    static FileTransportImpl transport;
    return transport;
}

}  // namespace Engine
