/*
 * Builds a manifest of six bundles, with one shared dependency and one cycle, and checks direct
 * and indirect queries, hashes and a clone against it.
 */
#include "engine/bundle/AssetBundleManifest.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(AssetBundleManifest, AnswersDirectAndIndirectDependencies) {
    AssetBundleManifest m;
    m.AddBundle({"ui.bundle", "h1", {"common.bundle", "font.bundle"}});
    m.AddBundle({"common.bundle", "h2", {"shaders.bundle"}});
    m.AddBundle({"font.bundle", "h3", {"shaders.bundle"}});
    m.AddBundle({"shaders.bundle", "h4", {}});
    m.AddBundle({"loop_a.bundle", "h5", {"loop_b.bundle"}});
    m.AddBundle({"loop_b.bundle", "h6", {"loop_a.bundle"}});
    EXPECT_EQ(m.GetDirectDependencies("ui.bundle"), (std::vector<std::string>{"common.bundle", "font.bundle"}));
    // shaders.bundle is reached through both common.bundle and font.bundle but is listed once,
    // after the two direct dependencies.
    EXPECT_EQ(m.GetAllDependencies("ui.bundle"), (std::vector<std::string>{"common.bundle", "font.bundle", "shaders.bundle"}));
    EXPECT_TRUE(m.GetAllDependencies("shaders.bundle").empty());
    EXPECT_TRUE(m.GetAllDependencies("unknown.bundle").empty());
    // The walk has to end on a cycle and leave out the bundle asked about: loop_a leads to loop_b
    // and back.
    EXPECT_EQ(m.GetAllDependencies("loop_a.bundle"), std::vector<std::string>{"loop_b.bundle"});
    EXPECT_EQ(m.GetAllAssetBundles().size(), 6u);
    EXPECT_EQ(m.GetAssetBundleHash("font.bundle"), "h3");
    auto copy = m.Clone();
    EXPECT_EQ(copy->GetAllDependencies("ui.bundle"), m.GetAllDependencies("ui.bundle"));
}

}  // namespace
