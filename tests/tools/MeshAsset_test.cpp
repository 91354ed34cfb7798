// The content tool's mesh files: what a good one becomes on the device, and how a bad
// one is refused (the build stops with the asset and the fault).
#include "engine/assets/Mesh.h"
#include "engine/bundle/BundleAssetFactory.h"
#include "support/PlayerFixture.h"
#include "tools/qxbundle/AssetCompiler.h"
#include "tools/qxbundle/BuildError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::BundleEntryType;

// Both tests feed JSON text through Compile; the good case then hands the compiled payload to the
// engine's own factory, so writer and reader are checked against each other.
class MeshAssetTest : public QXTest::PlayerFixture {
protected:
    // Writes the text to one fixed path below the temporary content folder and compiles it from
    // there, so a later call replaces the mesh of an earlier one. The path matters to the tests:
    // its stem gives the mesh name "prop", and the whole path must open each error message.
    QXTools::CompiledAsset Compile(const std::string& text) {
        content.Write("Assets/Props/prop.mesh", text);
        return QXTools::AssetCompiler::Compile(content.Path(), "Assets/Props/prop.mesh");
    }
    QXTest::TempDir content;
};

TEST_F(MeshAssetTest, GoodMeshBecomesAMeshEntryTheDeviceLoads) {
    // A unit square of four corners cut into two triangles that share the diagonal from 0 to 2,
    // each in its own sub-mesh. The second colour has four components and the others three, so
    // both forms of alpha are read.
    auto asset = Compile(R"({"positions": [[0, 0, 0], [0, 1, 0], [1, 1, 0], [1, 0, 0]],
        "uvs": [[0, 0], [0, 1], [1, 1], [1, 0]], "colors": [[1, 0, 0], [0, 1, 0, 0.5], [0, 0, 1], [1, 1, 1]],
        "normals": [[0, 0, -1], [0, 0, -1], [0, 0, -1], [0, 0, -1]], "submeshes": [[0, 1, 2], [2, 3, 0]]})");
    ASSERT_EQ(asset.entries.size(), 1u);
    EXPECT_EQ(asset.entries[0].type, BundleEntryType::Mesh);
    std::string error;
    // The payload goes through the factory that takes a bundle entry by its type. A failure leaves
    // its reason in error, which the assertion below prints.
    auto obj = Engine::BundleAssetFactory::Create(BundleEntryType::Mesh, asset.entries[0].name, asset.entries[0].payload, nullptr, error);
    auto mesh = Engine::RefCast<Engine::Mesh>(obj);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->GetName(), "prop");
    EXPECT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->SubMeshCount(), 2);
    // Sub-mesh 1 keeps its indices in the order written, so the winding of the triangle survives
    // the round trip.
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{2, 3, 0}));
    EXPECT_FLOAT_EQ(mesh->GetColors()[0].a, 1.0f) << "three components: opaque";
    EXPECT_FLOAT_EQ(mesh->GetColors()[1].a, 0.5f);
    EXPECT_FLOAT_EQ(mesh->GetNormals()[3].z, -1.0f);
    // Extents are half the size of the box: x runs from 0 to 1, which gives 0.5.
    EXPECT_FLOAT_EQ(mesh->GetBounds().extents.x, 0.5f);
}

TEST_F(MeshAssetTest, BadMeshIsRefusedWithTheAssetAndTheFault) {
    // Three positions without the enclosing braces, so each case can add its own keys and close
    // the object. Valid indices are therefore 0 to 2, and index 3 is the first one outside.
    const std::string quad = R"("positions": [[0, 0, 0], [0, 1, 0], [1, 1, 0]])";
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // Each case expects a fragment of the message, not the whole. In "index 2 (3)" the first
    // number is the place in the list and the bracketed one the value found there. The 1e300 case
    // is valid JSON and fits a double, but is too large for a float, hence "not a finite number".
    const Case cases[] = {
        {"not JSON", "positions: 1", "not a JSON mesh"},
        {"not an object", "[1, 2]", "a mesh is a JSON object"},
        {"unknown key", "{" + quad + R"(, "triangles": [0, 1, 2], "indices": []})", "unknown key \"indices\""},
        {"no positions", R"({"triangles": [0, 1, 2]})", "a mesh needs \"positions\""},
        {"no triangles", "{" + quad + "}", "either \"triangles\" or \"submeshes\""},
        {"both lists", "{" + quad + R"(, "triangles": [0, 1, 2], "submeshes": [[0, 1, 2]]})", "either \"triangles\" or \"submeshes\""},
        {"short position", R"({"positions": [[0, 0]], "triangles": []})", "\"positions\" entry 0 is not [x, y, z]"},
        {"text number", R"({"positions": [[0, 0, "1"]], "triangles": []})", "\"positions\" entry 0 is not a number"},
        {"overflowing number", R"({"positions": [[0, 0, 1e300]], "triangles": []})", "\"positions\" entry 0 is not a finite number"},
        {"uv count", "{" + quad + R"(, "uvs": [[0, 0]], "triangles": [0, 1, 2]})", "\"uvs\" has 1 entries for 3 positions"},
        {"colour count", "{" + quad + R"(, "colors": [[1, 1, 1], [1, 1, 1], [1, 1, 1], [1, 1, 1]], "triangles": [0, 1, 2]})",
         "\"colors\" has 4 entries for 3 positions"},
        {"colour range", "{" + quad + R"(, "colors": [[1, 1, 1], [1, 2, 1], [1, 1, 1]], "triangles": [0, 1, 2]})",
         "\"colors\" entry 1 has a component outside 0..1"},
        {"partial triangle", "{" + quad + R"(, "triangles": [0, 1, 2, 0]})", "has 4 indices, not whole triangles of three"},
        {"index outside", "{" + quad + R"(, "triangles": [0, 1, 3]})", "\"triangles\" index 2 (3) is not a vertex: there are 3 positions"},
        {"negative index", "{" + quad + R"(, "submeshes": [[0, 1, 2], [0, -1, 2]]})", "sub-mesh 1 index 1 (-1) is not a vertex"},
        {"fractional index", "{" + quad + R"(, "triangles": [0, 1.5, 2]})", "index 1 (1.5) is not a vertex"},
        {"no triangle", "{" + quad + R"(, "triangles": []})", "at least one triangle"},
        {"empty positions", R"({"positions": [], "triangles": []})", "\"positions\" is empty"},
        {"too many sub-meshes", "{" + quad + R"(, "submeshes": [)" + [] {
             std::string s;
             // The loop includes its upper bound, so it writes one sub-mesh more than the limit.
             // The expected message spells out 65 and 64, so a change of kMaxSubMeshes needs a
             // change there too.
             for (size_t i = 0; i <= Engine::Mesh::kMaxSubMeshes; ++i) s += (i ? "," : "") + std::string("[0, 1, 2]");
             return s;
         }() + "]}",
         "65 sub-meshes are more than the 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only BuildError counts as a refusal. Another exception leaves the loop and fails the
        // test, and a normal return is reported as accepted while the remaining cases still run.
        try {
            Compile(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const QXTools::BuildError& e) {
            const std::string what = e.what();
            // Finding the prefix at position 0 means that the message starts with the asset path,
            // not merely that it mentions it.
            EXPECT_EQ(what.rfind("Assets/Props/prop.mesh: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

}  // namespace
