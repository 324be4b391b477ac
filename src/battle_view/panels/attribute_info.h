#pragma once

#include "engine/scene/object.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace torvi {

/// One thing to spend a point on in the victory panel. Its button has the children "enable" and "disable".
class AttributeInfo : public engine::Component {
public:
    static void Describe(engine::Schema<AttributeInfo>& schema);

    void setAddBtnEnabled(bool enabled);
    void updateAddBtnStatus();

    engine::Ref<engine::Label> level;
    engine::Ref<engine::Button> addBtn;
    bool isAddBtnEnabled = false;
};

}  // namespace torvi
