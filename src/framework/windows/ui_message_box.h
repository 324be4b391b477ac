#pragma once

#include "framework/windows/ui_layer.h"

namespace torvi {

/// A modal box on the stack of `UISystem`. Nothing behind it takes touches.
class UIMessageBox : public UILayer {
public:
    static constexpr int kCancelled = 0;
    static constexpr int kConfirmed = 1;

    static void Describe(engine::Schema<UIMessageBox>& schema);

    Type type() const override { return Type::MessageBox; }
    bool loaded() const override { return true; }
    void setLoaded(bool) override {}
    void Create() override;
    void FinishLoading() override {}
    void OnXboxKey(const KeyEvent& event) override;

    bool isTopMessageBox() const;
    void Show();
    void SetCallback(engine::Callback<int> callback) { m_pfunCallback = std::move(callback); }

    /// These close the box and then call back with the result. A box that is not on top stays open, but calls back.
    virtual void Cancel() { Answer(kCancelled); }
    virtual void Confirm() { Answer(kConfirmed); }
    virtual void Return(int result) { Answer(result); }

private:
    void Answer(int result);

    engine::Callback<int> m_pfunCallback;
};

}  // namespace torvi
