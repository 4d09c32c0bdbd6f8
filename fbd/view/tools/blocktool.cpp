// A block tool: a press where a block may be dropped places a block of the
// tool's type (CVorloPCView::PlaceBlock); the pointer shows the block cursor
// where a press would place one.
#include "fbd/view/diagramtool.h"

#include "fbd/dialogs/fbdres.h"
#include "fbd/view/vorlopcview.h"

namespace {

// A block is dropped this far inside the pages' right and bottom edges at
// the least (logical pixels), so that its drawing stays on them.
constexpr int kDropMarginRight = 25;
constexpr int kDropMarginBottom = 30;

class CBlockTool : public CDiagramTool {
public:
    using CDiagramTool::CDiagramTool;

    void Press(const ToolPointer& at) override
    {
        // A placement that stops (no free operand, a limit, a cancelled
        // dialog) ends the press.
        if (View().Interaction().BlockDropAllowed() && !View().PlaceBlock())
            return;
        EndPress(at);
    }
    void Move(const ToolPointer& at) override
    {
        UINT cursor = 0;
        if (View().Tool().PlacesBlock()) {
            View().Interaction().SetBlockDropAllowed(InPages(at, kDropMarginRight, kDropMarginBottom));
            if (View().Interaction().BlockDropAllowed())
                cursor = IDC_CURSOR_BLOCK;
        }
        RedrawWithCursor(cursor);
    }
};

} // namespace

std::unique_ptr<CDiagramTool> MakeBlockTool(CVorloPCView& view)
{
    return std::make_unique<CBlockTool>(view);
}
