// The Connect tool: a press on a pin starts a wire, a press on a second pin
// ends it with a connection when the pair may be joined; a press beside the
// pins does nothing. The pointer's pin is the hovered one, the rubber line of
// a wire being drawn ends at the pointer, and the Connect cursor shows over
// the pages where no pin is.
#include "fbd/view/diagramtool.h"

#include "fbd/dialogs/fbdres.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/view/vorlopcview.h"

namespace {

class CConnectTool : public CDiagramTool {
public:
    using CDiagramTool::CDiagramTool;

    void Press(const ToolPointer& at) override;
    void Move(const ToolPointer& at) override
    {
        CEditInteraction& interaction = View().Interaction();
        interaction.SetHoverPin(at.Pin > 0 ? at.Pin : 0);
        const bool cursor = at.Pin <= 0 && InPages(at, kCursorMarginRight, kCursorMarginBottom);
        interaction.SetRubberLineEnd(at.Logical);
        RedrawWithCursor(cursor ? IDC_CURSOR_CONNECT : 0);
    }
};

void CConnectTool::Press(const ToolPointer& at)
{
    CVorloPCView& view = View();
    CEditInteraction& interaction = view.Interaction();
    const CPinList& pins = view.Diagram().m_PinList;
    // A pin id that no pin has any more (the diagram changed under a
    // resting pointer) counts as no pin.
    const int hovered = interaction.HoverPin() > 0 ? pins.FindById(interaction.HoverPin()) : -1;
    if (interaction.WireStartReady() == 1 && hovered >= 0) {
        const CPin& pin = pins.GetAt(hovered);
        if (pin.m_nDir == 0 && pin.m_bConnected)
            return; // an input takes one wire
        interaction.StartWire(hovered, at.Unit);
    } else if (interaction.WireStartReady() == 0 && interaction.WireDrawing() == 1 && hovered >= 0) {
        if (interaction.WireStartPin() >= 0 && interaction.WireStartPin() < pins.GetCount()) {
            const CPin first = pins.GetAt(interaction.WireStartPin());
            const CPin second = pins.GetAt(hovered);
            view.Diagram().ConnectPins(first, second, 0);
        }
        interaction.EndWire();
        view.PushUndoState();
        view.Tool().EndTemporaryConnect();
        view.Redraw(TRUE);
        if (CDiagramDocument* doc = view.GetDocument())
            doc->SetModifiedFlag(TRUE);
    }
    EndPress(at);
}

} // namespace

std::unique_ptr<CDiagramTool> MakeConnectTool(CVorloPCView& view)
{
    return std::make_unique<CConnectTool>(view);
}
