#pragma once

#include <string>

#include "engine/scene/object.h"

namespace engine {
class Label;
}

namespace torvi {

/// A label that counts down in real time, written as a time of day or through a string of the language table.
class TimeShow : public engine::Component {
public:
    static void Describe(engine::Schema<TimeShow>& schema);

    /// With a string id, "$0" to "$3" stand for the day (1 for less than a day), hour, minute and second.
    void Init(int total, std::string stringID, std::string format, engine::Callback<> callback);
    void SetTime();
    void UpdateTime();
    bool isOver() const { return m_n32Time <= 0; }
    int GetNTime() const { return m_n32Time; }

    engine::Ref<engine::Label> m_TShow;

private:
    void OnFrame() override;

    float m_fSTime = 0;
    int m_n32Total = 0;
    int m_n32Time = 0;
    std::string m_stringID;
    std::string m_Format;
    bool flag = false;
    engine::Callback<> m_pfunCallback;
};

/// Shows the whole seconds that are left of a cooldown in real time, and hides itself when it is over.
class UICountDown : public engine::Component {
public:
    static void Describe(engine::Schema<UICountDown>& schema);

    void Init(int seconds, engine::Callback<> onEnd);
    void Stop();

    int CD = 0;
    int value = 0;
    engine::Ref<engine::Label> label;

private:
    void OnFrame() override;

    float startTime = 0;
    engine::Callback<> callback;
};

}  // namespace torvi
