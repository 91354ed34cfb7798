/*
 * Turns release fields and a manifest's bytes into a signed document. Write runs Check first, so
 * bad fields throw before the key file is used, then fills a statement and hands it to Sign. Sign
 * has the statement's Body signed and passes the signature to Document, so the fields must be
 * final by then.
 */
#include "tools/qxbundle/ReleaseStatementWriter.h"

#include "tools/qxbundle/BuildError.h"
#include "tools/qxbundle/ManifestSigner.h"

namespace QXTools {

using QXGame::Patch::ReleaseStatement;

void ReleaseStatementWriter::Check(const ReleaseFields& f) {
    if (!ReleaseStatement::IsFieldText(f.patchVersion))
        throw BuildError("a signed build needs --patch-version: the patch version this publication installs (no spaces)");
    // Tests that a serial was given at all, which is what lets Write dereference the optional.
    if (!f.serial) throw BuildError("a signed build needs --serial: a number above that of the folder's last publication");
    // The project has to be a single name, so a slash is refused on top of IsFolder; the folder
    // below has no such extra test.
    if (!ReleaseStatement::IsFolder(f.project) || f.project.find('/') != std::string::npos)
        throw BuildError("project folder '" + f.project + "' must be a plain folder name");
    if (!ReleaseStatement::IsFolder(f.folder)) throw BuildError("folder '" + f.folder + "' must be a relative folder of plain names");
    if (f.platform != "Android" && f.platform != "IOS" && f.platform != "WebGL")
        throw BuildError("platform '" + f.platform + "' is not one of Android, IOS, WebGL");
}

std::string ReleaseStatementWriter::Write(const std::string& keyFile, const ReleaseFields& f, const std::string& manifestBytes) {
    Check(f);
    ReleaseStatement s;
    s.project = f.project;
    s.folder = f.folder;
    s.platform = f.platform;
    s.patchVersion = f.patchVersion;
    s.serial = *f.serial;
    s.manifestSize = manifestBytes.size();
    s.manifestSha256 = ReleaseStatement::Sha256Hex(manifestBytes);
    return Sign(keyFile, s);
}

std::string ReleaseStatementWriter::Sign(const std::string& keyFile, const ReleaseStatement& statement) {
    return statement.Document(ManifestSigner::Sign(keyFile, statement.Body()));
}

}  // namespace QXTools
