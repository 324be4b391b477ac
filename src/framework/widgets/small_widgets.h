#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/fields.h"
#include "framework/helpers/singleton.h"

namespace engine {
class Grid;
class Label;
class Panel;
class Sprite;
}  // namespace engine

namespace torvi {

/// Shows the children of a grid one after another, in real time, and then starts again.
class RollingDots : public engine::Component {
public:
    static void Describe(engine::Schema<RollingDots>& schema);

    void StartRoll();
    void StopRoll();

    float m_fInterval = 0.5f;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void HideDots();

    std::vector<engine::Ref<engine::Object>> dots_;
    std::size_t index_ = 0;
    float lastStep_ = 0;
    bool rolling_ = false;
};

/// A bar that is cut to its value by the clipping panel above it, or scaled when there is none. The foreground's scale
/// is its full length, and it starts at the panel's origin.
class SlicedProgressBar : public engine::Component {
public:
    static void Describe(engine::Schema<SlicedProgressBar>& schema);

    float value = 0;
    engine::Ref<engine::Sprite> foreground;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    engine::Ref<engine::Panel> clip_;
    engine::Vec3 fullScale_{1};
};

/// Gives a sprite its atlas and name in one step.
class SpriteLoader : public Singleton<SpriteLoader> {
public:
    void SpriteLoad(const engine::Ref<engine::Sprite>& target, std::string targetName,
                    std::string_view atlasPath) const;
};

enum class GridPivot { Center, Right, Left };

constexpr std::array<engine::EnumName<GridPivot>, 3> EnumNames(GridPivot) {
    return {{{"Center", GridPivot::Center}, {"Right", GridPivot::Right}, {"Left", GridPivot::Left}}};
}

/// Moves a grid sideways so that its middle, last or first cell stands where the grid started.
class GridAutoCenter : public engine::Component {
public:
    static void Describe(engine::Schema<GridAutoCenter>& schema);

    void Init();
    void RefreshPosition();

    GridPivot m_ePivot = GridPivot::Center;

private:
    engine::Ref<engine::Grid> grid_;
    engine::Vec3 start_{0};
};

/// The looks of a tab. Its operations are bound to a toggle's change event, and follow that toggle.
class ToggleManager : public engine::Component {
public:
    static void Describe(engine::Schema<ToggleManager>& schema);

    void IsActive();
    void IsActivePhonePage();
};

/// Narrows a label by the width of its neighbour.
class UILabelAutoWidth : public engine::Component {
public:
    static void Describe(engine::Schema<UILabelAutoWidth>& schema);

    engine::Ref<engine::Object> m_pobjLeft;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    engine::Ref<engine::Label> label_;
    float fullWidth_ = 0;
};

}  // namespace torvi
