#pragma once
// What the last frame cost: draw calls (one per batch), vertices and the meshes batched.
namespace Engine {

struct RenderStats {
    int drawCalls = 0;
    int vertices = 0;
    int items = 0;
    int textureUploads = 0;  // texture assets uploaded since the renderer was made
};

}  // namespace Engine
