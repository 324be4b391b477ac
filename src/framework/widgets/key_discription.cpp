/*
 * Keeps a row of key hints in which the slots in use stand in front, without gaps. Init collects
 * the slots and must come first; Set and Remove then rotate slots within szKeys, and Reposition
 * turns the new order into positions. dictKeys tells which object shows a key, and SlotOf finds
 * that object's present place in the row.
 */
#include "framework/widgets/key_discription.h"

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace torvi {

void KeyDiscription::Describe(engine::Schema<KeyDiscription>& schema) {
    schema.Optional("CellWidth", &KeyDiscription::CellWidth);
}

void KeyDiscription::Init(const UILayer&) {
    const engine::Ref<engine::Object> grid = Owner().Find("Content/Grid");
    szKeys.clear();
    for (int number = 1; number <= grid->ChildCount(); ++number) {
        // The slots must be named "1", "2" and so on without a gap. An empty grid makes the at(0)
        // below throw.
        const engine::Ref<engine::Object> slot = grid->Find(std::to_string(number));
        szKeys.push_back({slot, slot->Find("Sprite")->Get<engine::Sprite>(), slot->Find("Warn")->Get<engine::Sprite>(),
                          slot->GetInChildren<engine::Label>()});
        szKeys.back().warn->Owner().SetActive(false);
    }
    startPosition = szKeys.at(0).obj->LocalPosition();
    Clear();
    Reposition();
}

std::vector<KeyDiscription::Key>::iterator KeyDiscription::SlotOf(XboxKeyCode key) {
    const auto used = dictKeys.find(key);
    if (used == dictKeys.end()) return szKeys.end();
    // Matched by object, since rotation changes a slot's index but not its object.
    return std::ranges::find(szKeys, used->second.obj, &Key::obj);
}

void KeyDiscription::Set(XboxKeyCode key, const std::string& text) {
    if (const auto slot = SlotOf(key); slot != szKeys.end()) return slot->brief->SetText(text);
    const auto free = std::ranges::find_if(szKeys, [](const Key& slot) { return !slot.obj->IsActiveSelf(); });
    if (free == szKeys.end()) return;

    // While A is not shown, SlotOf gives the end and the minimum is the free slot. With B, X, A in
    // use, a new Y takes index 2 and A moves to 3.
    const auto place = key == XboxKeyCode::B ? szKeys.begin() : std::min(free, SlotOf(XboxKeyCode::A));
    // The slots themselves change places, so that a warning mark stays with its key.
    std::rotate(place, free, free + 1);
    place->obj->SetActive(true);
    place->warn->Owner().SetActive(false);
    place->brief->SetText(text);
    place->key->SetSpriteName(std::string(NameOf(key)));
    place->keyCode = key;
    dictKeys.insert_or_assign(key, *place);
    Reposition();
}

void KeyDiscription::Remove(XboxKeyCode key) {
    const auto slot = SlotOf(key);
    if (slot == szKeys.end()) return;
    slot->obj->SetActive(false);
    dictKeys.erase(key);
    // The emptied slot goes to the very end, which closes the gap.
    std::rotate(slot, slot + 1, szKeys.end());
    Reposition();
}

void KeyDiscription::Clear() {
    dictKeys.clear();
    for (const Key& slot : szKeys) slot.obj->SetActive(false);
}

void KeyDiscription::SetWarn(XboxKeyCode key, bool on) {
    if (const auto slot = SlotOf(key); slot != szKeys.end()) slot->warn->Owner().SetActive(on);
}

void KeyDiscription::Reposition() {
    for (std::size_t i = 0; i < szKeys.size(); ++i) {
        szKeys[i].obj->SetLocalPosition(startPosition - engine::kRight * (static_cast<float>(i) * CellWidth));
    }
}

}  // namespace torvi
