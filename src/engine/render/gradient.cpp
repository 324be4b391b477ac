#include "engine/render/gradient.h"

#include "engine/scene/schema.h"

namespace engine {

void Gradient::Read(const Json& json, Object*) {
    // A single colour can be an array too, but then it ends in a number.
    const bool several = json.IsArray() && json.Size() > 0 && !json[json.Size() - 1].IsNumber();
    ReadValue(stops_, several ? json : Json::Array({json}));
}

Color Gradient::At(float t) const {
    if (stops_.empty()) return kWhite;
    const float place = Clamp01(t) * static_cast<float>(stops_.size() - 1);
    const auto before = static_cast<std::size_t>(place);
    return Lerp(stops_[before], stops_[std::min(before + 1, stops_.size() - 1)], place - static_cast<float>(before));
}

}  // namespace engine
