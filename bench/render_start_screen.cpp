// One frame of the start screen during a download (the framework's UI root and start
// screen on a 1080 x 2400 phone: background, version line, status line, progress bar,
// repair button), drawn by the renderer from the canvases (canvas update, batching,
// glyph lookups, vertex upload, one draw call per batch, finished on the GPU), next to
// the same quads drawn from one vertex buffer built beforehand in one draw call on
// the same context. The ratio is the cost of building and batching a frame.
#include "RatioReporter.h"
#include "RenderPair.h"
#include "engine/core/Debug.h"
#include "engine/platform/Device.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/runtime/Player.h"
#include "engine/scene/ObjectTree.h"
#include "engine/ui/Text.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/launcher/UIStart.h"
#include "framework/ui/ProgressBar.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct Stage {
    std::unique_ptr<Engine::Player> player;
    QXBench::RenderPair pair;
    int quads = 0;

    Stage() {
        Engine::Debug::SetConsoleEnabled(false);
        player = std::make_unique<Engine::Player>(Engine::PlayerOptions{});
        auto& facts = Engine::Device::MutableFacts();
        facts.screenWidth = 1080;
        facts.screenHeight = 2400;
        facts.safeArea = {0, 0, 1080, 2310};
        Engine::Instantiate(Engine::BuiltinResources::Load<Engine::GameObject>("UIRootController"));
        player->Step();
        // Created but never stepped: its patch run does not start, the texts are set by hand.
        auto screen = QXGame::Common::FrameworkUtils::CreateUIByResName("UIStart");
        auto start = screen ? screen->GetComponent<QXGame::UIStart>() : nullptr;
        if (start) {
            start->versionInfoText->SetText("Version: 1.0.0 | 1 | Official | release");
            start->msgText->SetText("正在下载游戏资源，3/12M 已下载");
            start->mainProgress->GetGameObject().SetActive(true);
            start->mainProgress->SetMaxProgress(12);
            start->mainProgress->SetProgress(3);
        }
        if (pair.Prepare()) quads = pair.Vertices() / 6;
    }
};

Stage& Shared() {
    static Stage stage;
    return stage;
}

void BM_StartScreenFrame(benchmark::State& state) { Shared().pair.TimeFrame(state, "quads", Shared().quads); }
BENCHMARK(BM_StartScreenFrame)->Unit(benchmark::kMillisecond);

void BM_OneDrawCall(benchmark::State& state) { Shared().pair.TimeOneDrawCall(state, "quads", Shared().quads); }
BENCHMARK(BM_OneDrawCall)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QXBench::Initialize(&argc, argv);
    QXBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Stage& s = Shared();
    double frame = reporter.Median("BM_StartScreenFrame"), one = reporter.Median("BM_OneDrawCall");
    if (s.pair.renderer && frame > 0 && one > 0)
        std::printf("start screen 1080x2400 on %s: %d quads in %d draw calls, %.2f ms a frame; the same quads in one "
                    "pre-built draw call %.2f ms; ratio %s (goal <= 2x)\n",
                    s.pair.renderer->Description().c_str(), s.quads, s.pair.drawCalls, frame * 1e3, one * 1e3,
                    QXBench::SpreadText(reporter.Ratio("BM_StartScreenFrame", "BM_OneDrawCall")).c_str());
    benchmark::Shutdown();
    return 0;
}
