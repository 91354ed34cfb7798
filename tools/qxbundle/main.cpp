// qxbundle: the content build tool. Builds bundles, maps, manifests and the server and
// package layouts from a content folder, compares two builds, makes signing keys, and
// shows what files hold.
#include "engine/core/Debug.h"
#include "tools/qxbundle/BuildDiff.h"
#include "tools/qxbundle/BuildError.h"
#include "tools/qxbundle/ContentBuilder.h"
#include "tools/qxbundle/ContentPrinter.h"
#include "tools/qxbundle/ManifestSigner.h"
#include "tools/qxbundle/PublicationVerifier.h"

#include <CLI/CLI.hpp>

#include <iostream>

// Binds each subcommand's options to locals, lets the parser fill them, then runs the branch of
// the subcommand that was given. The exit code is 0 on success, 1 for an exception or a failed
// verification, and the parser's own for a bad command line.
int main(int argc, char** argv) {
    CLI::App app{"qxbundle: builds and inspects the game's content bundles"};
    // Asks for exactly one subcommand, so the chain of parsed() tests below always finds one
    // branch and never has to choose between two.
    app.require_subcommand(1);

    // The parser writes straight into these fields, so an option left out keeps the default
    // BuildOptions gives it. The locals bound here must stay alive until parsing is done.
    QXTools::BuildOptions build;
    uint32_t seed = 0;
    auto* buildCmd = app.add_subcommand("build", "build CONTENT_DIR into OUT_DIR");
    buildCmd->add_option("CONTENT_DIR", build.contentDir, "content folder (Assets/ and bundles.json)")->required()->check(CLI::ExistingDirectory);
    buildCmd->add_option("OUT_DIR", build.outDir, "output folder (replaced as a whole when the build succeeds)")->required();
    auto* seedOpt = buildCmd->add_option("--seed", seed, "draws every scrambled header from this one seed (without it each bundle's own name and bytes seed its header, so unchanged content gives the same file)");
    // The path checks run during parsing, so a missing key file or content folder stops the tool
    // before any build work starts.
    buildCmd->add_option("--key", build.keyFile, "Ed25519 key file that signs MasterManifest")->check(CLI::ExistingFile);
    // Two names for one option. capture_default_str copies the value held at this moment into the
    // help text, so a default has to be set before this call.
    buildCmd->add_option("--content-line,--database", build.contentLine, "content line folder on the server")->capture_default_str();
    buildCmd->add_option("--project", build.projectFolder, "project folder on the server")->capture_default_str();
    buildCmd->add_flag("--hash-names", build.hashNames, "server and dependency manifest name bundles name_<hash>.bundle");
    uint64_t serial = 0;
    buildCmd->add_option("--patch-version", build.patchVersion, "patch version the publication installs (signed builds)");
    auto* serialOpt = buildCmd->add_option("--serial", serial, "release serial, above that of the folder's last publication (signed builds)");
    buildCmd->add_option("--platform", build.platform, "platform folder: Android, IOS or WebGL")->capture_default_str();
    // The range applies to a given value only: 0 is refused while parsing, and without the option
    // build.jobs keeps its default.
    buildCmd->add_option("--jobs,-j", build.jobs, "bundles packed at once (default: one per core; the output is the same for any number)")
        ->check(CLI::Range(1u, 1024u));
    buildCmd->add_option("--folder", build.folder, "server folder below the project (a review or hotfix folder); default: the content line");

    std::string verifyTarget, publicKey;
    auto* verifyCmd = app.add_subcommand("verify", "check a publication's release statements and print what they say");
    // Accepts a folder or a file, the two kinds of target that Verify tells apart.
    verifyCmd->add_option("TARGET", verifyTarget, "a build's OUT_DIR or a MasterManifest.sig")->required()->check(CLI::ExistingPath);
    verifyCmd->add_option("--pubkey", publicKey, "public key: 64 hexadecimal digits or a file holding them (KEYFILE.pub)")->required();

    std::string keyFile;
    auto* keygen = app.add_subcommand("keygen", "make a manifest signing key");
    keygen->add_option("KEYFILE", keyFile, "private key file to create (the public key goes to KEYFILE.pub)")->required();

    std::string oldBuild, newBuild;
    bool json = false;
    auto* diff = app.add_subcommand("diff", "what devices download to go from build OLD to build NEW");
    diff->add_option("OLD", oldBuild, "the build devices have: a build output folder or a MasterManifest")->required()->check(CLI::ExistingPath);
    diff->add_option("NEW", newBuild, "the build to publish: a build output folder or a MasterManifest")->required()->check(CLI::ExistingPath);
    diff->add_flag("--json", json, "print the comparison as JSON, for build pipelines");

    // One variable serves list, manifest and map, since a run parses just one of them.
    std::string file;
    auto* list = app.add_subcommand("list", "list the entries of a bundle");
    list->add_option("BUNDLE", file)->required()->check(CLI::ExistingFile);
    auto* manifest = app.add_subcommand("manifest", "print a MasterManifest: name, size, MD5, hash");
    manifest->add_option("FILE", file)->required()->check(CLI::ExistingFile);
    auto* map = app.add_subcommand("map", "print a map file or AssetBundleMD5: key and value");
    map->add_option("FILE", file)->required()->check(CLI::ExistingFile);

    // The macro catches parse errors itself and returns from main, also after printing the help,
    // so nothing below runs in those cases.
    CLI11_PARSE(app, argc, argv);
    // Set before any command runs, so that engine messages below Warning do not mix with the
    // results on the console.
    Engine::Debug::SetMinimumConsoleLevel(Engine::LogType::Warning);
    try {
        if (buildCmd->parsed()) {
            // count() tells a given option from an absent one, which the local can not: it is 0
            // both for "--seed 0" and for no seed. Copying only when given leaves build.seed as it
            // was otherwise; the serial works the same way.
            if (seedOpt->count()) build.seed = seed;
            if (serialOpt->count()) build.serial = serial;
            // Progress goes to stderr and results to stdout, so redirected output holds the
            // results alone.
            build.progress = &std::cerr;
            QXTools::ContentBuilder::Build(build, std::cout);
        } else if (verifyCmd->parsed()) {
            // The failure count is not used as the exit code: a shell sees only its low 8 bits, so
            // 256 failures would read as 0.
            if (QXTools::PublicationVerifier::Verify(verifyTarget, publicKey, std::cout) != 0) return 1;
        } else if (keygen->parsed()) {
            std::cout << QXTools::ManifestSigner::GenerateKey(keyFile) << "\n";
        } else if (diff->parsed()) {
            // Both builds are read and compared before anything is printed, so a build that can
            // not be read leaves stdout empty for the pipeline reading the JSON.
            auto d = QXTools::BuildDiff::Compare(QXTools::BuildContent::Read(oldBuild), QXTools::BuildContent::Read(newBuild));
            if (json) d.PrintJson(std::cout);
            else d.PrintText(std::cout);
        } else if (list->parsed()) {
            QXTools::ContentPrinter::ListBundle(file, std::cout);
        } else if (manifest->parsed()) {
            QXTools::ContentPrinter::PrintManifest(file, std::cout);
        } else if (map->parsed()) {
            QXTools::ContentPrinter::PrintMap(file, std::cout);
        }
    } catch (const std::exception& e) {
        // Exceptions of the commands end here as one line on stderr, apart from whatever was
        // already printed to stdout.
        std::cerr << "qxbundle: error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
