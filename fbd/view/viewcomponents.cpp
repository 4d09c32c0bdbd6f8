/*
 * Passes what the link state, the program transfer, the property edits and the print dialogs ask
 * for on to the diagram view. Each of the three adapters holds just a reference to the view, so
 * nothing is cached here and the view must outlive them. Since they share that view, the link and
 * the transfer read one station number, and the edit host opens the same file settings from which
 * the transfer takes its LCD characters. A few functions add work of their own: they bundle analog
 * settings, check a range, place a read or mark the document modified.
 */
#include "fbd/view/viewcomponents.h"
#include "fbd/view/vorlopcview.h"
#include "fbd/model/fbdconstants.h"

void CViewLink::ClearCounterValues() { View.ClearCounterValues(); }

AnalogChannelSetting CViewLink::AnalogChannel(int channel) const
{
    // Reads the diagram's own channels on every call, so a caller gets the present values as a
    // copy; changing that copy has no effect until it goes back through SetAnalogChannel.
    const CAnalogChannels& a = View.Diagram().Analog();
    return AnalogChannelSetting{a.Gain(channel), a.OffsetMagnitude(channel), a.OffsetPositive(channel)};
}

void CViewLink::SetAnalogChannel(int channel, const AnalogChannelSetting& setting)
{
    CAnalogChannels& a = View.Diagram().Analog();
    a.SetGain(channel, setting.Gain);
    // The offset travels as a magnitude with a separate flag for its sign, so both parts must be
    // handed over together.
    a.SetOffset(channel, setting.OffsetMagnitude, setting.OffsetPositive);
}
int CViewLink::GetDocStationId() const { return View.GetDocStationId(); }
void CViewLink::HideTransferProgress() { View.HideTransferProgress(); }
void CViewLink::LinkKillTimer(UINT id) { View.LinkKillTimer(id); }
void CViewLink::LinkRedraw() { View.LinkRedraw(); }
void CViewLink::LinkSetTimer(UINT id, UINT ms) { View.LinkSetTimer(id, ms); }
bool CViewLink::ModelHasXInputs() const { return View.ModelHasXInputs(); }
void CViewLink::OnLinkStateChanged() { View.OnLinkStateChanged(); }
int CViewLink::ProgramPassword() const { return View.ProgramPassword(); }
void CViewLink::RebuildLcdCharMap() { View.RebuildLcdCharMap(); }
void CViewLink::RefreshAnalogGainScreen() { View.RefreshAnalogGainScreen(); }
// The link's dialogs report a change of what the file keeps here. The
// diagram's file takes the link's settings only when it is written, so the
// commands that open those dialogs watch the file's content instead
// (CModifiedWatch), and a new password marks the diagram itself
// (CVorloPCView::SetProgramPassword).
void CViewLink::SetDocModified() {}
void CViewLink::SetDocStationId(int id) { View.SetDocStationId(id); }
void CViewLink::SetProgramPassword(int password) { View.SetProgramPassword(password); }
void CViewLink::UpdateDataLinkBlocks() { View.UpdateDataLinkBlocks(); }


// TransferUserGlyph checks its number against the file settings' count while the transfer has a
// count of its own; if the two drifted apart, the build stops here.
static_assert(int(CDiagramTransfer::USER_GLYPHS) == int(CDiagramFileSettings::USER_GLYPHS) &&
                  int(CDiagramTransfer::FILE_GLYPHS) == int(CDiagramFileSettings::FILE_GLYPHS),
              "the transfer's LCD characters are those the program file keeps");

void CViewTransfer::CompleteProgramRead() { View.CompleteProgramRead(); }
void CViewTransfer::DropDiagramAside() { View.DropDiagramAside(); }
// The model check answers -1 when it has nothing against the model; any other result counts as not
// fitting.
BOOL CViewTransfer::TransferModelFits(UINT modelCode) { return View.CheckModuleModel(modelCode, 1) == -1; }
void CViewTransfer::TransferStop() { View.OnStop(); }

