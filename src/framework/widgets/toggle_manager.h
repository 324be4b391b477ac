#pragma once

#include "engine/scene/object.h"

namespace torvi {

/// The looks of a tab. Its operations are bound to a toggle's change event, and follow that toggle.
class ToggleManager : public engine::Component {
public:
    static void Describe(engine::Schema<ToggleManager>& schema);

    void IsActive();
    void IsActivePhonePage();
};

}  // namespace torvi
