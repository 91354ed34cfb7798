/*
 * Checks a mesh written as JSON and rewrites it as the JSON payload of a bundle entry, with the
 * field names changed to their m_ forms. Compile drives the work: it reads the positions first,
 * because their count decides how long each other vertex list must be and which triangle indices
 * are valid. MeshReader does the checks on single lists, and the first problem stops the build
 * with a message naming the asset. One running index total is shared by all sub-meshes.
 */
#include "tools/qxbundle/MeshSource.h"

#include "engine/assets/Mesh.h"
#include "engine/core/JsonLimits.h"
#include "tools/qxbundle/BuildError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

namespace QXTools {

using nlohmann::json;

namespace {

// Holds only the asset path, which Fail puts in front of each message; the methods keep no state
// between calls.
class MeshReader {
public:
    explicit MeshReader(const std::string& assetPath) : m_Path(assetPath) {}

    [[noreturn]] void Fail(const std::string& what) const { throw BuildError(m_Path + ": " + what); }

    // Checks the value both as double and as float: 1e39 is a finite double but too large for a
    // float, so it is refused. The result is rounded to float, and that is what the payload
    // carries: 0.1 is written as 0.10000000149011612.
    float Number(const json& j, const std::string& where) const {
        if (!j.is_number()) Fail(where + " is not a number");
        double d = j.get<double>();
        float f = static_cast<float>(d);
        if (!std::isfinite(d) || !std::isfinite(f)) Fail(where + " is not a finite number");
        return f;
    }

    // A list of tuples of `minSize`..`maxSize` numbers.
    std::vector<json> Tuples(const json& doc, const char* key, size_t minSize, size_t maxSize, const char* shape) const {
        const json& list = doc.at(key);
        if (!list.is_array()) Fail("\"" + std::string(key) + "\" must be a list of " + shape);
        // Checked before anything is reserved or copied, so an oversized list costs no second
        // copy.
        if (list.size() > Engine::Mesh::kMaxVertices)
            Fail("\"" + std::string(key) + "\" has " + std::to_string(list.size()) + " entries, more than the " + std::to_string(Engine::Mesh::kMaxVertices) +
                 " a mesh may have");
        std::vector<json> out;
        out.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            const json& t = list[i];
            if (!t.is_array() || t.size() < minSize || t.size() > maxSize)
                Fail("\"" + std::string(key) + "\" entry " + std::to_string(i) + " is not " + shape);
            out.push_back(t);
        }
        return out;
    }

    // Converts a list whose tuples all have the same size. Tuples checks the shapes first, so the
    // loops here only have to check the numbers.
    json Vectors(const json& doc, const char* key, size_t size, const char* shape) const {
        json out = json::array();
        for (const json& t : Tuples(doc, key, size, size, shape)) {
            json v = json::array();
            // out.size() is the index of the entry being read, because the finished tuple is added
            // only after this loop.
            for (size_t k = 0; k < t.size(); ++k) v.push_back(Number(t[k], "\"" + std::string(key) + "\" entry " + std::to_string(out.size())));
            out.push_back(std::move(v));
        }
        return out;
    }

    json Colors(const json& doc) const {
        json out = json::array();
        for (const json& t : Tuples(doc, "colors", 3, 4, "[r, g, b] or [r, g, b, a]")) {
            const std::string where = "\"colors\" entry " + std::to_string(out.size());
            json c = json::array();
            // The output has four components in any case: a missing alpha becomes 1, so [1, 0.5,
            // 0] is written as [1, 0.5, 0, 1].
            for (size_t k = 0; k < 4; ++k) {
                float v = k < t.size() ? Number(t[k], where) : 1.0f;
                if (v < 0 || v > 1) Fail(where + " has a component outside 0..1");
                c.push_back(v);
            }
            out.push_back(std::move(c));
        }
        return out;
    }

    // Checks one index list and adds its length to total, which the caller carries from sub-mesh
    // to sub-mesh so that the limit holds for the mesh as a whole. An empty list passes here;
    // Compile refuses a mesh only if the final total is 0.
    json Triangles(const json& list, const std::string& where, size_t vertexCount, size_t& total) const {
        if (!list.is_array()) Fail(where + " must be a list of vertex indices");
        if (list.size() % 3 != 0) Fail(where + " has " + std::to_string(list.size()) + " indices, not whole triangles of three");
        total += list.size();
        if (total > Engine::Mesh::kMaxIndices) Fail("more than the " + std::to_string(Engine::Mesh::kMaxIndices) + " triangle indices a mesh may have");
        for (size_t i = 0; i < list.size(); ++i) {
            const json& j = list[i];
            // With 4 positions, 0 to 3 are valid. 1.0 is refused because it is not stored as an
            // integer, and an unsigned value too large for int64_t turns negative in the
            // conversion, so it is refused as well.
            if (!j.is_number_integer() || j.get<int64_t>() < 0 || j.get<int64_t>() >= static_cast<int64_t>(vertexCount))
                Fail(where + " index " + std::to_string(i) + " (" + j.dump() + ") is not a vertex: there are " + std::to_string(vertexCount) + " positions");
        }
        // The nested braces build an object with one field, not an array; the indices are passed
        // on unchanged.
        return json{{"m_Triangles", list}};
    }

private:
    std::string m_Path;
};

}  // namespace

