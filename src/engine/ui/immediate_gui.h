#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/system.h"
#include "engine/scene/object.h"

namespace engine {

/// Buttons for developers that need no template: a component asks for them anew in every frame. They are laid out in
/// pixels from the top left corner of the screen, over everything else, and go downward outside any group.
/// Reach it with `Shared<ImmediateGui>()`.
class ImmediateGui : public System {
public:
    ImmediateGui() : System(SystemOrder::Cameras) {}

    /// Calls `draw` once in every frame in which `source` is running.
    void AddSource(const Ref<Component>& source, Callback<ImmediateGui&> draw);

    /// As wide as its text, which is also the name of its object. True once after each click.
    bool Button(std::string_view text);
    void Space(float pixels);
    void BeginHorizontal() { Begin(true); }
    void BeginVertical() { Begin(false); }
    void EndGroup();

private:
    struct Source {
        Ref<Component> component;
        Callback<ImmediateGui&> draw;
    };

    /// With y down.
    struct Group {
        bool horizontal;
        Vec2 origin;
        Vec2 size{0};
    };

    void OnLayout() override;
    void Begin(bool horizontal);
    Vec2 Cursor() const;
    void Occupy(Vec2 size);
    Object& NextButton();
    void MakeOverlay();

    std::vector<Source> sources_;
    std::vector<Group> groups_;
    Ref<Object> overlay_;
    Ref<Object> corner_;
    int used_ = 0;
    std::optional<int> clicked_;
};

}  // namespace engine
