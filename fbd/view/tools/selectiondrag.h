// What a move with the left button alone held does with the Select tool and
// the Cuter: the pointer stays in the view while it drags what the press took
// hold of (the selection, a selected wire's segment, a selected wire's end)
// or draws the selection rectangle.
#pragma once
#include "fbd/view/diagramtool.h"

class CSelectionDrag {
public:
    explicit CSelectionDrag(CVorloPCView& view) : m_view(view) {}

    void Move(const ToolPointer& at);

private:
    // The selection's blocks, labels and the wires between its blocks
    // follow the pointer, held inside the pages.
    void MoveSelection(const ToolPointer& at);
    // Moves every selected block, label and wire so that the press point
    // lands on (x, y).
    void PlaceSelection(int x, int y);
    // The grabbed segment of a wire follows the pointer within its wire's
    // ends; returns the cursor that shows which way it moves.
    UINT MoveSegment(const ToolPointer& at);

    CVorloPCView& m_view;
};
