#pragma once

#include <array>

#include "engine/scene/fields.h"

namespace engine {
class Grid;
class Label;
}  // namespace engine

namespace torvi {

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
