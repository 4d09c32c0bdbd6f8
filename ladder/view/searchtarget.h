// CLadderSearchTarget: what the find and replace windows work on. The
// program whose cells they search and write, the document's relay model (the
// operand check), and the edit cursor, scrolling and repaint of the window
// that shows the program. The view hands one to each window; the windows
// never see the view's class.
#pragma once
#include "platform/core/platform.h"

class CLadderProgram;

// The displayed row and grid column of the edit cursor.
struct LadderCursor {
    int Column = 0;
    int Row = 0;
};

class CLadderSearchTarget {
public:
    virtual ~CLadderSearchTarget() = default;

    // The program whose cells are searched and written.
    virtual CLadderProgram& Program() = 0;
    // The document's relay model code (0 without a document).
    virtual int ModelCode() const = 0;
    // The edit cursor, and putting it on grid column `column` of displayed
    // row `row` (a place outside the grid leaves it where it is).
    virtual LadderCursor Cursor() const = 0;
    virtual void SetCursor(int column, int row) = 0;
    // Scrolls displayed row `row` into view.
    virtual void ScrollToRow(int row) = 0;
    virtual void Repaint() = 0;
    // After cells were written: the end of every program edit (recount,
    // field check, scroll range, undo step, document modified).
    virtual void ProgramChanged() = 0;
};
