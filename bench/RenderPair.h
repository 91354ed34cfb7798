#pragma once
// The pair every render benchmark times on one context: a whole frame through the
// renderer, and the very vertices of that frame in one pre-built draw call.
#include "engine/render/ScreenRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace QXBench {

struct RenderPair {
    std::unique_ptr<Engine::ScreenRenderer> renderer;
    Engine::ScreenRenderer::StaticMesh prebuilt;
    std::string why;
    int drawCalls = 0;

    // Renders the staged scene once and keeps its vertices for the one-call side.
    bool Prepare() {
        renderer = Engine::ScreenRenderer::Create(&why);
        if (!renderer) return false;
        renderer->Render();
        drawCalls = renderer->LastFrame().drawCalls;
        prebuilt = renderer->CreateStaticMesh(renderer->LastDrawList().vertices);
        return true;
    }
    int Vertices() const { return renderer ? static_cast<int>(renderer->LastFrame().vertices) : 0; }

    // `counter` names what the frame is made of (quads, triangles), counted `count` times.
    void TimeFrame(benchmark::State& state, const char* counter, int count) {
        if (!renderer) return state.SkipWithError(("no pictures: " + why).c_str());
        for (auto _ : state) {
            renderer->Render();
            renderer->Finish();
        }
        state.counters["draw_calls"] = renderer->LastFrame().drawCalls;
        state.counters[counter] = count;
    }
    void TimeOneDrawCall(benchmark::State& state, const char* counter, int count) {
        if (!renderer) return state.SkipWithError(("no pictures: " + why).c_str());
        for (auto _ : state) {
            renderer->DrawStaticMesh(prebuilt);
            renderer->Finish();
        }
        state.counters["draw_calls"] = 1;
        state.counters[counter] = count;
    }
};

}  // namespace QXBench
