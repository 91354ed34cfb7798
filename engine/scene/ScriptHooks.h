#pragma once
// The per-frame hooks of a script component and the probe that finds, once per type
// and at compile time, which of them a type overrides. The frame loop keeps a list
// per hook and puts a component only on the lists of hooks its type overrides.
#include <cstdint>
#include <type_traits>

namespace Engine {

class ScriptComponent;

enum class ScriptHook : uint8_t { FixedUpdate = 0, Update = 1, LateUpdate = 2 };
inline constexpr int kScriptHookCount = 3;
inline constexpr uint8_t kAllScriptHooks = (1u << kScriptHookCount) - 1;

constexpr uint8_t ScriptHookBit(ScriptHook hook) { return static_cast<uint8_t>(1u << static_cast<unsigned>(hook)); }

// A hook counts as kept (not overridden) only when T's name for it is, provably, the
// base's own empty function: accessible from here and of the base's member type. Any
// override (public, protected or private, in T or between T and the base), and any
// name that hides the hook, reads as overridden, so a doubtful case is always called.
struct ScriptHookProbe {
    template <class T>
    static constexpr uint8_t OverriddenHooks() {
        using BaseHook = void (ScriptComponent::*)();
        uint8_t mask = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), BaseHook>; })
            mask |= ScriptHookBit(ScriptHook::FixedUpdate);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), BaseHook>; })
            mask |= ScriptHookBit(ScriptHook::Update);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), BaseHook>; })
            mask |= ScriptHookBit(ScriptHook::LateUpdate);
        return mask;
    }
};

}  // namespace Engine
