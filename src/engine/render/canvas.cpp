/*
 * Keeps one shared list of the living canvas sources, which each joins in its constructor and
 * leaves in its destructor.
 */
#include "engine/render/canvas.h"

#include "engine/core/shared.h"

namespace engine {
namespace {

struct CanvasSources {
    std::vector<CanvasSource*> list;
};

}  // namespace

CanvasSource::CanvasSource() {
    Shared<CanvasSources>().list.push_back(this);
}

CanvasSource::~CanvasSource() {
    std::erase(Shared<CanvasSources>().list, this);
}

const std::vector<CanvasSource*>& CanvasSource::All() {
    return Shared<CanvasSources>().list;
}

}  // namespace engine
