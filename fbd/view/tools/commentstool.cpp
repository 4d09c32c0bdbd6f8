// The Comments tool: a press where a label may be dropped asks for its text
// and places it (CVorloPCView::PlaceTextLabel); the pointer shows the label
// cursor where a press would place one.
#include "fbd/view/diagramtool.h"

#include "fbd/dialogs/fbdres.h"
#include "fbd/view/vorlopcview.h"

namespace {

class CCommentsTool : public CDiagramTool {
public:
    using CDiagramTool::CDiagramTool;

    void Press(const ToolPointer& at) override
    {
        if (View().Interaction().LabelDropAllowed()) {
            CPoint screen = at.Client;
            View().ClientToScreen(&screen);
            // A cancelled dialog or an empty text ends the press.
            if (!View().PlaceTextLabel(screen))
                return;
        }
        EndPress(at);
    }
    void Move(const ToolPointer& at) override
    {
        View().Interaction().SetLabelDropAllowed(InPages(at, kCursorMarginRight, kCursorMarginBottom));
        RedrawWithCursor(View().Interaction().LabelDropAllowed() ? IDC_CURSOR_LABEL : 0);
    }
};

} // namespace

std::unique_ptr<CDiagramTool> MakeCommentsTool(CVorloPCView& view)
{
    return std::make_unique<CCommentsTool>(view);
}
