#pragma once

#include "engine/scene/object.h"

namespace engine {
class Renderer;
}

namespace torvi {

/// Animates a face by stepping its texture through the cells of a sheet, forward and back, and then pausing.
/// The sheet must repeat, and is drawn one cell off: cell (0, 0) is its last column.
class ExpressionUV : public engine::Component {
public:
    static void Describe(engine::Schema<ExpressionUV>& schema);

    void updateTextureOffset();

    int rowCount = 1;
    int colCount = 3;
    /// Cells a second.
    int fps = 3;
    int startRowId = 0;
    int startColId = 0;
    int endRowId = 0;
    int endColId = 0;
    /// The pause between two plays, in seconds.
    float loopDuration = 3.5f;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void StepForward();
    void StepBack();

    engine::Ref<engine::Renderer> rend;
    int curRow = 0;
    int curCol = 0;
    float curTime = 0;
    float lastTime = 0;
    /// When the pause began.
    float startTime = 0;
    bool reverseFlag = false;
    bool isPlay = false;
};

}  // namespace torvi
