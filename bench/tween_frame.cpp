// One frame of the engine loop advancing 10,000 running tweens, next to a plain loop
// that computes the same eased values through the same indirect calls (the ease
// through its function pointer, the value hook through the vtable) over the same
// tweens. The ratio is what the tween base and the frame loop add on top of the
// arithmetic. Allocations are counted over many frames: a running tween allocates
// nothing per frame.
#include "engine/animation/ValueTweener.h"
#include "engine/core/Debug.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {
std::atomic<long long> g_Allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 0.02;  // one fixed step per frame at the default fixed delta

class BenchTween : public Engine::ValueTweener {
    QX_OBJECT("BenchTween")
public:
    double sum = 0;
    // Public so the plain loop can call the very hook through a member pointer.
    void OnValueUpdate(float value, bool) override { sum += value; }
};

// What the plain loop keeps per tween: the same numbers the tween base keeps.
struct PlainTween {
    float factor;
    float amountPerDelta;
    Engine::EaseType ease;
    float from, to;
    BenchTween* hook;
};

struct Scene {
    std::unique_ptr<Engine::Player> player;
    std::vector<BenchTween*> tweens;
    std::vector<PlainTween> plain;
    Scene() {
        Engine::Debug::SetConsoleEnabled(false);
        player = std::make_unique<Engine::Player>(Engine::PlayerOptions{});
        Engine::Time::SetTimeScale(1);
        tweens.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) {
            auto go = Engine::GameObject::Create("t" + std::to_string(i));
            auto t = go->AddComponent<BenchTween>();
            t->duration = 1.0f + 0.1f * static_cast<float>(i % 7);
            t->loopStyle = Engine::Tweener::LoopStyle::Loop;  // keeps running for ever
            t->easeType = static_cast<Engine::EaseType>(1 + i % (Engine::Ease::Count - 1));
            t->ignoreTimeScale = false;
            t->from = 0;
            t->to = static_cast<float>(i % 100);
            t->PlayForward();
            tweens.push_back(t.Get());
            plain.push_back({0, 1.0f / t->duration, t->easeType, t->from, t->to, t.Get()});
        }
        player->Step(kFrame);  // Start has run for all of them
    }
    double Sum() const {
        double s = 0;
        for (auto* t : tweens) s += t->sum;
        return s;
    }
};

Scene& Shared() {
    static Scene scene;
    return scene;
}

void BM_TweenFrame(benchmark::State& state) {
    Scene& s = Shared();
    const long long before = g_Allocations.load();
    for (auto _ : state) s.player->Step(kFrame);
    state.counters["allocs/frame"] = static_cast<double>(g_Allocations.load() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(s.Sum());
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainLoop(benchmark::State& state) {
    Scene& s = Shared();
    void (BenchTween::*hook)(float, bool) = &BenchTween::OnValueUpdate;
    const float dt = static_cast<float>(kFrame);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hook);  // no call resolved at compile time
        for (PlainTween& p : s.plain) {
            p.factor += dt * p.amountPerDelta;
            if (p.factor > 1) p.factor -= std::floor(p.factor);
            const float eased = Engine::Ease::Get(p.ease)(p.factor);
            (p.hook->*hook)(p.from + (p.to - p.from) * eased, false);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(s.Sum());
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QXBench::Initialize(&argc, argv);
    QXBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Allocations over 200 frames outside any timing.
    Scene& s = Shared();
    const long long before = g_Allocations.load();
    for (int i = 0; i < 200; ++i) s.player->Step(kFrame);
    const double perFrame = static_cast<double>(g_Allocations.load() - before) / 200.0;
    double frame = reporter.Median("BM_TweenFrame"), plain = reporter.Median("BM_PlainLoop");
    if (frame > 0 && plain > 0)
        std::printf("frame advancing %d tweens: %.1f us, plain loop over the same eased values and hooks: %.1f us, ratio %s (goal within 2x); "
                    "allocations per frame: %.2f\n",
                    kTweens, frame * 1e6, plain * 1e6, QXBench::SpreadText(reporter.Ratio("BM_TweenFrame", "BM_PlainLoop")).c_str(), perFrame);
    benchmark::Shutdown();
    return 0;
}
