#pragma once

#include "engine/scene/object.h"

namespace torvi {

/// The phone's panel that shows one thread.
class PostContentShow : public engine::Component {
public:
    void RefreshData();
    void ShowSysAckPostList();
};

}  // namespace torvi
