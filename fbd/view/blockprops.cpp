// The block property dispatcher: the one place that opens a block's property
// dialog, fills it from the block and the view, and writes back what the user
// confirmed, keeping operand use, names, pins and the undo history in step.
#include "fbd/view/vorlopcview.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/dialogs/operandprops.h"
#include "fbd/dialogs/pulseanalogprops.h"
#include "fbd/dialogs/timerprops.h"
#include "fbd/dialogs/arithprops.h"
#include "fbd/model/programfile.h"
#include "platform/core/memfile.h"

#include <string>

namespace {

// What the program file would hold of the diagram now; empty when it cannot
// be written (then every edit counts as a change). Written apart from the
// document, so that nothing of the document or the view changes.
std::string SavedImage(const CDiagramModel& diagram, const CDiagramFileSettings& settings,
                       const CDiagramDocument* doc)
{
    CProgramDocInfo info;
    if (doc) {
        info.ModelIndex = doc->ModelIndex;
        info.StationId = doc->StationNumber;
        info.Family = doc->Family;
        info.FamilyValue = doc->FamilyValue;
    }
    const CProgramFileContext ctx;
    CMemFile file;
    try {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        WriteProgramFile(ar, diagram, settings, info, ctx);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return {};
    } catch (...) {
        return {};
    }
    return file.Bytes();
}

} // namespace

void CVorloPCView::EditBlockProperties(int index)
{
    if (index < 0 || index >= m_BlockList.GetCount())
        return;
    CItemBase* block = m_BlockList.GetAt(index);
    if (!block)
        return;
    // What the diagram held before the dialog: a dialog that changes nothing
    // (Cancel, or OK on the same values) leaves no undo step and does not
    // mark the diagram modified.
    const std::string before = SavedImage(*this, Settings, GetDocument());
    PropertyEditBaseline = before.empty() ? nullptr : &before;
    DispatchBlockDialog(block);
    PropertyEditBaseline = nullptr;
}

void CVorloPCView::DispatchBlockDialog(CItemBase* block)
{
    switch (block->m_nType) {
    case BT_SPLIT: // split point: nothing to edit, no undo step
        return;
    case BT_INPUT: case BT_AINPUT: case BT_HSINPUT: case BT_OUTPUT: case BT_X: case BT_Y:
    case BT_MARKER: case BT_N: case BT_HMI: case BT_LINK: case BT_Z: case BT_AT:
        EditOperandBlock(EditHost(), block);
        PropertyEditTail();
        return;
    case BT_DR: case BT_AS: case BT_MD: case BT_PID: case BT_MX: // Cancel leaves no trace
        if (EditArithBlock(EditHost(), block))
            PropertyEditTail();
        return;
    case BT_MU:
        EditArithBlock(EditHost(), block);
        PropertyEditTail();
        return;
    case BT_HIGH: case BT_LOW: case BT_PULSE: case BT_RS: case BT_DIF: case BT_DDIF:
    case BT_AND: case BT_ANDEDGE: case BT_NAND: case BT_NANDEDGE: case BT_OR: case BT_NOR: case BT_XOR: case BT_NOT:
        EditBlockLabel(EditHost(), block);
        PropertyEditTail();
        return;
    case BT_TIMER: EditTimerProperties(EditHost(), block); return;
    case BT_COUNTER: EditCounterProperties(EditHost(), block); return;
    case BT_RTC: EditClockProperties(EditHost(), block); return;
    case BT_COMPARE: EditCompareProperties(EditHost(), block); return;
    case BT_PWM: EditPWMProperties(EditHost(), block); PropertyEditTail(); return;
    case BT_SHIFT: EditShiftProperties(EditHost(), block); PropertyEditTail(); return;
    case BT_V: EditAnalogValueProperties(EditHost(), block); PropertyEditTail(); return;
    case BT_AQ: EditAnalogOutputProperties(EditHost(), block); PropertyEditTail(); return;
    case BT_AR: EditRampProperties(EditHost(), block); return;
    case BT_BL: EditTruthTableProperties(EditHost(), block); PropertyEditTail(); return;
    default: // every other code, with or without a kind of its own: the label
        EditBlockLabel(EditHost(), block);
        PropertyEditTail();
        return;
    }
}

int CVorloPCView::RunPlacementDialog(CItemBase* block, CString& numberText)
{
    if (!block)
        return IDCANCEL;
    switch (block->m_nType) {
    case BT_TIMER:
    case BT_COUNTER:
    case BT_RTC:
    case BT_COMPARE: return RunTimerCounterClockPlacement(EditHost(), block, numberText);
    case BT_DR: case BT_AS: case BT_MD: case BT_PID: case BT_MX: case BT_MU:
        return RunArithPlacementDialog(EditHost(), block, numberText);
    case BT_AR:
    case BT_BL: return RunRampTablePlacement(EditHost(), block, numberText);
    default: // the other kinds are placed without a dialog
        return IDOK;
    }
}

void CVorloPCView::RenameBlockReferences(CString oldName, CString newName)
{
    RenameBlock(oldName, newName);
}

void CVorloPCView::PropertyEditTail()
{
    if (PropertyEditBaseline && SavedImage(*this, Settings, GetDocument()) == *PropertyEditBaseline)
        return;
    PushUndoState();
    // The snapshot carries no simulation or monitoring colouring.
    if (CWireList* kept = m_undo.NewestWires())
        for (CWire& w : kept->m_List)
            w.m_bLive = 0;
    Invalidate(TRUE);
    if (CDiagramDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
}
