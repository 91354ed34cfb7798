#include "framework/patch/VersionOrder.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

namespace QXGame::Patch {

namespace {

struct Split {
    std::vector<std::string_view> numbers;
    std::string_view rest;
};

Split SplitVersion(std::string_view v) {
    size_t end = 0;
    while (end < v.size() && (v[end] == '.' || (v[end] >= '0' && v[end] <= '9'))) ++end;
    Split s;
    s.rest = v.substr(end);
    std::string_view core = v.substr(0, end);
    // "1.2.-beta": the dot before the text belongs to neither side.
    if (!s.rest.empty() && !core.empty() && core.back() == '.') core.remove_suffix(1);
    size_t start = 0;
    for (;;) {
        size_t dot = core.find('.', start);
        s.numbers.push_back(core.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return s;
}

int CompareNumber(std::string_view x, std::string_view y) {
    auto strip = [](std::string_view d) {
        while (!d.empty() && d.front() == '0') d.remove_prefix(1);
        return d;
    };
    x = strip(x);
    y = strip(y);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void LogOnce(std::string_view version, const Split& s) {
    if (s.rest.empty()) return;
    static std::mutex mutex;
    static std::set<std::string, std::less<>> logged;
    std::lock_guard lock(mutex);
    if (!logged.emplace(version).second) return;
    Engine::Debug::LogWarning("版本号含非数字部分，按数字部分比较后再按文本比较：" + std::string(version));
}

}  // namespace

int VersionOrder::Compare(std::string_view a, std::string_view b) {
    Split x = SplitVersion(a), y = SplitVersion(b);
    LogOnce(a, x);
    LogOnce(b, y);
    for (size_t i = 0; i < std::max(x.numbers.size(), y.numbers.size()); ++i) {
        int c = CompareNumber(i < x.numbers.size() ? x.numbers[i] : std::string_view(), i < y.numbers.size() ? y.numbers[i] : std::string_view());
        if (c != 0) return c;
    }
    int c = x.rest.compare(y.rest);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace QXGame::Patch
