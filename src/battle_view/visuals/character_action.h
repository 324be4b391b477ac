#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/object.h"

namespace engine {
struct AnimationEvent;
}

namespace torvi {

class BattleGround;
class Character;

/// Something that a fighter's animation can ask for by name.
class CharacterAction {
public:
    enum class Type { AllAttack, ShakeCamera };

    /// `ID` is the name of a `Type`. Any other text is logged and gives none.
    static std::unique_ptr<CharacterAction> Create(std::string_view ID);
    static bool Contains(std::string_view ID);
    /// Lets the parts of a plain effect loose at the place of `tsf`.
    static void CreateEffect(const std::string& name, const engine::Ref<engine::Object>& tsf);

    virtual ~CharacterAction() = default;

    void Init(std::string id, const engine::AnimationEvent& args, const engine::Ref<Character>& actor,
              const engine::Ref<BattleGround>& battle);
    virtual void OnInit(const engine::AnimationEvent&) {}
    virtual void Work() {}

    std::string ID;
    engine::Ref<Character> caster;
    engine::Ref<BattleGround> battleMainLogic;
};

class Action_AllAttack : public CharacterAction {
public:
    void Work() override {}
};

class Action_ShakeCamera : public CharacterAction {
public:
    void OnInit(const engine::AnimationEvent& args) override;
    void Work() override;

    int level = 0;
};

}  // namespace torvi
