/*
 * Connects the tweens to the alpha or colour they change, looking the panel or widget up anew at
 * every read and write instead of keeping it.
 */
#include "engine/ui/color_tweens.h"

#include "engine/scene/scene.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

// Inactive widgets count too, so a tween can work on one that is still hidden.
Widget& WidgetOf(const Component& tween) {
    return Require(tween.GetInChildren<Widget>(Search::IncludeInactive), "a widget to tween");
}

}  // namespace

void TweenAlpha::Describe(Schema<TweenAlpha>& schema) {
    schema.Extends<Tween>().Optional("from", &TweenAlpha::from).Optional("to", &TweenAlpha::to);
}

float TweenAlpha::Value() const {
    const Ref<Panel> panel = Get<Panel>();
    return panel ? panel->Alpha() : WidgetOf(*this).Alpha();
}

// Chooses between panel and widget just as `Value()` does, so that reading and writing meet the
// same alpha.
void TweenAlpha::SetValue(float alpha) {
    const Ref<Panel> panel = Get<Panel>();
    panel ? panel->SetAlpha(alpha) : WidgetOf(*this).SetAlpha(alpha);
}

void TweenColor::Describe(Schema<TweenColor>& schema) {
    schema.Extends<Tween>().Optional("from", &TweenColor::from).Optional("to", &TweenColor::to);
}

Color TweenColor::Value() const {
    return WidgetOf(*this).GetColor();
}

void TweenColor::SetValue(Color color) {
    WidgetOf(*this).SetColor(color);
}

}  // namespace engine
