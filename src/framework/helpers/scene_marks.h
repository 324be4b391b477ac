#pragma once

#include "engine/scene/object.h"

namespace engine {
class Widget;
}

namespace torvi {

/// Keeps its object across scene loads.
class MarkAsDontDestroyOnLoad : public engine::Component {
public:
    static engine::Ref<MarkAsDontDestroyOnLoad> Instance();

private:
    void OnFirstFrame() override { Owner().KeepAcrossScenes(); }
};

/// Names the widget that a touch area belongs to. It has no behaviour.
class BoxColliderAutoSize : public engine::Component {
public:
    static void Describe(engine::Schema<BoxColliderAutoSize>& schema);
    void ReSize() {}

    engine::Ref<engine::Widget> Target;
};

/// Notes, for whoever edits a scene, which object replaces which. It has no behaviour.
class AutoExchangeScripts : public engine::Component {
public:
    static void Describe(engine::Schema<AutoExchangeScripts>& schema);

    engine::Ref<engine::Object> originalObj;
    engine::Ref<engine::Object> targetObj;
    bool a = false;
    float b = 0;
    int c = 0;
};

/// The limits that an editor would offer for a field.
struct MinMaxRangeAttribute {
    float minLimit;
    float maxLimit;
};

}  // namespace torvi
