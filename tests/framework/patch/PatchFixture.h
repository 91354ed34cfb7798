#pragma once
// A player, a content server on 127.0.0.1 that PatchSetting points at, and a host
// component for the patcher's routines.
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptComponent.h"
#include "framework/config/PatchSetting.h"
#include "support/PlayerFixture.h"
#include "support/TestHttpServer.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace QXTest {

class PatchFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        server = std::make_unique<TestHttpServer>(site.Path());
        PointAtServer();
    }
    void TearDown() override {
        server.reset();
        PlayerFixture::TearDown();
    }
    // After a restart the settings assets are fresh again.
    void PointAtServer() {
        QXGame::Config::PatchSetting::Instance().ResCDNBaseURL = server->Url();
        host = Engine::GameObject::Create("host")->AddComponent<Engine::ScriptComponent>();
    }
    // Runs the routine on the host, stepping frames in real time until it ends.
    bool Run(Engine::Routine routine, double seconds = 20) {
        auto co = host->StartCoroutine(std::move(routine));
        return StepInRealTime([&] { return co->IsDone(); }, seconds);
    }
    // A file of the content server, below the project folder.
    void Serve(const std::string& relative, const std::string& content) { site.Write("Ravenhold/" + relative, content); }
    static std::string Path(const std::string& relative) { return "/Ravenhold/" + relative; }

    TempDir site;
    std::unique_ptr<TestHttpServer> server;
    Engine::Ref<Engine::ScriptComponent> host;
};

}  // namespace QXTest
