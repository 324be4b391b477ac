#pragma once

#include <string>

#include "engine/core/json.h"
#include "story/torvi_user_data.h"

// The stored form of the story's save. Old saves must stay readable, so keys keep their spelling and order.
namespace torvi::save_format {

engine::Json WritePlayerInfo(const TorviUserData& save, const TorviUserData::Party& party);
/// What a reset starts from: the progress, with a placeholder in each slot of the party.
engine::Json WriteResetRecord(const TorviUserData& save);

// These raise an error when a key is missing or its value is bad.
StoryProgress ReadProgress(const engine::Json& record);

}  // namespace torvi::save_format
