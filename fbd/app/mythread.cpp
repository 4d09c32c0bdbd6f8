#include "mythread.h"

#include "blocktypes.h"
#include "linkglobals.h"
#include "mainfrm.h"
#include "menu.h"
#include "vorlopcview.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CMyThread, CWinThread)

CMyThread::CMyThread()
{
    // The view deletes the object after the thread has ended.
    m_bAutoDelete = FALSE;
}

BOOL CMyThread::InitInstance()
{
    auto* view = dynamic_cast<CVorloPCView*>(g_pLinkView);
    if (!view)
        return TRUE;
    if (CompareFirmware(view->m_fFirmware, 2.5) > 0) {
        view->PollMonitorStates();
    } else {
        view->PollMonitorStatesLegacy();
    }
    return TRUE;
}

// One poll and no message loop: the thread ends with exit code 0.
int CMyThread::Run() { return 0; }

int CMyThread::ExitInstance() { return CWinThread::ExitInstance(); }

// ---------------------------------------------------------------- the view's side

BOOL CVorloPCView::StartMonitorWorker()
{
    if (m_pMonitorThread) {
        DWORD code = 0;
        GetExitCodeThread(m_pMonitorThread->m_hThread, &code);
        if (code == STILL_ACTIVE)
            return FALSE; // the last poll still runs: no second worker
        StopMonitorWorker();
    }
    // A link the last poll found broken gets no new poll: its stop message
    // is on its way, and a second poll would only report it once more.
    if (m_bLinkLost)
        return FALSE;
    m_pMonitorThread = static_cast<CMyThread*>(AfxBeginThread(RUNTIME_CLASS(CMyThread), THREAD_PRIORITY_NORMAL, 0, 0, nullptr));
    return TRUE;
}

void CVorloPCView::StopMonitorWorker()
{
    if (!m_pMonitorThread)
        return;
    // The worker never waits for this thread, so the wait ends with its poll.
    WaitForSingleObject(m_pMonitorThread->m_hThread, INFINITE);
    delete m_pMonitorThread;
    m_pMonitorThread = nullptr;
}

void CVorloPCView::UpdateSplitPointValues()
{
    auto lock = LockDiagram();
    for (CItemBase* b : m_BlockList.m_List) {
        if (!b || b->m_nType != BT_SPLIT)
            continue;
        // A split point's name is its number: an even one follows the split
        // point before it, an odd one the block that feeds its input.
        const int number = std::atoi(b->m_strName.GetString());
        CString sourceName;
        if (number % 2 == 0) {
            sourceName.Format("%d", number - 1);
        } else {
            for (const CPin& p : m_PinList.m_List)
                if (p.m_nDir == 0 && p.m_strOwner == b->m_strName) {
                    sourceName = p.m_strSource;
                    break;
                }
        }
        if (const CItemBase* source = sourceName.IsEmpty() ? nullptr : GetBlock(sourceName))
            b->m_nOutput = source->m_nOutput;
    }
}

void CVorloPCView::ShowMonitoredWires()
{
    auto lock = LockDiagram();
    for (int k = 0; k < m_WireList.GetCount(); ++k) {
        CWire& w = m_WireList.GetAt(k);
        int value = 0;
        for (const CPin& p : m_PinList.m_List) {
            if (p.m_nId != w.m_nSourcePin)
                continue;
            if (const CItemBase* source = GetBlock(p.m_strOwner))
                value = source->m_nOutput;
            break;
        }
        w.m_nValue = value;
        w.m_bSignal = value != 0;
        w.m_bLive = 1;
    }
}

LRESULT CVorloPCView::OnMonitorPolled(WPARAM, LPARAM)
{
    if (!Online())
        return 0;
    UpdateSplitPointValues();
    ShowMonitoredWires();
    PanelTakeLiveImage();
    Invalidate(TRUE);
    return 0;
}

void CVorloPCView::ShowMonitoring(BOOL on)
{
    {
        auto lock = LockDiagram();
        for (CItemBase* b : m_BlockList.m_List) {
            if (!b)
                continue;
            b->m_bSimDisplay = 0;
            b->m_bMonitorDisplay = on ? 1 : 0;
        }
        for (int k = 0; k < m_WireList.GetCount(); ++k) {
            CWire& w = m_WireList.GetAt(k);
            w.m_bSimDisplay = 0;
            w.m_bMonitorDisplay = on ? 1 : 0;
            if (!on) {
                w.m_bLive = 0;
                w.m_bSignal = 0;
            }
        }
    }
    // The two top-level menus that make no sense while the relay is
    // monitored, by position (the document menu has six entries).
    CMainFrame* frame = FbdMainFrame();
    CMenu* menu = frame ? frame->GetMenu() : nullptr;
    if (!menu)
        return;
    const bool six = menu->GetMenuItemCount() == 6;
    const UINT flags = MF_BYPOSITION | (on ? MF_GRAYED : MF_ENABLED);
    menu->EnableMenuItem(six ? 4 : 5, flags);
    menu->EnableMenuItem(six ? 0 : 1, flags);
    frame->DrawMenuBar();
}
