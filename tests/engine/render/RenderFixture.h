#pragma once
// A small screen (240 × 160 pixels) with an overlay canvas at scale 1, so canvas units
// are screen pixels from the bottom-left corner, and the test renderer.
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/Texture2D.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "support/PlayerFixture.h"
#include "support/ScreenPicture.h"

#include <functional>
#include <string>

namespace QXTest {

class RenderFixture : public PlayerFixture {
protected:
    static constexpr int kWidth = 240, kHeight = 160;
    void SetUp() override {
        PlayerFixture::SetUp();
        auto& facts = Engine::Device::MutableFacts();
        facts.screenWidth = kWidth;
        facts.screenHeight = kHeight;
        facts.safeArea = {0, 0, kWidth, kHeight};
        QX_REQUIRE_RENDERER();
        renderer = TestRenderer();
        auto go = Engine::GameObject::Create("Canvas", true);
        canvas = go->AddComponent<Engine::Canvas>();
    }
    void TearDown() override {
        KeepPicturesOfFailure();
        PlayerFixture::TearDown();
    }
    // A rectangle of `size` whose bottom-left corner is at `corner` (screen pixels, or
    // units from the parent's bottom-left corner).
    Engine::Ref<Engine::GameObject> Box(const std::string& name, Engine::Vector2 corner, Engine::Vector2 size, Engine::Transform* parent = nullptr) {
        auto go = Engine::GameObject::Create(name, true);
        go->GetTransform().SetParent(parent ? parent : &canvas->GetTransform(), false);
        auto& rt = dynamic_cast<Engine::RectTransform&>(go->GetTransform());
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(corner);  // from the parent's bottom-left corner
        return go;
    }
    Picture Shot(const std::string& label) { return RenderScreen(label); }
    // A texture of w × h pixels coloured by `paint(x, y)` (y up from the bottom row).
    static Engine::Ref<Engine::Texture2D> MakeTexture(int w, int h, const std::function<Engine::Rgba8(int, int)>& paint) {
        std::string rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, '\0');
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Engine::Rgba8 c = paint(x, h - 1 - y);
                size_t at = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
                rgba[at] = static_cast<char>(c.r), rgba[at + 1] = static_cast<char>(c.g), rgba[at + 2] = static_cast<char>(c.b),
                rgba[at + 3] = static_cast<char>(c.a);
            }
        auto t = Engine::Object::Create<Engine::Texture2D>(w, h);
        t->SetPixels32(w, h, std::move(rgba));
        return t;
    }

    // Leaves the world alone on the screen: no canvas, an orthographic camera two units
    // high at z = -10 looking along +z (80 pixels a unit, the origin mid-screen).
    Engine::Ref<Engine::Camera> WorldCamera() {
        Engine::Object::DestroyImmediate(Engine::Ref<Engine::Object>(&canvas->GetGameObject()));
        auto go = Engine::GameObject::Create("Main Camera");
        go->GetTransform().SetPosition({0, 0, -10});
        auto camera = go->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1);
        return camera;
    }
    // A shader declaring `colorName`, drawn in `queue`.
    static Engine::Ref<Engine::Shader> MeshShader(const std::string& colorName, int queue) {
        auto shader = Engine::Object::Create<Engine::Shader>();
        shader->SetShaderName("Test/" + colorName + std::to_string(queue));
        shader->SetPropertyNames({"_MainTex", colorName});
        shader->SetRenderQueue(queue);
        return shader;
    }
    // A material of such a shader with that colour.
    static Engine::Ref<Engine::Material> MeshMaterial(const std::string& colorName, Engine::Color color, int queue = Engine::Shader::kTransparentQueue) {
        auto m = Engine::Object::Create<Engine::Material>(MeshShader(colorName, queue));
        m->SetColor(colorName, color);
        return m;
    }
    // A quad of `size` world units centred on its object at `at`, texture coordinates 0..1
    // from its bottom-left corner, drawn with `material`.
    static Engine::Ref<Engine::MeshRenderer> MeshQuad(Engine::Vector3 at, Engine::Vector2 size, Engine::Ref<Engine::Material> material) {
        auto go = Engine::GameObject::Create("mesh");
        go->GetTransform().SetPosition(at);
        auto mesh = Engine::Object::Create<Engine::Mesh>();
        const float x = size.x / 2, y = size.y / 2;
        mesh->SetVertices({{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}});
        mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        mesh->SetTriangles({0, 1, 2, 2, 3, 0});
        go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        auto mr = go->AddComponent<Engine::MeshRenderer>();
        mr->SetSharedMaterial(std::move(material));
        return mr;
    }

    Engine::ScreenRenderer* renderer = nullptr;
    Engine::Ref<Engine::Canvas> canvas;
};

}  // namespace QXTest
