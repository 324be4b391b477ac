#pragma once

#include "engine/scene/scene_graph.h"
#include "engine/scene/template.h"

namespace torvi {

/// Makes a row from its class's template, as the last child of `parent`.
template <class Row>
engine::Ref<Row> AddRow(engine::Object& parent) {
    return engine::Spawn(Row::kTemplate, &parent)->template Get<Row>();
}

/// Makes a row from a template that the caller has looked up once for many rows.
template <class Row>
engine::Ref<Row> AddRow(engine::Object& parent, const engine::Ref<engine::Object>& prototype) {
    return engine::Instantiate(prototype, &parent)->template Get<Row>();
}

/// Switches the object that a widget or a control is on.
template <class Part>
void SetShown(const engine::Ref<Part>& part, bool shown) {
    part->Owner().SetActive(shown);
}

inline void MoveToY(engine::Object& object, float y) {
    const engine::Vec3 position = object.LocalPosition();
    object.SetLocalPosition({position.x, y, position.z});
}

/// Puts `object` level with its sibling, and that far to the right of it.
inline void PlaceRightOf(engine::Object& object, const engine::Object& sibling, float distance) {
    object.SetLocalPosition(sibling.LocalPosition() + engine::Vec3(distance, 0, 0));
}

}  // namespace torvi
