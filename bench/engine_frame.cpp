// One frame of the engine loop with 10,000 live script components, next to a plain
// loop that makes the same hook calls on the same components. The ratio is the cost
// of the frame loop's bookkeeping (phases, start queue, routine phases, destroy pass).
#include "engine/core/Debug.h"
#include "engine/runtime/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptComponent.h"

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
    // The plain loop calls the same virtual hooks through these.
    void CallFixedUpdate() { FixedUpdate(); }
    void CallUpdate() { Update(); }
    void CallLateUpdate() { LateUpdate(); }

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
    for (auto _ : state) {
        for (auto* c : s.components) c->CallFixedUpdate();
        for (auto* c : s.components) c->CallUpdate();
        for (auto* c : s.components) c->CallLateUpdate();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(s.Sum());
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto frame = reporter.times.find("BM_PlayerFrame");
    auto plain = reporter.times.find("BM_PlainLoop");
    if (frame != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
        std::printf("engine frame with %d components: %.1f us, plain loop over the same hooks: %.1f us, ratio %.2fx\n",
                    kComponents, frame->second, plain->second, frame->second / plain->second);
    benchmark::Shutdown();
    return 0;
}
