#pragma once
namespace Engine {
// A full collection: frees every destroyed object that nothing runs on any more.
class GC {
public:
    static void Collect();
};
}  // namespace Engine
