/*
 * Loads object trees from small JSON documents and checks how bad input is treated. A value of the
 * wrong kind falls back to its default and a number too large for a float is clamped, while a
 * malformed structure or an unknown component type makes the whole load fail. A failed load must
 * report an error and leave the registry's live object count where it was.
 */
#include "engine/core/ObjectRegistry.h"
#include "engine/scene/ObjectTree.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using nlohmann::json;

namespace {

class ObjectTreeTest : public QXTest::PlayerFixture {};

TEST_F(ObjectTreeTest, ValuesOfTheWrongKindReadAsAbsent) {
    struct Case { const char* what; const char* doc; const char* name; int layer; bool active; };
    // An integer layer is taken as it stands; 1e300 and 3.5 both read as 0, so a fraction is not
    // truncated to 3.
    const Case cases[] = {
        {"name not a string", R"({"name": true, "children": []})", "GameObject", 0, true},
        {"active not a bool", R"({"name": "a", "active": "no", "children": []})", "a", 0, true},
        {"layer too large", R"({"name": "a", "layer": 1e300, "children": []})", "a", 0, true},
        {"layer not integral", R"({"name": "a", "layer": 3.5, "children": []})", "a", 0, true},
        {"plain values", R"({"name": "b", "layer": 5, "active": false, "children": []})", "b", 5, false},
    };
    for (const auto& c : cases) {
        TreeLoadOptions opts;
        opts.asTemplate = true;
        auto root = ObjectTree::Load(json::parse(c.doc), opts);
        ASSERT_TRUE(root) << c.what;
        EXPECT_EQ(root->GetName(), c.name) << c.what;
        EXPECT_EQ(root->GetLayer(), c.layer) << c.what;
        EXPECT_EQ(root->ActiveSelf(), c.active) << c.what;
        Object::DestroyImmediate(root);
    }
}

TEST_F(ObjectTreeTest, FieldNumbersOutOfRangeClamp) {
    TreeLoadOptions opts;
    auto root = ObjectTree::Load(json::parse(R"({"name": "r", "components": [{"type": "Transform",
        "fields": {"m_LocalPosition": [1e300, -1e300, 2]}}]})"), opts);
    ASSERT_TRUE(root);
    auto p = root->GetTransform().GetLocalPosition();
    // 1e300 ends at the largest finite float, not at infinity.
    EXPECT_EQ(p.x, std::numeric_limits<float>::max());
    EXPECT_EQ(p.y, -std::numeric_limits<float>::max());
    EXPECT_EQ(p.z, 2.0f);
}

TEST_F(ObjectTreeTest, FailedLoadLeavesNoObjectsBehind) {
    size_t before = ObjectRegistry::Get().LiveCount();
    // The first document fails only at its second child, after the root and c1, so anything built
    // by then has to be removed again.
    const char* docs[] = {
        R"({"name": "r", "children": [{"name": "c1"}, {"name": "c2", "components": [{"type": "NoSuchComponent"}]}]})",
        R"({"name": "r", "children": [{"name": "c1", "children": 5}]})",
        R"({"name": "r", "components": [{"type": "Transform"}, {"fields": {}}]})",
        R"([1, 2, 3])",
    };
    for (const char* d : docs) {
        TreeLoadOptions opts;
        opts.asTemplate = true;
        std::string error;
        EXPECT_FALSE(ObjectTree::Load(json::parse(d), opts, &error)) << d;
        EXPECT_FALSE(error.empty()) << d;
        EXPECT_EQ(ObjectRegistry::Get().LiveCount(), before) << d;
    }
    EXPECT_TRUE(log->Contains("Can not load object tree: unknown component type NoSuchComponent"));
}

}  // namespace
