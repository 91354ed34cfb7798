// One frame of 120 mesh renderers in the world (a 96-triangle disc each, vertex
// colours, two transparent materials, a tint per renderer through property blocks)
// under an orthographic camera on a 1080 x 2400 phone, drawn by the renderer
// (finding the renderers, sorting them, transforming and ordering the triangles far to
// near, batching, vertex upload, the draw calls, finished on the GPU), next to the same
// triangles drawn from one vertex buffer built beforehand in one draw call on the same
// context. The ratio is the cost of building and batching mesh renderers each frame.
#include "RatioReporter.h"
#include "RenderPair.h"
#include "engine/assets/Mesh.h"
#include "engine/core/Debug.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/runtime/Player.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRenderers = 120, kSegments = 96;

Engine::Ref<Engine::Mesh> Disc() {
    std::vector<Engine::Vector3> positions{{0, 0, 0}};
    std::vector<Engine::Color> colors{{1, 1, 1, 1}};
    std::vector<int> triangles;
    for (int i = 0; i < kSegments; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / kSegments;
        positions.push_back({std::cos(a), std::sin(a), 0});
        colors.push_back({0.5f + 0.5f * std::cos(a), 0.5f, 0.5f + 0.5f * std::sin(a), 0.8f});
        triangles.insert(triangles.end(), {0, 1 + i, 1 + (i + 1) % kSegments});
    }
    auto mesh = Engine::Object::Create<Engine::Mesh>();
    mesh->SetVertices(std::move(positions));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

struct Stage {
    std::unique_ptr<Engine::Player> player;
    QXBench::RenderPair pair;
    int triangles = 0;

    Stage() {
        Engine::Debug::SetConsoleEnabled(false);
        player = std::make_unique<Engine::Player>(Engine::PlayerOptions{});
        auto& facts = Engine::Device::MutableFacts();
        facts.screenWidth = 1080;
        facts.screenHeight = 2400;
        facts.safeArea = {0, 0, 1080, 2400};
        auto cameraGo = Engine::GameObject::Create("Main Camera");
        cameraGo->GetTransform().SetPosition({0, 0, -10});
        auto camera = cameraGo->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(12);
        auto shader = Engine::Object::Create<Engine::Shader>();
        shader->SetPropertyNames({"_MainTex", "_TintColor"});
        shader->SetRenderQueue(Engine::Shader::kTransparentQueue);
        Engine::Ref<Engine::Material> materials[2];
        for (auto& m : materials) {
            m = Engine::Object::Create<Engine::Material>(shader);
            m->SetColor("_TintColor", {1, 1, 1, 1});
        }
        auto disc = Disc();
        for (int i = 0; i < kRenderers; ++i) {
            auto go = Engine::GameObject::Create("disc");
            go->GetTransform().SetPosition({static_cast<float>(i % 10) * 1.1f - 5, static_cast<float>(i / 10) * 1.9f - 11, static_cast<float>(i % 7)});
            go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(disc);
            auto mr = go->AddComponent<Engine::MeshRenderer>();
            mr->SetSharedMaterial(materials[i % 2]);
            Engine::MaterialPropertyBlock block;
            block.SetColor("_TintColor", {1, static_cast<float>(i) / kRenderers, 0.5f, 1});
            mr->SetPropertyBlock(block);
        }
        player->Step();
        if (pair.Prepare()) triangles = pair.Vertices() / 3;
    }
};

Stage& Shared() {
    static Stage stage;
    return stage;
}

void BM_MeshRenderersFrame(benchmark::State& state) { Shared().pair.TimeFrame(state, "triangles", Shared().triangles); }
BENCHMARK(BM_MeshRenderersFrame)->Unit(benchmark::kMillisecond);

void BM_OneDrawCall(benchmark::State& state) { Shared().pair.TimeOneDrawCall(state, "triangles", Shared().triangles); }
BENCHMARK(BM_OneDrawCall)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QXBench::Initialize(&argc, argv);
    QXBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Stage& s = Shared();
    double frame = reporter.Median("BM_MeshRenderersFrame"), one = reporter.Median("BM_OneDrawCall");
    if (s.pair.renderer && frame > 0 && one > 0)
        std::printf("%d mesh renderers 1080x2400 on %s: %d triangles in %d draw calls, %.2f ms a frame; the same triangles in one "
                    "pre-built draw call %.2f ms; ratio %s\n",
                    kRenderers, s.pair.renderer->Description().c_str(), s.triangles, s.pair.drawCalls, frame * 1e3, one * 1e3,
                    QXBench::SpreadText(reporter.Ratio("BM_MeshRenderersFrame", "BM_OneDrawCall")).c_str());
    benchmark::Shutdown();
    return 0;
}
