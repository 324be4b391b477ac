#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class Camera;
class Panel;
class TouchArea;
class UiCamera;
class Widget;

/// What is fainter than this is neither drawn nor touched.
inline constexpr float kLeastVisibleAlpha = 1.0f / 512;

/// The alpha that an object with these, either of which may be null, hands down the tree.
float AlphaOf(const Widget* widget, const Panel* panel);

/// The active objects that take part in the interface, in the one order that drawing and touch share. It is worked
/// out when it is asked for after a change, so frames that neither draw nor touch pay nothing for it.
class UiTree {
public:
    static constexpr int kNone = -1;

    /// Its object is the owner of each of its parts, which die with it. It holds no handle of its own, since most
    /// objects never need one.
    struct Node {
        bool IsSeenBy(const Camera& camera) const;

        Ref<Widget> widget;
        Ref<Panel> panel;
        Ref<TouchArea> area;
        Ref<UiCamera> uiCamera;  ///< the nearest above it
        Layer layer;             ///< its own, or else the nearest above it that is not the default
        int parent;              ///< the nearest node above it
    };

    /// Parents first.
    std::span<const Node> Nodes();
    /// Indices into `Nodes`, from the back to the front.
    std::span<const int> Order();

    /// For the changes of order that the scene graph does not know of.
    void Invalidate() { sceneVersion_ = 0; }
    std::uint64_t NextOpening() { return ++openings_; }

private:
    /// What an object inherits from those above it.
    struct Context {
        int node = kNone;
        int panel = kNone;
        int depth = 0;
        Layer layer;
        const Ref<UiCamera>* uiCamera = nullptr;  // held by the walk above, for as long as it goes on below
    };

    /// A widget or a whole panel, among the members of the panel around it. Members compare in their order.
    struct Member {
        int panel;
        int panelDepth;
        std::uint64_t opening;
        int depth;
        int node;
        bool isPanel;

        auto operator<=>(const Member&) const = default;
    };

    void Refresh();
    void Collect(Object& object, Context context);
    void AppendMembersOf(int panel);

    std::vector<Node> nodes_;
    std::vector<Member> members_;
    std::vector<int> order_;
    std::uint64_t sceneVersion_ = 0;
    std::uint64_t openings_ = 0;
};

}  // namespace engine
