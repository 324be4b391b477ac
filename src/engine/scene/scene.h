#pragma once

// Everything that the source file of a component usually needs. Headers include only engine/scene/object.h.

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
