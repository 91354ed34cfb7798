// Instantiate of a UI template (the start screen as the framework ships it) next to the
// least any copy must do: the same objects and components created bare, with no field
// copied. The ratio is what copying the fields through the tree's document costs.
#include "engine/core/Debug.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/runtime/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTree.h"
#include "engine/scene/Transform.h"
#include "framework/launcher/LauncherTemplates.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// The player is declared first and so destroyed last, after the reference to the template. The two
// counts are taken once, while nothing is timed, and serve the counters and the final report.
struct Stage {
    std::unique_ptr<Engine::Player> player;
    Engine::Ref<Engine::GameObject> original;
    int objects = 0, components = 0;
    Stage() {
        Engine::Debug::SetConsoleEnabled(false);
        player = std::make_unique<Engine::Player>(Engine::PlayerOptions{});
        QXGame::LauncherTemplates::Register();
        // Load can come back empty. The counts then stay 0, and main stops before a benchmark
        // dereferences the template.
        original = Engine::BuiltinResources::Load<Engine::GameObject>("UIStart");
        if (original) Count(*original);
    }
    // Walks the tree depth first and counts the object it is given as well, so a root with two
    // leaf children gives objects = 3.
    void Count(const Engine::GameObject& go) {
        ++objects;
        components += static_cast<int>(go.Components().size());
        const Engine::Transform& t = go.GetTransform();
        for (int i = 0; i < t.GetChildCount(); ++i) Count(t.GetChild(i)->GetGameObject());
    }
};

// The stage is built on the first call. Main makes that call before the benchmarks run, so loading
// the template falls outside the timings.
Stage& Shared() {
    static Stage stage;
    return stage;
}

// The same tree, objects and components only.
Engine::Ref<Engine::GameObject> BareCopy(const Engine::GameObject& from, Engine::Transform* parent) {
    auto go = Engine::GameObject::Create(from.GetName());
    // The new object already has a Transform, which the lines below use, so the source's is
    // skipped. The others are created from their type name, since the concrete type is not known
    // here.
    for (Engine::Component* c : from.Components())
        if (!dynamic_cast<Engine::Transform*>(c)) go->AddComponent(std::string(c->TypeName()));
    if (parent) go->GetTransform().SetParent(parent, false);
    const Engine::Transform& t = from.GetTransform();
    for (int i = 0; i < t.GetChildCount(); ++i) BareCopy(t.GetChild(i)->GetGameObject(), &go->GetTransform());
    return go;
}


void BM_Instantiate(benchmark::State& state) {
    Stage& s = Shared();
    for (auto _ : state) {
        auto copy = Engine::Instantiate(s.original);
        benchmark::DoNotOptimize(copy.Get());
        // Destroying the copy and stepping the player stay out of the figure, and copies do not
        // pile up from one iteration to the next.
        state.PauseTiming();
        Engine::Object::DestroyImmediate(copy);
        s.player->Step();
        state.ResumeTiming();
    }
    state.counters["objects"] = s.objects;
    state.counters["components"] = s.components;
}

// Pauses around the same clean-up as BM_Instantiate, so the two timings differ in how the copy is
// made and in nothing else.
void BM_BareObjects(benchmark::State& state) {
    Stage& s = Shared();
    for (auto _ : state) {
        auto copy = BareCopy(*s.original, nullptr);
        benchmark::DoNotOptimize(copy.Get());
        state.PauseTiming();
        Engine::Object::DestroyImmediate(copy);
        s.player->Step();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Instantiate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QXBench::Initialize(&argc, argv);
    if (!Shared().original) {
        std::fprintf(stderr, "the start screen template is missing\n");
        return 1;
    }
    QXBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The medians are in seconds, hence the factor 1e6 for microseconds.
    const double copy = reporter.Median("BM_Instantiate") * 1e6, bare = reporter.Median("BM_BareObjects") * 1e6;
    if (bare > 0)
        std::printf("\nInstantiate of the start screen (%d objects, %d components): %.1f us; bare objects %.1f us; ratio %s\n",
                    Shared().objects, Shared().components, copy, bare,
                    QXBench::SpreadText(reporter.Ratio("BM_Instantiate", "BM_BareObjects")).c_str());
    benchmark::Shutdown();
    return 0;
}
