#pragma once

#include "engine/core/shared.h"
#include "engine/scene/object.h"

namespace engine {
class Label;
class TweenPosition;
}  // namespace engine

namespace torvi {

/// The strip at the top of a window that shows the player's coins.
class CurrencyUI : public engine::Component {
public:
    static void Describe(engine::Schema<CurrencyUI>& schema);

    void HideUI();
    void ShowUI();
    void UpdateCurrency();

    engine::Ref<engine::Label> coin;
    /// The part that slides.
    engine::Ref<engine::TweenPosition> par;

private:
    void OnFirstFrame() override { UpdateCurrency(); }
};

/// Attaches the currency bar to windows, and slides it out of view and back.
class CurrencyMgr {
public:
    static CurrencyMgr& Instance() { return engine::Shared<CurrencyMgr>(); }

    /// `parent` carries a panel. A window that has a bar gets no second one.
    void CreatCurrencyUI(engine::Object& parent);
    /// Both act on the first active bar, if there is one.
    void HideCurrencyUI();
    void ShowCurrencyUI();
};

}  // namespace torvi
