/*
 * Stages output in a hidden sibling of the target and swaps it in by renaming. The constructor
 * clears and creates the staging folder, the caller fills it through Path, and Commit moves it
 * into place. Without a successful Commit the destructor deletes it.
 */
#include "tools/qxbundle/StagingFolder.h"

#include "tools/qxbundle/BuildError.h"
#include "tools/qxbundle/FolderRemover.h"

#include <unistd.h>

namespace QXTools {

namespace fs = std::filesystem;

StagingFolder::StagingFolder(fs::path target) : m_Target(fs::absolute(std::move(target)).lexically_normal()) {
    // A trailing slash, as in "out/", leaves an empty file name; the parent path is then "out"
    // itself.
    if (m_Target.filename().empty()) m_Target = m_Target.parent_path();
    fs::create_directories(m_Target.parent_path());
    // Kept in the target's own parent because a rename can not cross file systems; the process id
    // keeps builds running side by side apart.
    std::string base = std::string(".") + m_Target.filename().string() + ".staging-" + std::to_string(::getpid());
    m_Staging = m_Target.parent_path() / base;
    std::error_code ec;
    if (!FolderRemover::Remove(m_Staging, ec)) throw BuildError("can not clear the staging folder " + m_Staging.string() + ": " + ec.message());
    fs::create_directories(m_Staging);
}

StagingFolder::~StagingFolder() {
    std::error_code ec;
    if (!m_Committed) FolderRemover::Remove(m_Staging, ec);
}

void StagingFolder::Commit() {
    std::error_code ec;
    fs::path old = m_Target.parent_path() / (std::string(".") + m_Target.filename().string() + ".old-" + std::to_string(::getpid()));
    bool hadOld = fs::exists(m_Target);
    if (hadOld) {
        FolderRemover::Remove(old, ec);
        fs::rename(m_Target, old, ec);
        if (ec) throw BuildError("can not move the old output folder aside: " + ec.message());
    }
    fs::rename(m_Staging, m_Target, ec);
    if (ec) {
        std::error_code back;
        // The old output is only set aside until the second rename succeeds, so it can be put back
        // here.
        if (hadOld) fs::rename(old, m_Target, back);
        throw BuildError("can not move the new output into place: " + ec.message());
    }
    m_Committed = true;
    if (hadOld) FolderRemover::Remove(old, ec);
}

}  // namespace QXTools
