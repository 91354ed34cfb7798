#pragma once
// One bundle download of a patch run. The body lands in a staging file in the patch
// folder (resumable), and only a body of the manifest's size and MD5 replaces the
// bundle's file, in one rename; anything else fails the task and leaves the old file
// untouched.
#include "framework/common/AsyncTask.h"

#include "engine/runtime/Routine.h"

#include <memory>
#include <string>

namespace QXGame::Resource {
class AssetBundleLoader;
}

namespace QXGame::Patch {

class AssetBundleTask : public AsyncTask {
public:
    explicit AssetBundleTask(std::shared_ptr<Resource::AssetBundleLoader> loader) : loader(std::move(loader)) {}
    std::shared_ptr<Engine::IEnumerator> Execute(std::function<void(bool)> callback) override;

    // The name whose "<name>.part" holds a body until its check lets it replace the
    // bundle's file ("<name>" itself is only left by older versions).
    static std::string StagingPath(const std::string& bundleFile) { return bundleFile + ".download"; }
    // Removes every staged or partial body below `bundleFolder`; once an update is
    // complete none of them can be wanted any more.
    static void RemoveStaging(const std::string& bundleFolder);

    std::shared_ptr<Resource::AssetBundleLoader> loader;

private:
    Engine::Routine Run(std::function<void(bool)> callback);
};

}  // namespace QXGame::Patch
