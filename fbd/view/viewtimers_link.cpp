// The view's timers of the relay link: the status refresh of a linked relay
// (and the monitoring tick while online); one-shot triggers that run the
// program reader and writer as one call each; the one-shot run command after
// a read, once the read has ended. The view's OnTimer hands these ids here.
#include "fbd/view/vorlopcview.h"
#include "link/linkview.h"

#include "link/linkport.h"
#include "fbd/view/diagramframe.h"
#include "link/mythread.h"
#include "fbd/view/simpanels.h"
#include "fbd/model/diagramdocument.h"


BOOL CVorloPCView::OnLinkTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case LINK_TIMER_STATUS: {
        // The relay's clock, firmware, edition and model, while the link is
        // open and no transfer holds it; while monitoring too, between two
        // polls of the worker (never in the middle of one) and not after the
        // link was found broken.
        DWORD pollCode = 0;
        const bool polling =
            Online() && (Link().LinkLost() || (Monitor().m_pMonitorThread &&
                                               GetExitCodeThread(Monitor().m_pMonitorThread->m_hThread, &pollCode) &&
                                               pollCode == STILL_ACTIVE));
        if (Link().LinkOpen() && !Link().Reading() && !Link().Writing() && !polling) {
            BYTE f[40];
            BYTE r[200];
            Protocol().ReadClock();
            if (Online() && Link().LinkLost())
                return TRUE; // the lost link is reported once, and monitoring ends
            if (!Link().LinkOpen()) {
                // The relay stopped answering: the link is down, told once.
                RefreshStatusPanes();
                return TRUE;
            }
            Protocol().BuildReadStatusFrame(f);
            if (Protocol().Transact(f, MCI_READ_STATUS, r) == TRANSACT_FAILED) {
                if (Online())
                    return TRUE; // the lost link ends monitoring with its message
                g_LinkPort.Close();
                Link().ClearLinkOpen();
                RefreshStatusPanes();
                return TRUE;
            }
            ModuleStatus status;
            if (Link().ApplyStatusReply(r, &status)) {
                if (CompareFirmware(Link().Firmware(), kFirmwareWithHundredth) > 0) {
                    Protocol().BuildSRExFrame(f, 'V');
                    if (Protocol().Transact(f, MCI_READ_SETTINGS_EX_2, r) == TRANSACT_FAILED)
                        return TRUE;
                    Link().ApplySRVReply(r);
                }
                if (CheckModuleModel(UINT(status.modelCode), 1) == -1) {
                    CDiagramDocument* doc = GetDocument();
                    if (doc && doc->ModelIndex != Link().ModuleModelPos())
                        CheckModuleModel(UINT(status.modelCode), 0);
                }
                RefreshStatusPanes();
                if (CDiagramFrame* frame = DiagramFrame())
                    frame->RecalcLayout();
                UpdateDataLinkBlocks();
            }
        }
        if (Online() && !Link().Reading()) {
            // The split points and wires show what the last poll left.
            Monitor().UpdateSplitPointValues();
            Monitor().ShowMonitoredWires();
            // One poll at a time: while the last worker still polls, the
            // tick ends here.
            if (!Monitor().StartMonitorWorker())
                return TRUE;
            // This relay's operands go out on its sending data links; the
            // receiving ones are the relay's business while online.
            {
                auto lock = LockDiagram();
                Sim().ExchangeDataLinks();
            }
            ToolWindows().RefreshDataLink();
            if (KeypadMode) {
                // RTC SET follows the relay's clock, unless the user edits it.
                if (Panel().Menus().Mode() == 2 && Panel().Menus().Page() == 6 && Panel().Menus().Edit() != 10) {
                    Panel().BuildRtcScreen();
                    PanelRedraw();
                }
            } else if (ToolWindows().InputSwitchOpen()) {
                // The operand states the worker writes under the same lock.
                auto lock = LockDiagram();
                ToolWindows().RefreshInputSwitch();
            }
            Invalidate(FALSE);
        }
        return TRUE;
    }
    case LINK_TIMER_READ:
        LinkKillTimer(LINK_TIMER_READ);
        // The panel's device-settings screen opens on its first page after a read.
        Panel().Menus().SetSetup(1);
        if (CompareFirmware(Link().Firmware(), 2.5) > 0) {
            Transfer().ReadProgram();
        } else {
            Transfer().ReadProgramLegacy();
            if (CDiagramDocument* doc = GetDocument())
                doc->WidenLabels();
        }
        Link().SetReading(0);
        return TRUE;
    case LINK_TIMER_WRITE:
        LinkKillTimer(LINK_TIMER_WRITE);
        if (CompareFirmware(Link().Firmware(), 2.5) > 0) {
            Transfer().WriteProgram();
        } else {
            Transfer().ShortenBlockLabels();
            Transfer().WriteProgramLegacy();
            if (CDiagramDocument* doc = GetDocument())
                doc->WidenLabels();
        }
        Link().SetWriting(0);
        return TRUE;
    case TIMER_RELAY_RUN: {
        // The relay runs again once the reader has run. A tick that comes
        // while the read still runs (the reader lets the timers tick while it
        // waits for the relay) leaves the timer armed for a later one: a
        // relay with a password locks once it runs and would refuse the rest
        // of the read.
        if (Link().Reading())
            return TRUE;
        KillTimer(TIMER_RELAY_RUN);
        BYTE request[64] = {};
        BYTE reply[256] = {};
        Protocol().BuildRunFrame(request);
        Protocol().Transact(request, MCI_RUN, reply);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
