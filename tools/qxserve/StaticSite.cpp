/*
 * Turns a URL path into a file under one root folder and answers with the whole file, one byte
 * range of it, or a 404 or 416. Serve drives the work: Resolve maps the path, the opened
 * descriptor supplies size and time, and ParseRange picks the bytes once If-Range has been checked
 * against the validators. The body is then read by a callback that runs after Serve has returned,
 * so the descriptor is handed over to that callback and its release function. The rate limit is
 * read once per request, so a change affects later responses and not one already under way.
 */
#include "tools/qxserve/StaticSite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>

namespace QXServe {

namespace fs = std::filesystem;

namespace {

struct ByteRange {
    uint64_t first = 0;
    uint64_t last = 0;  // inclusive
};

// One "bytes=a-b", "bytes=a-" or "bytes=-n" range; nothing for any other form, which
// makes the site send the whole file (a server may ignore a Range it does not serve).
enum class RangeParse { None, Ok, Unsatisfiable };
// Fills `out` on Ok with bounds that satisfy first <= last < size, which the length computation in
// Serve relies on. With size 1000, "bytes=900-2000" gives 900 to 999, and "bytes=1000-" is
// Unsatisfiable.
RangeParse ParseRange(const std::string& header, uint64_t size, ByteRange& out) {
    const std::string prefix = "bytes=";
    if (header.rfind(prefix, 0) != 0) return RangeParse::None;
    std::string bounds = header.substr(prefix.size());
    if (bounds.find(',') != std::string::npos) return RangeParse::None;
    size_t dash = bounds.find('-');
    if (dash == std::string::npos) return RangeParse::None;
    std::string a = bounds.substr(0, dash), b = bounds.substr(dash + 1);
    // At most 18 digits are accepted, so std::stoull can neither throw nor overflow; a longer
    // number makes the header count as None.
    auto digits = [](const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() < 19; };
    if (a.empty()) {
        if (!digits(b)) return RangeParse::None;
        uint64_t n = std::stoull(b);
        if (n == 0 || size == 0) return RangeParse::Unsatisfiable;
        // A suffix range counts from the end: with size 1000, "bytes=-200" gives 800 to 999. A
        // suffix longer than the file covers all of it, which also keeps the unsigned subtraction
        // from wrapping.
        out.first = n >= size ? 0 : size - n;
        out.last = size - 1;
        return RangeParse::Ok;
    }
    if (!digits(a) || (!b.empty() && !digits(b))) return RangeParse::None;
    out.first = std::stoull(a);
    // This also catches every start position in an empty file, so `size - 1` below is never
    // computed for size 0.
    if (out.first >= size) return RangeParse::Unsatisfiable;
    out.last = b.empty() ? size - 1 : std::stoull(b);
    if (out.last < out.first) return RangeParse::None;
    if (out.last >= size) out.last = size - 1;
    return RangeParse::Ok;
}

// Formats in UTC, as HTTP dates require; time 0 gives "Thu, 01 Jan 1970 00:00:00 GMT". Fractions
// of a second are not represented.
std::string HttpDate(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return buf;
}

// The comparison is case-sensitive, so ".XML" is sent as application/octet-stream.
std::string MimeOf(const fs::path& p) {
    std::string ext = p.extension().string();
    if (ext == ".xml" || ext == ".plist") return "application/xml";
    if (ext == ".json") return "application/json";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".html") return "text/html; charset=utf-8";
    return "application/octet-stream";
}

}  // namespace

// The root is stored in canonical form because Resolve compares it as text with canonical file
// paths.
StaticSite::StaticSite(fs::path root) : m_Root(fs::weakly_canonical(root)) {}

std::optional<fs::path> StaticSite::Resolve(const std::string& urlPath) const {
    if (urlPath.empty() || urlPath[0] != '/' || urlPath.find('\0') != std::string::npos || urlPath.find('\\') != std::string::npos) return std::nullopt;
    // Normalizing folds inner steps, so "/a/../b.txt" becomes "b.txt", while a path that climbs
    // above its start keeps a leading ".." and is refused below.
    fs::path relative = fs::path(urlPath.substr(1)).lexically_normal();
    // "/" leaves an empty path here. "//etc/x" leaves the absolute "/etc/x", which would replace
    // m_Root altogether in the `/` join.
    if (relative.empty() || relative.is_absolute()) return std::nullopt;
    for (auto& part : relative)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    fs::path full = fs::weakly_canonical(m_Root / relative, ec);
    if (ec) return std::nullopt;
    // Symbolic links must not lead out of the folder either.
    auto rootText = m_Root.native();
    // A matching prefix is not enough: with root "/srv/site", the path "/srv/site2/x" also starts
    // with the root text, so the next character must be a separator.
    if (full.native().compare(0, rootText.size(), rootText) != 0 || (full.native().size() > rootText.size() && full.native()[rootText.size()] != '/'))
        return std::nullopt;
    if (!fs::is_regular_file(full, ec)) return std::nullopt;
    return full;
}

