// One frame of the engine loop with 10,000 live script components, next to a plain
// loop that makes the same hook calls on the same components. The plain loop calls
// each hook through the vtable, as the engine must (its loop lives in another library
// and cannot know the component's type), so the ratio is the cost of the frame loop's
// bookkeeping (phases, start queue, routine phases, destroy pass) and nothing else.
#include "engine/core/Debug.h"
#include "engine/runtime/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptComponent.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kComponents = 10000;
constexpr double kFrame = 0.02;  // one fixed step per frame at the default fixed delta

class FrameWork : public Engine::ScriptComponent {
    QX_OBJECT("BenchFrameWork")
public:
    uint64_t work = 0;
    // Pointers to the virtual hooks: a call through one dispatches through the vtable.
    using Hook = void (FrameWork::*)();
    static Hook FixedHook() { return &FrameWork::FixedUpdate; }
    static Hook UpdateHook() { return &FrameWork::Update; }
    static Hook LateHook() { return &FrameWork::LateUpdate; }

protected:
    void FixedUpdate() override { work += 1; }
    void Update() override { work += 2; }
    void LateUpdate() override { work += 3; }
};
QX_REGISTER_TYPE(FrameWork, Engine::ScriptComponent)

struct Scene {
    std::unique_ptr<Engine::Player> player;
    std::vector<FrameWork*> components;
    Scene() {
        Engine::Debug::SetConsoleEnabled(false);
        player = std::make_unique<Engine::Player>(Engine::PlayerOptions{});
        components.reserve(kComponents);
        for (int i = 0; i < kComponents; ++i) {
            auto go = Engine::GameObject::Create("c" + std::to_string(i));
            components.push_back(go->AddComponent<FrameWork>().Get());
        }
        player->Step(kFrame);  // Start has run for all of them
    }
    uint64_t Sum() const {
        uint64_t s = 0;
        for (auto* c : components) s += c->work;
        return s;
    }
};

Scene& Shared() {
    static Scene scene;
    return scene;
}

void BM_PlayerFrame(benchmark::State& state) {
    Scene& s = Shared();
    for (auto _ : state) s.player->Step(kFrame);
    benchmark::DoNotOptimize(s.Sum());
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainLoop(benchmark::State& state) {
    Scene& s = Shared();
    FrameWork::Hook fixed = FrameWork::FixedHook(), update = FrameWork::UpdateHook(), late = FrameWork::LateHook();
    for (auto _ : state) {
        // Opaque to the optimiser: no call can be resolved at compile time and inlined.
        benchmark::DoNotOptimize(fixed);
        benchmark::DoNotOptimize(update);
        benchmark::DoNotOptimize(late);
        for (auto* c : s.components) (c->*fixed)();
        for (auto* c : s.components) (c->*update)();
        for (auto* c : s.components) (c->*late)();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(s.Sum());
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QXBench::Initialize(&argc, argv);
    QXBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double frame = reporter.Median("BM_PlayerFrame"), plain = reporter.Median("BM_PlainLoop");
    if (frame > 0 && plain > 0)
        std::printf("engine frame with %d components: %.1f us, plain loop over the same hooks (vtable calls): %.1f us, ratio %s\n",
                    kComponents, frame * 1e6, plain * 1e6, QXBench::SpreadText(reporter.Ratio("BM_PlayerFrame", "BM_PlainLoop")).c_str());
    benchmark::Shutdown();
    return 0;
}
