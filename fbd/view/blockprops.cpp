// The block property dispatcher: the one place that opens a block's property
// dialog, fills it from the block and the view, and writes back what the user
// confirmed, keeping operand use, names, pins and the undo history in step.
#include "fbd/view/vorlopcview.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/dialogs/operandprops.h"
#include "fbd/dialogs/pulseanalogprops.h"
#include "fbd/dialogs/timerprops.h"
#include "fbd/dialogs/arithprops.h"
#include "fbd/model/programfile.h"

#include <string>

namespace {

// A file that keeps in memory what is written to it.
class CBytesFile : public CFile {
public:
    void Write(const void* buf, UINT count) override { Bytes.append(static_cast<const char*>(buf), count); }
    ULONGLONG GetPosition() const override { return Bytes.size(); }
    ULONGLONG GetLength() const override { return Bytes.size(); }
    void Flush() override {}
    void Close() override {}
    void Abort() override {}
    std::string Bytes;
};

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
    CBytesFile file;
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
    return file.Bytes;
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
    case 36: // split point: nothing to edit, no undo step
        return;
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 13: case 32: case 37:
        EditOperandBlock(EditHost(), block);
        PropertyEditTail();
        return;
    case 39: case 50: case 51: case 52: case 53: // DR, AS, MD, PID, MX: Cancel leaves no trace
        if (EditArithBlock(EditHost(), block))
            PropertyEditTail();
        return;
    case 57: // MU
        EditArithBlock(EditHost(), block);
        PropertyEditTail();
        return;
    case 14: case 15: case 16: case 17: case 18: case 19:
    case 24: case 25: case 26: case 27: case 28: case 29: case 30: case 31:
        EditBlockLabel(EditHost(), block);
        PropertyEditTail();
        return;
    case 20: EditTimerProperties(EditHost(), block); return;
    case 21: EditCounterProperties(EditHost(), block); return;
    case 22: EditClockProperties(EditHost(), block); return;
    case 23: EditCompareProperties(EditHost(), block); return;
    case 11: EditPWMProperties(EditHost(), block); PropertyEditTail(); return;
    case 12: EditShiftProperties(EditHost(), block); PropertyEditTail(); return;
    case 33: EditAnalogValueProperties(EditHost(), block); PropertyEditTail(); return;
    case 38: EditAnalogOutputProperties(EditHost(), block); PropertyEditTail(); return;
    case 54: EditRampProperties(EditHost(), block); return;
    case 58: EditTruthTableProperties(EditHost(), block); PropertyEditTail(); return;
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
    case 20:
    case 21:
    case 22:
    case 23: return RunTimerCounterClockPlacement(EditHost(), block, numberText);
    case 39: case 50: case 51: case 52: case 53: case 57: // DR, AS, MD, PID, MX, MU
        return RunArithPlacementDialog(EditHost(), block, numberText);
    case 54:
    case 58: return RunRampTablePlacement(EditHost(), block, numberText);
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
