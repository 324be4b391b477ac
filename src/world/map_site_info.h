#pragma once

#include "data/tables/world_tables.h"
#include "engine/scene/object.h"

namespace torvi {

/// A quest point of a district.
class MapSiteInfo : public engine::Component {
public:
    void RefreshData();

    std::shared_ptr<QuestInfo> _info;
};

}  // namespace torvi
