// The Cuter: a press cuts the wire under it into a split line or joins a
// split line again (CVorloPCView::CuterPress); a hovering pointer shows the
// Cuter's cursor over the pages; it drags as the Select tool does and its
// release selects nothing.
#include "fbd/view/tools/selecttool.h"

#include "fbd/dialogs/fbdres.h"
#include "fbd/view/vorlopcview.h"

namespace {

class CCuterTool : public CSelectTool {
public:
    using CSelectTool::CSelectTool;

    void Press(const ToolPointer& at) override
    {
        View().CuterPress();
        EndPress(at);
    }
    void Release(const ToolPointer& at) override { (void)at; }

protected:
    UINT HoverCursor(const ToolPointer& at) const override
    {
        return InPages(at, kCursorMarginRight, kCursorMarginBottom) ? IDC_CURSOR_CUT : 0;
    }
};

} // namespace

std::unique_ptr<CDiagramTool> MakeCuterTool(CVorloPCView& view)
{
    return std::make_unique<CCuterTool>(view);
}
