// Copies through the field tape: every kind of field, lists of records with references
// inside and outside the copied tree, and a tape that does not fit its target.
#include "engine/core/FieldTape.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTree.h"
#include "engine/scene/ScriptComponent.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;

// Angry is neither zero nor next to Calm, so a copied value cannot be mistaken for the default.
enum class Mood { Calm = 0, Angry = 3 };

// A record used as a list element. It needs no engine base class, only a Fields method that visits
// its members, here a reference and a nested list among them.
struct Waypoint {
    Vector3 at;
    Ref<GameObject> marker;
    std::vector<int32_t> tags;
    void Fields(FieldVisitor& v) {
        v.Field("at", at);
        v.Field("marker", marker);
        v.Field("tags", tags);
    }
};

// Holds one field of each kind the copy has to carry, from plain numbers to a list of records.
class Patrol : public ScriptComponent {
    QX_OBJECT("TapeTest.Patrol")
public:
    bool loop = false;
    int64_t seed = 0;
    double pace = 0;
    std::string route;
    Color tint;
    Rect area;
    Vector4 weights;
    Mood mood = Mood::Calm;
    std::vector<Waypoint> points;
    // Elements of a vector of bool are packed and cannot be bound to a bool reference, so this
    // list is a different case from the other vectors.
    std::vector<bool> visited;
    void Fields(FieldVisitor& v) override {
        ScriptComponent::Fields(v);
        v.Field("loop", loop);
        v.Field("seed", seed);
        v.Field("pace", pace);
        v.Field("route", route);
        v.Field("tint", tint);
        v.Field("area", area);
        v.Field("weights", weights);
        v.Field("mood", mood);
        v.Field("points", points);
        v.Field("visited", visited);
    }
};
QX_REGISTER_TYPE(Patrol, ScriptComponent)

// Visits a different sequence of fields: a tape of a Patrol does not fit it.
class Other : public ScriptComponent {
    QX_OBJECT("TapeTest.Other")
public:
    std::vector<std::string> names;
    void Fields(FieldVisitor& v) override {
        ScriptComponent::Fields(v);
        v.Field("names", names);
    }
};
QX_REGISTER_TYPE(Other, ScriptComponent)

class FieldTapeTest : public QXTest::PlayerFixture {};

// Sets the fields to recognisable values, instantiates the object and compares the copy.
// References are the delicate part: one into the copied tree must move to the copy, one to the
// outside must stay.
TEST_F(FieldTapeTest, InstantiateCopiesEveryFieldAndMapsReferencesIntoTheCopy) {
    auto root = GameObject::Create("guard");
    auto post = GameObject::Create("post");
    post->GetTransform().SetParent(&root->GetTransform());
    auto tower = GameObject::Create("tower");  // outside the copied tree
    auto patrol = root->AddComponent<Patrol>();
    patrol->loop = true;
    // This value needs more than 32 bits; cut to 32 it would become 0.
    patrol->seed = 1LL << 40;
    patrol->pace = 0.125;
    patrol->route = "north gate";
    patrol->tint = {0.1f, 0.2f, 0.3f, 0.4f};
    patrol->area = {1, 2, 3, 4};
    patrol->weights = {5, 6, 7, 8};
    patrol->mood = Mood::Angry;
    // The three points cover a reference inside the tree, one outside it and a null one, with two
    // tags, none and one, so lists of different lengths follow each other.
    patrol->points = {{{1, 0, 0}, post, {7, 8}}, {{2, 0, 0}, tower, {}}, {{3, 0, 0}, nullptr, {9}}};
    patrol->visited = {true, false, true};

    auto copy = Instantiate(root);
    ASSERT_TRUE(copy);
    auto copied = copy->GetComponent<Patrol>();
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, patrol);
    EXPECT_TRUE(copied->loop);
    EXPECT_EQ(copied->seed, 1LL << 40);
    EXPECT_EQ(copied->pace, 0.125);
    EXPECT_EQ(copied->route, "north gate");
    EXPECT_EQ(copied->tint.b, 0.3f);
    EXPECT_EQ(copied->area.height, 4.0f);
    EXPECT_EQ(copied->weights.w, 8.0f);
    EXPECT_EQ(copied->mood, Mood::Angry);
    EXPECT_EQ(copied->visited, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(copied->points.size(), 3u);
    // The child is looked up in the copy, because the original post must not be what the copied
    // marker refers to.
    Transform* copiedPost = copy->GetTransform().Find("post");
    ASSERT_NE(copiedPost, nullptr);
    EXPECT_TRUE(copied->points[0].marker == Ref<GameObject>(&copiedPost->GetGameObject()));  // inside: the copy
    EXPECT_TRUE(copied->points[1].marker == tower);                                            // outside: the same
    EXPECT_FALSE(copied->points[2].marker);
    EXPECT_EQ(copied->points[0].tags, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(copied->points[2].at.x, 3.0f);
    // Only the root gets the "(Clone)" suffix; the child keeps its name.
    EXPECT_EQ(copy->GetName(), "guard(Clone)");
    EXPECT_EQ(copiedPost->GetGameObject().GetName(), "post");
}

TEST_F(FieldTapeTest, ATapeThatDoesNotFitItsTargetIsRefused) {
    auto a = GameObject::Create("a")->AddComponent<Patrol>();
    a->points = {{{1, 0, 0}, nullptr, {1}}};
    auto b = GameObject::Create("b")->AddComponent<Other>();
    FieldTape tape;
    // The tape is recorded from a Patrol, whose own fields start with a bool, while Other visits a
    // list of strings. Play reports the mismatch by returning false.
    tape.Record(*a);
    // The callback decides what each recorded reference becomes in the target; this one returns it
    // unchanged.
    EXPECT_FALSE(tape.Play(*b, [](const Ref<Object>& o) { return o; }));
}

}  // namespace
