/*
 * Lists the names of the Side and Axes values in fixed tables, one entry for each value.
 */
#include "engine/ui/side.h"

#include "engine/scene/fields.h"

namespace engine {

std::span<const EnumName<Side>> EnumNames(Side) {
    // Static because the returned span does not own its entries and must outlive the call.
    static constexpr EnumName<Side> kNames[] = {{"BottomLeft", Side::BottomLeft},   {"Bottom", Side::Bottom},
                                                {"BottomRight", Side::BottomRight}, {"Left", Side::Left},
                                                {"Center", Side::Center},           {"Right", Side::Right},
                                                {"TopLeft", Side::TopLeft},         {"Top", Side::Top},
                                                {"TopRight", Side::TopRight}};
    return kNames;
}

// The names stand apart from the numbers, which HasAxis and ScrollView compare with axis indices.
std::span<const EnumName<Axes>> EnumNames(Axes) {
    static constexpr EnumName<Axes> kNames[] = {
        {"Horizontal", Axes::Horizontal}, {"Vertical", Axes::Vertical}, {"Both", Axes::Both}};
    return kNames;
}

}  // namespace engine