std::string StaticSite::ETagOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    char buf[96];
    // Size and seconds are in hex, then nanoseconds in decimal padded to nine digits so the two
    // time parts cannot run together ambiguously. Size 4096, second 0x65000000 and 5 ns give
    // "1000-65000000000000005", with the quotes as part of the value.
    std::snprintf(buf, sizeof buf, "\"%llx-%llx%09ld\"", static_cast<unsigned long long>(st.st_size), static_cast<unsigned long long>(st.st_mtim.tv_sec),
                  static_cast<long>(st.st_mtim.tv_nsec));
    return buf;
}

std::string StaticSite::LastModifiedOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    return HttpDate(st.st_mtim.tv_sec);
}

void StaticSite::Serve(const httplib::Request& request, httplib::Response& response) const {
    // This site answers ranges itself (If-Range needs the validators); keep the
    // library from slicing the body a second time.
    const_cast<httplib::Request&>(request).ranges.clear();

    auto file = Resolve(request.path);
    if (!file) {
        response.status = 404;
        response.set_content("Not Found", "text/plain");
        return;
    }
    int fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0) ::close(fd);
        response.status = 404;
        response.set_content("Not Found", "text/plain");
        return;
    }
    uint64_t size = static_cast<uint64_t>(st.st_size);
    std::string etag = ETagOf(*file);
    std::string lastModified = HttpDate(st.st_mtim.tv_sec);
    response.set_header("ETag", etag);
    response.set_header("Last-Modified", lastModified);
    response.set_header("Accept-Ranges", "bytes");

    uint64_t first = 0, length = size;
    response.status = 200;
    if (request.has_header("Range")) {
        bool current = true;
        if (request.has_header("If-Range")) {
            std::string v = request.get_header_value("If-Range");
            // Either validator must match exactly as text; dates are not compared as earlier or
            // later. On a mismatch the Range is ignored and the full file goes out with 200.
            current = v == etag || v == lastModified;
        }
        ByteRange range;
        RangeParse parsed = current ? ParseRange(request.get_header_value("Range"), size, range) : RangeParse::None;
        if (parsed == RangeParse::Unsatisfiable) {
            ::close(fd);
            response.status = 416;
            response.set_header("Content-Range", "bytes */" + std::to_string(size));
            response.set_content("", "text/plain");
            return;
        }
        if (parsed == RangeParse::Ok) {
            first = range.first;
            length = range.last - range.first + 1;
            response.status = 206;
            response.set_header("Content-Range", "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" + std::to_string(size));
        }
    }
    // Only an empty file gets here, since a parsed range holds at least one byte. No provider is
    // installed, so the descriptor is closed at once.
    if (length == 0) {
        ::close(fd);
        response.set_content("", MimeOf(*file));
        return;
    }
    // The shared pointer holds just the descriptor number and does not close it; the release
    // callback at the end does that.
    auto shared = std::make_shared<int>(fd);
    // A limited body goes out in slices of about 1/50 s each, so it arrives steadily.
    const uint64_t rate = m_BytesPerSecond;
    // The upper bound equals the size of `buf` in the provider, so a read cannot overrun it. At
    // 1048576 bytes a second a slice is 20971 bytes, followed by a pause of about 20 ms; at 1024
    // the minimum of 512 applies and the pause is half a second.
    const size_t slice = rate == 0 ? 256 * 1024 : static_cast<size_t>(std::clamp<uint64_t>(rate / 50, 512, 256 * 1024));
    response.set_content_provider(
        static_cast<size_t>(length), MimeOf(*file),
        [shared, first, rate, slice](size_t offset, size_t len, httplib::DataSink& sink) {
            char buf[256 * 1024];
            size_t want = std::min(len, slice);
            // `offset` counts from the start of the body, so `first` shifts it to the file
            // position: for a range starting at 800, offset 0 reads byte 800. A short read is
            // fine, as the next call continues from the bytes written.
            ssize_t n = ::pread(*shared, buf, want, static_cast<off_t>(first + offset));
            // Zero means the file has become shorter than the length already announced, so the
            // transfer is aborted, as it is on a read error.
            if (n <= 0) return false;
            if (!sink.write(buf, static_cast<size_t>(n))) return false;
            if (rate > 0) std::this_thread::sleep_for(std::chrono::microseconds(static_cast<uint64_t>(n) * 1000000 / rate));
            return true;
        },
        [shared](bool) { ::close(*shared); });
}

}  // namespace QXServe
