#pragma once
// Serves the files of one folder over HTTP GET/HEAD: strong ETag and Last-Modified
// validators, single byte ranges, If-Range (a changed file is sent whole), 416 for a
// range past the end. Paths that would leave the folder are refused. Bodies can be
// sent at a limited rate, to stand in for a slow network.
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace QXServe {

class StaticSite {
public:
    explicit StaticSite(std::filesystem::path root);

    // Answers a request for the URL path of `request`.
    void Serve(const httplib::Request& request, httplib::Response& response) const;
    // The file for a URL path, or nothing when it is absent, a folder or outside the root.
    std::optional<std::filesystem::path> Resolve(const std::string& urlPath) const;
    const std::filesystem::path& Root() const { return m_Root; }
    // Each response body goes out at no more than this many bytes a second (0: no limit).
    void SetBytesPerSecond(uint64_t rate) { m_BytesPerSecond = rate; }

    // Validators of a file as this site reports them.
    static std::string ETagOf(const std::filesystem::path& file);
    static std::string LastModifiedOf(const std::filesystem::path& file);

private:
    std::filesystem::path m_Root;
    std::atomic<uint64_t> m_BytesPerSecond{0};
};

}  // namespace QXServe
