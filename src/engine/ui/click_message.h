#pragma once

#include <string>

#include "engine/ui/control.h"

namespace engine {

/// On a click, sends a message by name, offering its own object. No receiver is required.
class ClickMessage : public Control {
public:
    static void Describe(Schema<ClickMessage>& schema);

    /// Its own object when empty.
    Ref<Object> target;
    std::string functionName;
    bool includeChildren = false;

private:
    void OnPointerClick() override;
};

}  // namespace engine
