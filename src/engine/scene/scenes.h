#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/shared.h"

namespace engine {

class Object;

/// Whether a scene replaces the loaded ones or joins them.
enum class SceneMode { Single, Additive };

/// A scene on its way in. Its file is read at the start of the next frame, and it is activated at the start of the
/// first frame after that in which it is allowed to: never inside the call that allows it.
class SceneLoad {
public:
    /// Where the progress rests while activation is held back.
    static constexpr float kReadyProgress = 0.9f;

    SceneLoad(std::string name, SceneMode mode);
    ~SceneLoad();

    float Progress() const { return done_ ? 1 : tree_ ? kReadyProgress : 0; }
    /// Also true after a failure.
    bool IsDone() const { return done_; }
    /// The scene's file is broken. That has been logged, and the loaded scenes are as they were.
    bool HasFailed() const { return failed_; }
    void AllowActivation(bool allow) { allowed_ = allow; }

private:
    friend class Scenes;

    std::string name_;
    SceneMode mode_;
    std::unique_ptr<Object> tree_;
    bool allowed_ = true;
    bool done_ = false;
    bool failed_ = false;
};

/// Loads the scenes that the project lists, from `Scenes/<name>.scene.json`.
class Scenes {
public:
    bool Exists(std::string_view name) const;
    int Count() const;
    /// The scene last loaded in single mode.
    const std::string& CurrentName() const { return current_; }

    /// A scene that the project does not list is an error.
    std::shared_ptr<SceneLoad> Load(std::string_view name, SceneMode mode = SceneMode::Single);
    std::shared_ptr<SceneLoad> Load(int index);
    /// For start-up, outside any hook. Here the scene need not be listed. A broken file raises a `ContentError`.
    void LoadNow(std::string_view name);

    /// The objects of a scene under one holder, outside the scene.
    static std::unique_ptr<Object> Build(std::string_view name);

    /// For the frame loop.
    void Advance();

private:
    void Activate(SceneLoad& load);

    std::string current_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
};

}  // namespace engine
