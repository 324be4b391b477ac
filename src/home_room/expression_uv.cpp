/*
 * Plays a face by moving a material's texture offset from cell to cell at a fixed rate. A run goes
 * row by row from the start cell to the end cell, turns round, comes back and then rests for
 * loopDuration seconds. OnFrame chooses between resting, gathering time and stepping.
 */
#include "home_room/expression_uv.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace torvi {

void ExpressionUV::Describe(engine::Schema<ExpressionUV>& schema) {
    schema.Optional("rowCount", &ExpressionUV::rowCount)
        .Optional("colCount", &ExpressionUV::colCount)
        .Optional("fps", &ExpressionUV::fps)
        .Optional("startRowId", &ExpressionUV::startRowId)
        .Optional("startColId", &ExpressionUV::startColId)
        .Optional("endRowId", &ExpressionUV::endRowId)
        .Optional("endColId", &ExpressionUV::endColId)
        .Optional("loopDuration", &ExpressionUV::loopDuration);
}

void ExpressionUV::OnFirstFrame() {
    rend = Get<engine::Renderer>();
    if (!rend || rowCount <= 0 || colCount <= 0 || fps <= 0) {
        SetEnabled(false);
        return engine::LogError("{}: an expression needs a renderer, rows, columns and a rate", Owner().Path());
    }
    isPlay = true;
    startTime = engine::Time().Game();
    curRow = startRowId;
    curCol = startColId;
    updateTextureOffset();
}

void ExpressionUV::updateTextureOffset() {
    // With 1 row and 3 columns, cell (0, 0) gives (-1, 2) / (3, 1), about (-0.33, 2), which a
    // repeating texture shows as its last column.
    const engine::Vec2 cell{curCol - 1, rowCount - curRow + 1};
    rend->GetMaterial().SetTextureOffset(engine::Material::kMainTexture, cell / engine::Vec2(colCount, rowCount));
}

void ExpressionUV::OnFrame() {
    if (!isPlay) {
        isPlay = engine::Time().Game() - startTime >= loopDuration;
    } else if (curTime < lastTime + 1.0f / static_cast<float>(fps)) {
        curTime += engine::Time().Delta();
    } else {
        reverseFlag ? StepBack() : StepForward();
        updateTextureOffset();
        lastTime = curTime;
    }
}

void ExpressionUV::StepForward() {
    // Rows before the end row run to their last column. With 3 columns and an end at (1, 1), the
    // cells are (0, 0), (0, 1), (0, 2), (1, 0), (1, 1).
    if (curCol < (curRow < endRowId ? colCount - 1 : endColId)) {
        ++curCol;
    } else if (curRow < endRowId) {
        ++curRow;
        curCol = 0;
    } else {
        // The turn uses up a step without moving, so the end cell stays for two periods.
        reverseFlag = true;
    }
}

void ExpressionUV::StepBack() {
    if (curCol > (curRow > startRowId ? 0 : startColId)) {
        --curCol;
    } else if (curRow > startRowId) {
        --curRow;
        curCol = colCount - 1;
    } else {
        isPlay = reverseFlag = false;
        startTime = engine::Time().Game();
    }
}

}  // namespace torvi
