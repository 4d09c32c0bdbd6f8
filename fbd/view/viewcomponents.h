// The components a diagram view owns: its link state, its program transfer
// and what its dialogs work on (the simulation and the front panel take the
// view's services themselves). Each is the windowless class of its folder; what it asks of
// its owner (the hooks of that class) the view answers, and these adapters
// hand each hook to the view's function of the same name.
#pragma once
#include "fbd/sim/diagramsim.h"
#include "fbd/dialogs/diagramedithost.h"
#include "fbd/transfer/diagramtransfer.h"
#include "fbd/panel/frontpanel.h"
#include "link/linkhost.h"
#include "link/linkview.h"
#include "fbd/print/printdlgs.h"

class CVorloPCView;

// What the link state of the view asks of it: its timers, repaint, the
// document's station number and the tool windows are the view's.
class CViewLink : public CLinkHost {
public:
    explicit CViewLink(CVorloPCView& view) : View(view) {}
    // The view whose link this is (the host of the link holder g_pLinkView).
    CVorloPCView& Owner() const { return View; }
    // The diagram's analog channels (CDiagramModel::Analog()).
    AnalogChannelSetting AnalogChannel(int channel) const override;
    void SetAnalogChannel(int channel, const AnalogChannelSetting& setting) override;
    void ClearCounterValues() override;
    int GetDocStationId() const override;
    void HideTransferProgress() override;
    void LinkKillTimer(UINT id) override;
    void LinkRedraw() override;
    void LinkSetTimer(UINT id, UINT ms) override;
    bool ModelHasXInputs() const override;
    void OnLinkStateChanged() override;
    int ProgramPassword() const override;
    void RebuildLcdCharMap() override;
    void RefreshAnalogGainScreen() override;
    void SetDocModified() override;
    void SetDocStationId(int id) override;
    void SetProgramPassword(int password) override;
    void UpdateDataLinkBlocks() override;

private:
    CVorloPCView& View;
};

// The services the program transfer of the view's diagram asks of the view:
// the progress window and messages; the document's station number, the
// program file's LCD characters, the diagram set aside by Read and the end of
// a read; the relay commands around a write.
class CViewTransfer : public CTransferWindow, public CTransferDocument, public CTransferRelay {
public:
    explicit CViewTransfer(CVorloPCView& view) : View(view) {}
    void CompleteProgramRead() override;
    void DropDiagramAside() override;
    BOOL TransferModelFits(UINT modelCode) override;
    void TransferStop() override;
    void TransferHoldPanelBlink(BOOL hold) override;
    void HideTransferProgress() override;
    void RefreshDerivedCounts() override;
    void RestoreDiagramAside() override;
    BOOL TransferHasDocument() const override;
    CTransferProgressDlg* TransferProgressDialog() const override;
    CPoint TransferReadOrigin() const override;
    void TransferRedraw(BOOL erase) override;
    void TransferRun() override;
    void TransferShowMessage(UINT id) override;
    int TransferStationNumber() const override;
    BYTE* TransferUserGlyph(int n) override;
    CWnd* TransferWindow() override;

private:
    CVorloPCView& View;
};

// What the property edits and the print dialogs work on: the view's
// diagram, settings, document and services; and what the view's commands
// hand the list dialogs and the text-screen editor (its selection, its
// layout, the opening of a block's property dialog).
class CViewEditHost : public CDiagramEditHost, public CDiagramPrintHost {
public:
    explicit CViewEditHost(CVorloPCView& view) : View(view) {}
    CVorloPCView& Owner() const { return View; }

    CWnd* Window() override;
    CDiagramModel& Diagram() override;
    CDiagramFileSettings& Settings() override;
    CDiagramDocument* GetDocument() const override;
    CMessageDlg& MessageDialog() override;
    BOOL Simulating() const override;
    BOOL Online() const override;
    void RenameBlockReferences(CString oldName, CString newName) override;
    void ValidateHmiFields() override;
    void PropertyEditTail() override;

    // The selected blocks' indexes.
    const std::deque<int>& SelBlocks();
    // 1 when the view is laid out for large fonts.
    int LargeFonts() const;
    // Opens the property dialog of block `index` of the block list.
    void EditBlockProperties(int index);

    int PagesDown() const override;
    int PagesAcross() const override;
    int BlockCount() const override;
    int HighestBlockPage() const override;
    void TakePageGrid(int pagesDown, int pagesAcross) override;
    CString* PrintTitleBlock() override;
    CDiagramPrintSettings& PrintSettings() override;
    int& PageSizeChoice() override;

private:
    CVorloPCView& View;
};
