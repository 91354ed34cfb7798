#pragma once
// The content folder's mesh files (".mesh", JSON) and their checking:
//   {"positions": [[x, y, z], ...],            required
//    "normals":   [[x, y, z], ...],            optional, one per position
//    "uvs":       [[u, v], ...],               optional, one per position
//    "colors":    [[r, g, b(, a)], ...],       optional, one per position, 0..1
//    "triangles": [i, j, k, ...]}              or "submeshes": [[i, j, k, ...], ...]
// Anything else, a count that does not match, an index outside the positions, a
// number that is not finite, or more than the engine's mesh limits is refused.
#include <string>

namespace QXTools {

class MeshSource {
public:
    // The bundle payload (the mesh's fields JSON); throws BuildError naming the asset and the fault.
    static std::string Compile(const std::string& text, const std::string& assetPath);
};

}  // namespace QXTools