void CViewTransfer::TransferHoldPanelBlink(BOOL hold)
{
    // Outside keypad mode both hold and release do nothing, so a release cannot start a blink
    // timer there.
    if (!View.GetKeypadMode())
        return;
    if (hold)
        View.LinkKillTimer(TIMER_PANEL_BLINK);
    else
        View.LinkSetTimer(TIMER_PANEL_BLINK, PANEL_BLINK_MS);
}
void CViewTransfer::HideTransferProgress() { View.HideTransferProgress(); }
void CViewTransfer::RefreshDerivedCounts() { View.RefreshDerivedCounts(); }
void CViewTransfer::RestoreDiagramAside() { View.RestoreDiagramAside(); }
BOOL CViewTransfer::TransferHasDocument() const { return View.GetDocument() != nullptr; }
CTransferProgressDlg* CViewTransfer::TransferProgressDialog() const { return View.TransferProgressWindow(); }
void CViewTransfer::TransferRedraw(BOOL erase) { View.Invalidate(erase); }
void CViewTransfer::TransferRun() { View.OnRun(); }
void CViewTransfer::TransferShowMessage(UINT id) { View.Messages().ShowText(id); }
int CViewTransfer::TransferStationNumber() const { return View.GetDocStationId(); }
CWnd* CViewTransfer::TransferWindow() { return &View; }

BYTE* CViewTransfer::TransferUserGlyph(int n)
{
    // The caller gets a writable pointer into the view's file settings, not a copy, and must test
    // for null, the answer to a number outside 0 to USER_GLYPHS - 1.
    return n >= 0 && n < CDiagramFileSettings::USER_GLYPHS ? View.FileSettings().UserGlyphs[n] : nullptr;
}

// Every item of a read starts in the middle of a page area that is smaller
// than the window, else at the top left corner.
CPoint CViewTransfer::TransferReadOrigin() const
{
    CPoint origin(10, 10);
    // Without a window there is no client area to measure, so the corner position stands.
    if (View.GetSafeHwnd()) {
        CRect client;
        View.GetClientRect(&client);
        const CSize extent = View.DiagramExtent();
        // Each axis is decided by itself. In a client area 800 wide, an extent of 600 gives x =
        // (800 - 600) / 2 = 100, while one of 800 or more keeps x at 10.
        if (extent.cx < client.Width())
            origin.x = (client.Width() - extent.cx) / 2;
        if (extent.cy < client.Height())
            origin.y = (client.Height() - extent.cy) / 2;
    }
    return origin;
}

// ---------------------------------------------------------------- edit host

CWnd* CViewEditHost::Window() { return &View; }
CDiagramModel& CViewEditHost::Diagram()
{
    return View.Diagram();
}
CDiagramFileSettings& CViewEditHost::Settings() { return View.FileSettings(); }
CDiagramDocument* CViewEditHost::GetDocument() const { return View.GetDocument(); }
CMessageDlg& CViewEditHost::MessageDialog() { return View.Messages(); }
// This is a reference, not a copy: a caller that changes the selection while walking the list
// should copy it first.
const std::deque<int>& CViewEditHost::SelBlocks() { return View.Selection().Blocks(); }
BOOL CViewEditHost::Simulating() const { return View.Simulating(); }
BOOL CViewEditHost::Online() const { return View.Online(); }
int CViewEditHost::LargeFonts() const { return View.GetLargeFonts(); }
void CViewEditHost::EditBlockProperties(int index) { View.EditBlockProperties(index); }
void CViewEditHost::RenameBlockReferences(CString oldName, CString newName) { View.RenameBlockReferences(oldName, newName); }
void CViewEditHost::ValidateHmiFields() { View.Panel().ValidateAllHmiFields(); }
void CViewEditHost::PropertyEditTail() { View.PropertyEditTail(); }

int CViewEditHost::PagesDown() const { return View.GetPagesDown(); }
int CViewEditHost::PagesAcross() const { return View.GetPagesAcross(); }
int CViewEditHost::BlockCount() const
{
    return View.Diagram().m_BlockList.GetCount();
}
int CViewEditHost::HighestBlockPage() const { return View.HighestBlockPage(); }
void CViewEditHost::TakePageGrid(int pagesDown, int pagesAcross)
{
    View.SetPageGrid(pagesDown, pagesAcross);
    // The page grid is set even when the view has no document; only the modified mark needs one.
    if (CDiagramDocument* doc = View.GetDocument())
        doc->SetModifiedFlag(TRUE);
}
CString* CViewEditHost::PrintTitleBlock() { return View.FileSettings().PrintTitleBlock; }
CDiagramPrintSettings& CViewEditHost::PrintSettings() { return View.Printing().Settings(); }
// Returned by reference so that the print dialogs can store a new choice directly; nothing here
// marks the document modified.
int& CViewEditHost::PageSizeChoice() { return View.Printing().PageSizeChoice(); }
