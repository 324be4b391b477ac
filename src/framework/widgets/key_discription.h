#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "framework/windows/xbox_key.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace torvi {

class UILayer;

/// The key-hint bar of a controller build: a row of slots, from right to left, each with a key and what it does.
/// B always stands first and A last.
class KeyDiscription : public engine::Component {
public:
    /// A slot. It is in use while its object is active.
    struct Key {
        engine::Ref<engine::Object> obj;
        engine::Ref<engine::Sprite> key;
        engine::Ref<engine::Sprite> warn;
        engine::Ref<engine::Label> brief;
        XboxKeyCode keyCode = XboxKeyCode::Count;
    };

    static void Describe(engine::Schema<KeyDiscription>& schema);

    void Init(const UILayer& layer);
    bool show() const { return Owner().IsActiveSelf(); }
    void setShow(bool visible) { Owner().SetActive(visible); }

    /// A new key is ignored while every slot is in use.
    void Set(XboxKeyCode key, const std::string& text);
    void Remove(XboxKeyCode key);
    void Clear();
    void SetWarn(XboxKeyCode key, bool on);
    static std::string GetKeySprite(XboxKeyCode key) { return key == XboxKeyCode::A ? "A" : ""; }

    float CellWidth = 100;
    /// Those in use come first.
    std::vector<Key> szKeys;
    /// The slots in use, by the key that each shows.
    std::map<XboxKeyCode, Key> dictKeys;

private:
    std::vector<Key>::iterator SlotOf(XboxKeyCode key);
    void Reposition();

    engine::Vec3 startPosition{0};
};

}  // namespace torvi
