#pragma once

#include "engine/scene/object.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/touch_area.h"

namespace engine {

/// A component that is worked by touch. It adds a `TouchArea` to its object when there is none.
class Control : public Component, public PointerListener {
public:
    Ref<TouchArea> Area() const;

protected:
    void OnCreate() override { Area(); }
};

}  // namespace engine
