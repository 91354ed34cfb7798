/*
 * Combines per-shader data with process-wide tables for property identifiers, global values and
 * keywords. The tables live in one lazily made object behind a single mutex, which each static
 * accessor takes for its own short step. Overloads taking an identifier first turn it into a name
 * and then use the name's version, so values are stored by name only.
 */
#include "engine/assets/Shader.h"

#include "engine/core/FieldVisitor.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

namespace Engine {

QX_REGISTER_TYPE(Shader, Object)

namespace {
struct Globals {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, Vector4> vectors;
    std::set<std::string> keywords;
};
Globals& G() {
    static Globals* g = new Globals;  // never destroyed: a Player kept in a static may outlive it at exit
    return *g;
}
}  // namespace

void Shader::Fields(FieldVisitor& v) {
    Object::Fields(v);
    v.Field("m_ShaderName", m_ShaderName);
    v.Field("m_Properties", m_Properties);
    v.Field("m_Source", m_Source);
    v.Field("m_RenderQueue", m_RenderQueue);
}

bool Shader::HasProperty(const std::string& name) const {
    return std::find(m_Properties.begin(), m_Properties.end(), name) != m_Properties.end();
}

Ref<Shader> Shader::Find(const std::string& shaderName) {
    // Searches the live shader objects one by one, so the cost grows with their number; if two
    // share a name, the first one listed wins.
    for (auto& s : Object::FindObjectsOfType<Shader>())
        if (s->ShaderName() == shaderName) return s;
    return nullptr;
}

int Shader::PropertyToID(const std::string& name) {
    auto& g = G();
    std::lock_guard lock(g.mutex);
    // Identifiers are positions in the name list plus one: the first name gets 1, the second 2,
    // and 0 is never given out. For a known name emplace changes nothing and yields the old entry,
    // so the list must grow only when one was added.
    auto [it, added] = g.ids.emplace(name, static_cast<int>(g.names.size()) + 1);
    if (added) g.names.push_back(name);
    return it->second;
}

// Returns a copy because another thread may add a name once the lock is released, which can move
// the strings in the list.
std::string Shader::IDToName(int id) {
    auto& g = G();
    std::lock_guard lock(g.mutex);
    if (id < 1 || static_cast<size_t>(id) > g.names.size()) return {};
    return g.names[static_cast<size_t>(id) - 1];
}

void Shader::SetGlobalFloat(const std::string& name, float value) {
    std::lock_guard lock(G().mutex);
    G().floats[name] = value;
}
// IDToName has released the mutex before the named version locks it again; holding it across both
// calls would deadlock, as std::mutex is not recursive.
void Shader::SetGlobalFloat(int id, float value) { SetGlobalFloat(IDToName(id), value); }
float Shader::GetGlobalFloat(const std::string& name) {
    std::lock_guard lock(G().mutex);
    // Looking up with find keeps a read from creating an entry, as operator[] would.
    auto it = G().floats.find(name);
    return it == G().floats.end() ? 0.0f : it->second;
}
float Shader::GetGlobalFloat(int id) { return GetGlobalFloat(IDToName(id)); }
void Shader::SetGlobalColor(const std::string& name, Color value) {
    std::lock_guard lock(G().mutex);
    G().colors[name] = value;
}
Color Shader::GetGlobalColor(const std::string& name) {
    std::lock_guard lock(G().mutex);
    auto it = G().colors.find(name);
    return it == G().colors.end() ? Color{0, 0, 0, 0} : it->second;
}
void Shader::SetGlobalVector(const std::string& name, Vector4 value) {
    std::lock_guard lock(G().mutex);
    G().vectors[name] = value;
}
Vector4 Shader::GetGlobalVector(const std::string& name) {
    std::lock_guard lock(G().mutex);
    auto it = G().vectors.find(name);
    return it == G().vectors.end() ? Vector4{} : it->second;
}
void Shader::EnableKeyword(const std::string& keyword) {
    std::lock_guard lock(G().mutex);
    G().keywords.insert(keyword);
}
void Shader::DisableKeyword(const std::string& keyword) {
    std::lock_guard lock(G().mutex);
    G().keywords.erase(keyword);
}
bool Shader::IsKeywordEnabled(const std::string& keyword) {
    std::lock_guard lock(G().mutex);
    return G().keywords.count(keyword) > 0;
}
// Identifiers and their names survive on purpose of the contract that a name keeps its identifier
// for the whole process; callers may still hold some.
void Shader::ResetGlobals() {
    std::lock_guard lock(G().mutex);
    G().floats.clear();
    G().colors.clear();
    G().vectors.clear();
    G().keywords.clear();
}

}  // namespace Engine
