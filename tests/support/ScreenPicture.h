#pragma once
// Pictures of what the renderer draws, for tests that check what a person would see.
// RenderTree draws one object tree at the screen's size; when the test fails, every
// picture it took is written as a PNG and its path printed, so a layout fault can be
// looked at (in $QX_TEST_PICTURES, else the temporary folder's "qx-test-pictures";
// QX_KEEP_PICTURES=1 keeps those of passing tests too). Tests that need pictures skip (with the reason) only when no EGL
// display can be opened on the machine.
#include "engine/render/Bitmap.h"
#include "engine/render/ScreenRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace QXTest {

struct Picture {
    Engine::Bitmap image;
    std::string label;
    // Screen pixel (x right, y up from the bottom edge, as the UI counts).
    Engine::Rgba8 At(int x, int y) const { return image.At(x, image.Height() - 1 - y); }
    // Pixels of the screen rectangle [x0, x1) × [y0, y1) (y up) for which `test` holds.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Engine::Rgba8)>& test) const;
    // Brighter than `threshold` in any channel.
    static bool Lit(Engine::Rgba8 c, int threshold = 60) { return c.r > threshold || c.g > threshold || c.b > threshold; }
};

// The process's renderer; null when no EGL display can be opened (`why` says so).
// Any other failure to make one fails the calling test.
Engine::ScreenRenderer* TestRenderer(std::string* why = nullptr);

// Draws the tree at and below `root` (its canvas above it places it) and reads it back.
Picture RenderTree(Engine::GameObject& root, const std::string& label);
// Draws every canvas, as the screen shows them.
Picture RenderScreen(const std::string& label);

// Writes the pictures taken in this test when it has failed (call from TearDown).
void KeepPicturesOfFailure();

}  // namespace QXTest

// Skips the test when the machine has no EGL display; fails it on any other renderer fault.
#define QX_REQUIRE_RENDERER()                                                        \
    do {                                                                             \
        std::string qxWhy;                                                           \
        if (!::QXTest::TestRenderer(&qxWhy)) {                                       \
            if (!qxWhy.empty()) GTEST_SKIP() << "no pictures on this machine: " << qxWhy; \
            FAIL() << "the renderer could not be made";                              \
        }                                                                            \
    } while (0)