std::string MeshSource::Compile(const std::string& text, const std::string& assetPath) {
    MeshReader r(assetPath);
    json doc;
    std::string error;
    if (!Engine::ParseJsonLimited(text, doc, &error)) r.Fail("not a JSON mesh: " + error);
    if (!doc.is_object()) r.Fail("a mesh is a JSON object with \"positions\" and \"triangles\"");
    static const std::set<std::string> kKeys{"positions", "normals", "uvs", "colors", "triangles", "submeshes"};
    // A misspelt key such as "normal" would otherwise be dropped silently and the mesh built
    // without that data.
    for (auto& [key, value] : doc.items())
        if (!kKeys.count(key)) r.Fail("unknown key \"" + key + "\" (a mesh has positions, normals, uvs, colors, triangles or submeshes)");
    if (!doc.contains("positions")) r.Fail("a mesh needs \"positions\"");
    // The two are equal when both keys are present or both are missing, so one test refuses both
    // cases.
    if (doc.contains("triangles") == doc.contains("submeshes")) r.Fail("a mesh needs either \"triangles\" or \"submeshes\", not both");

    json fields;
    fields["m_Vertices"] = r.Vectors(doc, "positions", 3, "[x, y, z]");
    const size_t n = fields["m_Vertices"].size();
    if (n == 0) r.Fail("\"positions\" is empty");
    // Stores an optional vertex list only if it has one entry per position. It uses n, so it can
    // run only after the positions are read.
    auto perVertex = [&](const char* key, const char* field, json list) {
        if (list.size() != n) r.Fail("\"" + std::string(key) + "\" has " + std::to_string(list.size()) + " entries for " + std::to_string(n) + " positions");
        fields[field] = std::move(list);
    };
    if (doc.contains("normals")) perVertex("normals", "m_Normals", r.Vectors(doc, "normals", 3, "[x, y, z]"));
    if (doc.contains("uvs")) perVertex("uvs", "m_UV", r.Vectors(doc, "uvs", 2, "[u, v]"));
    if (doc.contains("colors")) perVertex("colors", "m_Colors", r.Colors(doc));

    size_t total = 0;
    json subMeshes = json::array();
    if (doc.contains("triangles")) {
        // A plain "triangles" list becomes a single sub-mesh, so the payload has the same form
        // either way.
        subMeshes.push_back(r.Triangles(doc["triangles"], "\"triangles\"", n, total));
    } else {
        const json& list = doc["submeshes"];
        if (!list.is_array() || list.empty()) r.Fail("\"submeshes\" must be a non-empty list of triangle lists");
        if (list.size() > Engine::Mesh::kMaxSubMeshes)
            r.Fail(std::to_string(list.size()) + " sub-meshes are more than the " + std::to_string(Engine::Mesh::kMaxSubMeshes) + " a mesh may have");
        for (size_t s = 0; s < list.size(); ++s) subMeshes.push_back(r.Triangles(list[s], "sub-mesh " + std::to_string(s), n, total));
    }
    // Catches what the separate checks let through: an empty "triangles" list, or sub-meshes that
    // are all empty. A single empty sub-mesh beside a filled one is allowed.
    if (total == 0) r.Fail("a mesh needs at least one triangle");
    fields["m_SubMeshes"] = std::move(subMeshes);

    // The JSON library keeps object keys sorted, so the payload does not depend on the key order
    // in the source. Its size is measured here because the written floats can be longer than the
    // source text.
    std::string payload = fields.dump();
    // The device reads the payload with the same JSON limits.
    if (payload.size() > Engine::JsonLimits::kDefaultMaxBytes)
        r.Fail("the mesh is " + std::to_string(payload.size()) + " bytes as built, more than the " + std::to_string(Engine::JsonLimits::kDefaultMaxBytes) +
               " a bundle entry may hold");
    return payload;
}

}  // namespace QXTools
