/*
 * Starts the UI: it makes the component types known to the registry, adds the asset kinds for
 * atlases and fonts, and then brings up the shared objects that the components work with.
 */
#include "engine/modules.h"
#include "engine/scene/registry.h"
#include "engine/ui/anchor.h"
#include "engine/ui/button.h"
#include "engine/ui/click_message.h"
#include "engine/ui/color_tweens.h"
#include "engine/ui/drag_drop_item.h"
#include "engine/ui/drag_scroll.h"
#include "engine/ui/font.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/paint/widget_painter.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_animation.h"
#include "engine/ui/stretch.h"
#include "engine/ui/text_input.h"
#include "engine/ui/theme.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_root.h"

namespace engine {

void StartUi(Registry& registry) {
    // A new component type of the UI needs an entry in these lists. `Graphic` is abstract and has
    // none.
    registry.Add<UiRoot, UiCamera, Panel, FontHolder>();
    registry.Add<Widget, Label, Sprite, Picture, SpriteAnimation>();
    registry.Add<TweenAlpha, TweenColor>();
    registry.Add<Anchor, Stretch, Grid>();
    registry.Add<TouchArea, Button, ClickMessage, Toggle, Slider, TextInput, DragDropItem>();
    registry.Add<ScrollView, ScrollBar, DragScroll>();
    Shared<Resources>().AddKind(kAssetKind<Atlas>);
    Shared<Resources>().AddKind(kAssetKind<Font>);

    // The results of these calls are dropped; they are made for their effect, so that theme, input
    // and painter are there before a component needs them.
    Shared<UiTheme>();
    Shared<UiInput>();
    Shared<WidgetPainter>();
    // Starts the layout system, which would otherwise join too late for the frame that first needs it.
    ArrangeUi();
}

}  // namespace engine
