#pragma once
// The hot-update code runtime: a code module is a shared library whose bytes arrive as
// a text asset. Loading maps the bytes into an anonymous in-memory file and opens it,
// so nothing is written to disk; the module's static registrations (component types,
// package methods) run as it opens, then its optional entry point
// `extern "C" void QxCodeModuleMain()`. Modules stay loaded for the life of the process,
// and a module name that was loaded once is refused afterwards.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class CodeModule {
public:
    static constexpr const char* EntryPointName = "QxCodeModuleMain";

    // False, with an error in the log, when the name was loaded before, the bytes are
    // not a loadable library for this process, or the entry point fails.
    static bool Load(const std::string& name, std::string_view bytes);
    static bool IsLoaded(const std::string& name);
    // A shared library for this process whose headers and segments all lie inside the
    // bytes (the dynamic loader maps what the headers say without checking the size).
    static bool IsCompleteLibrary(std::string_view bytes);
    // Names in load order.
    static std::vector<std::string> LoadedModules();
};

}  // namespace Engine
