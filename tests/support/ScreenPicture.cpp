/*
 * Draws through one renderer shared by the whole process, reads the pixels back and remembers each
 * picture under the name of the running test. KeepPicturesOfFailure later writes that list out and
 * empties it. It must run while the same test is still current, because it compares names before
 * it writes.
 */
#include "support/ScreenPicture.h"

#include "engine/render/GLContext.h"
#include "engine/render/PngCodec.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

namespace QXTest {

namespace {
std::vector<Picture>& Taken() {
    static std::vector<Picture> pictures;
    return pictures;
}
std::string& TakenBy() {
    static std::string test;
    return test;
}
std::string CurrentTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("outside-a-test");
}
// A new test name drops the earlier pictures, so the list belongs to one test even when the
// previous one never called KeepPicturesOfFailure.
void Remember(const Picture& p) {
    if (TakenBy() != CurrentTest()) {
        Taken().clear();
        TakenBy() = CurrentTest();
    }
    Taken().push_back(p);
}
}  // namespace

int Picture::Count(int x0, int y0, int x1, int y1, const std::function<bool(Engine::Rgba8)>& test) const {
    int n = 0;
    // Clamping keeps At inside the image: with a width of 100, an x range of -5 to 120 counts
    // columns 0 to 99. A rectangle wholly outside gives 0.
    x0 = std::max(0, x0), y0 = std::max(0, y0);
    x1 = std::min(image.Width(), x1), y1 = std::min(image.Height(), y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(At(x, y))) ++n;
    return n;
}

Engine::ScreenRenderer* TestRenderer(std::string* why) {
    static std::unique_ptr<Engine::ScreenRenderer> renderer;
    static bool tried = false;
    static std::string reason;
    // The first call settles the outcome for the process; later calls return the same renderer, or
    // null with the same reason, without trying again.
    if (!tried) {
        tried = true;
        // Only a missing display skips; a display that cannot give a context is a fault.
        if (Engine::GLContext::DisplayAvailable(&reason)) {
            std::string error;
            renderer = Engine::ScreenRenderer::Create(&error);
            if (!renderer) {
                ADD_FAILURE() << "an EGL display is there but the renderer failed: " << error;
                // QX_REQUIRE_RENDERER skips on a null renderer with a reason and fails on one
                // without, so the reason has to be empty here.
                reason.clear();
            }
        }
    }
    if (why) *why = reason;
    return renderer.get();
}

Picture RenderTree(Engine::GameObject& root, const std::string& label) {
    Picture p;
    p.label = label;
    if (Engine::ScreenRenderer* r = TestRenderer()) {
        r->RenderTree(root);
        p.image = r->Capture();
    }
    Remember(p);
    return p;
}

Picture RenderScreen(const std::string& label) {
    Picture p;
    p.label = label;
    if (Engine::ScreenRenderer* r = TestRenderer()) {
        r->Render();
        p.image = r->Capture();
    }
    Remember(p);
    return p;
}

void KeepPicturesOfFailure() {
    // Pictures left over from an earlier test must not be written under this test's name.
    if (TakenBy() != CurrentTest() || Taken().empty()) return;
    const char* all = std::getenv("QX_KEEP_PICTURES");
    if (::testing::Test::HasFailure() || (all && *all == '1')) {
        namespace fs = std::filesystem;
        const char* env = std::getenv("QX_TEST_PICTURES");
        fs::path folder = env && *env ? fs::path(env) : fs::temp_directory_path() / "qx-test-pictures";
        std::error_code ec;
        fs::create_directories(folder, ec);
        for (size_t i = 0; i < Taken().size(); ++i) {
            const Picture& p = Taken()[i];
            if (p.image.Empty()) continue;
            // The running number keeps two pictures with the same label apart, as in
            // "Suite.Name-1-menu.png" and "Suite.Name-2-menu.png".
            fs::path file = folder / (CurrentTest() + "-" + std::to_string(i + 1) + "-" + p.label + ".png");
            if (Engine::PngCodec::WriteFile(p.image, file.string())) std::cout << "picture of the test: " << file.string() << "\n";
        }
    }
    Taken().clear();
}

}  // namespace QXTest
