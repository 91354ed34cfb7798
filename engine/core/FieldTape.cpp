#include "engine/core/FieldTape.h"

#include <algorithm>

namespace Engine {

namespace {
// Skipped fields still take their place on the tape, so the order stays the same.
bool Skipped(int depth, const char* name, const std::vector<std::string>& skip) {
    return depth == 0 && std::find(skip.begin(), skip.end(), name) != skip.end();
}
}  // namespace

class FieldTape::Recorder final : public FieldVisitor {
public:
    Recorder(std::vector<Entry>& out, const std::vector<std::string>& skip) : m_Out(out), m_Skip(skip) {}

    void Value(const char* n, bool& v) override { Put(n, v); }
    void Value(const char* n, int32_t& v) override { Put(n, v); }
    void Value(const char* n, int64_t& v) override { Put(n, v); }
    void Value(const char* n, float& v) override { Put(n, v); }
    void Value(const char* n, double& v) override { Put(n, v); }
    void Value(const char* n, std::string& v) override { Put(n, v); }
    void Value(const char* n, Vector2& v) override { Put(n, v); }
    void Value(const char* n, Vector3& v) override { Put(n, v); }
    void Value(const char* n, Vector4& v) override { Put(n, v); }
    void Value(const char* n, Color& v) override { Put(n, v); }
    void Value(const char* n, Rect& v) override { Put(n, v); }
    void Enum(const char* n, int32_t& v, const std::string&) override { Put(n, v); }
    void ObjectRef(const char* n, ObjectSlot& slot) override { Put(n, slot.get()); }
    void List(const char* n, ListSlot& slot) override {
        if (Skipped(m_Depth, n, m_Skip)) {
            m_Out.emplace_back(std::monostate{});
            return;
        }
        const size_t count = slot.size();
        m_Out.emplace_back(count);
        ++m_Depth;
        for (size_t i = 0; i < count; ++i) slot.element(i, *this);
        --m_Depth;
    }
    void Record(const char* n, const std::function<void(FieldVisitor&)>& fields) override {
        if (Skipped(m_Depth, n, m_Skip)) {
            m_Out.emplace_back(std::monostate{});
            return;
        }
        m_Out.emplace_back(size_t{1});  // the record's fields follow
        ++m_Depth;
        fields(*this);
        --m_Depth;
    }

private:
    template <class T>
    void Put(const char* name, const T& v) {
        if (Skipped(m_Depth, name, m_Skip)) m_Out.emplace_back(std::monostate{});
        else m_Out.emplace_back(v);
    }
    std::vector<Entry>& m_Out;
    const std::vector<std::string>& m_Skip;
    int m_Depth = 0;
};

class FieldTape::Player final : public FieldVisitor {
public:
    Player(const std::vector<Entry>& in, const MapReference& map) : m_In(in), m_Map(map) {}
    bool ok = true;

    void Value(const char*, bool& v) override { Take(v); }
    void Value(const char*, int32_t& v) override { Take(v); }
    void Value(const char*, int64_t& v) override { Take(v); }
    void Value(const char*, float& v) override { Take(v); }
    void Value(const char*, double& v) override { Take(v); }
    void Value(const char*, std::string& v) override { Take(v); }
    void Value(const char*, Vector2& v) override { Take(v); }
    void Value(const char*, Vector3& v) override { Take(v); }
    void Value(const char*, Vector4& v) override { Take(v); }
    void Value(const char*, Color& v) override { Take(v); }
    void Value(const char*, Rect& v) override { Take(v); }
    void Enum(const char*, int32_t& v, const std::string&) override { Take(v); }
    void ObjectRef(const char*, ObjectSlot& slot) override {
        const Entry* e = Next();
        if (!e || std::holds_alternative<std::monostate>(*e)) return;
        const auto* target = std::get_if<Ref<Object>>(e);
        if (!target) {
            ok = false;
            return;
        }
        slot.set(*target ? m_Map(*target) : Ref<Object>());
    }
    void List(const char*, ListSlot& slot) override {
        const Entry* e = Next();
        if (!e || std::holds_alternative<std::monostate>(*e)) return;
        const auto* count = std::get_if<size_t>(e);
        if (!count) {
            ok = false;
            return;
        }
        slot.resize(*count);
        for (size_t i = 0; i < *count && ok; ++i) slot.element(i, *this);
    }
    void Record(const char*, const std::function<void(FieldVisitor&)>& fields) override {
        const Entry* e = Next();
        if (!e || std::holds_alternative<std::monostate>(*e)) return;
        if (!std::holds_alternative<size_t>(*e)) {
            ok = false;
            return;
        }
        fields(*this);
    }

private:
    const Entry* Next() {
        if (!ok || m_Pos >= m_In.size()) {
            ok = false;
            return nullptr;
        }
        return &m_In[m_Pos++];
    }
    template <class T>
    void Take(T& v) {
        const Entry* e = Next();
        if (!e || std::holds_alternative<std::monostate>(*e)) return;
        if (const T* value = std::get_if<T>(e)) v = *value;
        else ok = false;
    }
    const std::vector<Entry>& m_In;
    const MapReference& m_Map;
    size_t m_Pos = 0;
};

void FieldTape::Record(Object& from, const std::vector<std::string>& skip) {
    m_Entries.clear();
    Recorder recorder(m_Entries, skip);
    from.Fields(recorder);
}

bool FieldTape::Play(Object& to, const MapReference& map) const {
    Player player(m_Entries, map);
    to.Fields(player);
    return player.ok;
}

}  // namespace Engine
