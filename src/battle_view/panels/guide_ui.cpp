/*
 * Loads one tutorial picture at a time by id and, on disposal, releases it and runs the callback
 * registered in dic for that id.
 */
#include "battle_view/panels/guide_ui.h"

#include "data/language/language_system.h"
#include "engine/assets/resources.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/picture.h"

namespace torvi {
namespace {

/// By id, from 1.
constexpr std::string_view kPictures[] = {"jibencaozuo", "qiehuanmubiao", "tedongdian", "shifangjineng",
                                          "guankajiesuanjiangli"};

}  // namespace

void GuideUI::Describe(engine::Schema<GuideUI>& schema) {
    schema.Required("pic", &GuideUI::pic);
}

void GuideUI::setContent(int guideId) {
    curGuideId = guideId;
    // Ids count from 1 and the array from 0: id 2 takes kPictures[1], while 0 and 6 fail the range
    // check.
    const std::string_view name = guideId >= 1 && guideId <= std::ssize(kPictures) ? kPictures[guideId - 1] : "";
    pic->LoadTexture(fmt::format("Localization\\{}\\textures\\{}", LanguageSystem::lang(), name));
    pic->ResizeToPixels();
}

void GuideUI::disposePic() {
    // Released before the picture lets go of it, while the texture can still be reached.
    if (const auto& texture = pic->GetTexture()) engine::Shared<engine::Resources>().Release(*texture);
    pic->SetTexture(nullptr);
    // The entry leaves the map before its callback runs, so it fires once and may register a new
    // callback under the same id. An id without an entry is skipped.
    if (const auto entry = dic.extract(curGuideId)) entry.mapped()();
}

}  // namespace torvi
