// The Write command (32792): checks the diagram against the relay's firmware,
// prepares the relay (stopped, in diagram edit mode, unlocked, its program
// cleared, its settings written) and arms timer 12, whose first tick runs the
// program writer.
#include "fbd/view/vorlopcview.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/operandcode.h"
#include "fbd/dialogs/fbdres.h"
#include "link/linkdlgres.h"
#include "link/linkglobals.h"
#include "link/linkui.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/transfer/writetexts.h"

#include <cstdlib>

namespace {

// A resource text formatted with the block's name, shown in a message box.
void ShowNamed(UINT id, const CItemBase* block)
{
    CString text;
    text.Format(LinkText(id, "%s").GetString(), block->m_strName.GetString());
    AfxMessageBox(text);
}

// The two hexadecimal digits after the first letter of an operand's name.
int NameNumber(const CItemBase* block)
{
    return ParseHexText(block->m_strName.Mid(1, 2));
}

} // namespace

// ---------------------------------------------------------------- firmware checks

int CVorloPCView::CheckBlocksForFirmware18()
{
    const double version = FirmwareTextValue(Link.m_strFirmware);
    if (CompareFirmware(version, 1.8) >= 0)
        return 0;
    const bool below17 = CompareFirmware(version, 1.7) < 0;
    for (int i = 0; i < m_BlockList.GetCount(); ++i) {
        CItemBase* b = m_BlockList.GetAt(i);
        if (!b)
            continue;
        if (b->m_nType == BT_RTC && b->GetMode() == 3)
            return 4;
        if (below17 && b->m_nType == BT_Z)
            return 2;
        if (below17 && (b->m_nType == BT_V || b->m_nType == BT_AT))
            return 1;
    }
    return 0;
}

int CVorloPCView::CheckBlocksForFirmware20()
{
    for (int i = 0; i < m_BlockList.GetCount(); ++i) {
        CItemBase* b = m_BlockList.GetAt(i);
        if (!b)
            continue;
        UINT refusal = 0;
        if (b->m_nType == BT_TIMER && b->GetMode() == 7)
            refusal = IDS_WRITE_FW20_TIMER;
        else if (b->m_nType == BT_RTC && b->GetMode() == 4)
            refusal = IDS_WRITE_FW20_RTC;
        else if (b->m_nType == BT_COMPARE && b->GetMode() == 5)
            refusal = IDS_WRITE_FW20_COMPARE;
        if (refusal) {
            ShowNamed(refusal, b);
            return 0;
        }
    }
    return 1;
}

int CVorloPCView::CheckBlocksForFirmware26()
{
    for (int i = 0; i < m_BlockList.GetCount(); ++i) {
        CItemBase* b = m_BlockList.GetAt(i);
        if (!b)
            continue;
        const CString& name = b->m_strName;
        if (name.GetLength() >= 4 && name[0] == 'B' && std::atoi(name.Mid(1, 3).GetString()) > 99) {
            ShowNamed(IDS_WRITE_FW26_NAME, b);
            return 0;
        }
        UINT named = 0;   // refusals formatted with the block's name
        UINT plain = 0;   // refusals shown as they stand
        switch (b->m_nType) {
        case BT_AT: case BT_AQ: case BT_DR: case BT_AS: case BT_MD: case BT_PID: case BT_MX: case BT_AR:
            named = IDS_WRITE_FW26_KIND;
            break;
        case BT_TIMER: {
            auto* t = static_cast<CTimer*>(b);
            if (t->m_nNumber1 > 15 || (t->m_nMode == 6 && t->m_nNumber1 > 14))
                named = IDS_WRITE_FW26_TIMER;
            break;
        }
        case BT_COUNTER: {
            auto* c = static_cast<CCounter*>(b);
            if (c->m_nMode == 8)
                named = IDS_WRITE_FW26_COUNTER_MODE;
            else if (c->m_nNumber > 15)
                named = IDS_WRITE_FW26_COUNTER;
            break;
        }
        case BT_RTC:
            if (static_cast<CRTC*>(b)->m_nNumber > 15)
                named = IDS_WRITE_FW26_RTC;
            break;
        case BT_COMPARE: {
            auto* g = static_cast<CAnalogCompare*>(b);
            if (g->m_nNumber > 15)
                named = IDS_WRITE_FW26_COMPARE;
            else if (g->m_nMode == 6 || g->m_nMode == 7)
                named = IDS_WRITE_FW26_COMPARE_MODE;
            break;
        }
        case BT_HMI:
            if (NameNumber(b) > 15)
                plain = IDS_WRITE_FW26_HMI;
            break;
        case BT_PWM: {
            auto* p = static_cast<CPWM*>(b);
            bool steps = false;
            for (int k = 0; k < 8; ++k)
                steps = steps || p->m_nWidth[k] != 0 || p->m_nPeriod[k] != 0;
            if (NameNumber(b) > 1)
                plain = IDS_WRITE_FW26_PWM;
            else if (p->m_nMode == 2)
                plain = IDS_WRITE_FW26_PWM_MODE;
            else if (steps)
                plain = IDS_WRITE_FW26_PWM_STEPS;
            break;
        }
        case BT_MARKER:
            if (NameNumber(b) > 15)
                plain = IDS_WRITE_FW26_MARKER;
            break;
        case BT_N:
            if (NameNumber(b) > 15)
                plain = IDS_WRITE_FW26_N;
            break;
        case BT_SHIFT:
            if (static_cast<CShift*>(b)->m_nTarget > 1)
                plain = IDS_WRITE_FW26_SHIFT;
            break;
        default:
            break;
        }
        if (named) {
            ShowNamed(named, b);
            return 0;
        }
        if (plain) {
            AfxMessageBox(LinkText(plain, ""));
            return 0;
        }
    }
    return 1;
}

// ---------------------------------------------------------------- Write

namespace {

// The language value of the "SW" frame (rule A) and of its extended "U"
// record (rule B).
int LanguageValue(const CLinkView& view, bool extended)
{
    const bool ovk = view.m_strEditionMarker == "OVK";
    const int l = view.m_nLanguage;
    if (CompareFirmware(view.m_fFirmware, 3.2) < 0 && !ovk && l == 8)
        return 0;
    if (!extended && CompareFirmware(view.m_fFirmware, 3.1) < 0 && l > 8)
        return 0;
    return l;
}

} // namespace

void CVorloPCView::OnWrite()
{
    CDiagramDocument* doc = GetDocument();
    if (!doc)
        return;
    BYTE f[64];
    BYTE r[200];
    auto ok = [&](int index) { return Protocol.Exchange(f, index, r) != TRANSACT_FAILED; };

    Link.m_bStoppedForWrite = 0;
    if (Online()) {
        LinkKillTimer(6);
        LinkUi().ShowMessage(LinkText(IDS_LINK_MONITORING, "The relay is being monitored."));
        LinkSetTimer(6, 400);
        return;
    }
    if (!IsProgramComplete()) {
        MessageDialog.ShowText(IDS_WRITE_INCOMPLETE_DUD);
        return;
    }
    if (const int flags = CheckBlocksForFirmware18()) {
        MessageDialog.ShowText(flags & 4 ? IDS_WRITE_FW18_RTC : flags & 2 ? IDS_WRITE_FW18_Z : IDS_WRITE_FW18_VAT);
        return;
    }
    if (CompareFirmware(Link.m_fFirmware, 2.0) < 0 && !CheckBlocksForFirmware20())
        return;
    if (CompareFirmware(Link.m_fFirmware, 2.6) < 0 && !CheckBlocksForFirmware26())
        return;
    StationId = doc->StationNumber;
    if (CompareFirmware(Link.m_fFirmware, 3.0) > 0) {
        Protocol.BuildSRExFrame(f, 'V');
        if (!ok(MCI_READ_SETTINGS_EX_2))
            return;
        Link.ApplySRVReply(r);
    }
    if (CompareFirmware(Link.m_fFirmware, 3.21) < 0) {
        for (int i = 0; i < m_BlockList.GetCount(); ++i) {
            auto* ar = dynamic_cast<CAR*>(m_BlockList.GetAt(i));
            if (ar && ar->m_nType == BT_AR && ar->m_nMode == 2) {
                CString text;
                text.Format(LinkText(IDS_WRITE_AR_MODE, "%s: %s%.2d mode %d").GetString(), ar->m_strName.GetString(),
                            "AR", ar->m_nNumber, 2);
                AfxMessageBox(text);
                return;
            }
        }
    }

    StationId = doc->StationNumber;
    Protocol.BuildReadStatusFrame(f);
    if (!ok(MCI_READ_STATUS))
        return;
    ModuleStatus status;
    if (!DecodeStatusReply(r, status)) {
        LinkUi().ShowMessage(LinkText(IDS_LINK_COMM_ERROR, "Communication Error!!!"));
        return;
    }
    if (CheckModuleModel(UINT(status.modelCode), 1) != -1) {
        LinkUi().ShowMessage(LinkText(IDS_WRITE_MODEL_MISMATCH, "Error!\nModule type do not match!!!"));
        return;
    }
    if (status.running) {
        if (!LinkUi().Confirm(LinkText(IDS_WRITE_STOP_RELAY, "The relay is running. Stop it to write?")))
            return;
        Link.m_bStoppedForWrite = 1;
        OnStop();
    }

    Protocol.BuildSRFrame(f);
    if (!ok(MCI_READ_SETTINGS))
        return;
    // Asks the relay's password when it has one; false ends the command.
    auto unlock = [&]() {
        if (!status.passwordSet)
            return true;
        Protocol.BuildPasswordFrame(f, Link.m_nPassword);
        if (!ok(MCI_PASSWORD))
            return false;
        if (r[7] != '1')
            return true;
        int accepted = 0;
        if (LinkUi().PromptPassword(0, &accepted) == PasswordAnswer::Accepted)
            return true;
        LinkUi().ShowMessage(LinkText(IDS_LINK_PASSWORD_ERROR, "Password error!!!"));
        return false;
    };
    // "SW" (its answer counted only when `checkSW`), "SW" U, "SWM", "SWN".
    auto sendSettings = [&](bool checkSW) {
        Protocol.BuildSWFrame(f, LanguageValue(Link, false), Link.m_nMemoryKeep, Link.m_nRemoteIoMode, Link.m_nBacklight, Link.m_nSrSetting4);
        if (!ok(MCI_WRITE_SETTINGS) && checkSW)
            return false;
        if (CompareFirmware(Link.m_fFirmware, 3.099) > 0) {
            Protocol.BuildSWExFrame(f, 'U', LanguageValue(Link, true), Link.m_nLcdCharSet, Link.m_nEditionFlag * 16, Link.m_nExtSetting, 0, 0);
            if (!ok(MCI_WRITE_SETTINGS_EX))
                return false;
        }
        if (CompareFirmware(Link.m_fFirmware, 2.5) > 0) {
            Protocol.BuildSWMFrame(f, Link.m_nSwmValue[0], Link.m_nSwmValue[1], Link.m_nSwmValue[2], Link.m_nSwmValue[3], Link.m_nSwmValue[4],
                          Link.m_nSwmValue[5]);
            if (!ok(MCI_WRITE_SWM))
                return false;
            for (int k : {11, 13, 14})
                if (Link.m_nSettingValue[k] == 0)
                    Link.m_nSettingValue[k] = 1;
            Protocol.BuildSWNFrame(f, Link.m_nSettingValue);
            if (!ok(MCI_WRITE_SWN))
                return false;
        }
        return true;
    };

    if (r[8] != '1') {
        // The relay holds a ladder program: switch it to diagram editing.
        if (!LinkUi().Confirm(LinkText(IDS_WRITE_LADDER_MODE, "Ladder !!\nDo you want to change  the module edit for DUD?")))
            return;
        if (!unlock() || !sendSettings(true))
            return;
    }
    if (!unlock())
        return;

    LinkKillTimer(6);
    if (!Link.m_bStoppedForWrite &&
        !LinkUi().Confirm(LinkText(IDS_WRITE_OLD_DATA_LOST, "The old data in Module will be lost.\ncontinue?"))) {
        LinkSetTimer(6, 400);
        return;
    }
    Link.m_bWriting = 1;
    if (KeypadMode)
        LinkKillTimer(10);
    Protocol.BuildClearFrame(f);
    if (!ok(MCI_CLEAR)) {
        Link.m_bWriting = 0;
        return;
    }
    // From here the relay's old program is gone; a failed exchange has told
    // the user itself (one message per failure).
    if (!sendSettings(false)) {
        Link.m_bWriting = 0;
        return;
    }
    Link.m_nXrSetting = CompareFirmware(FirmwareTextValue(Link.m_strFirmware), 1.6) > 0
                       ? Link.m_nXrSettingBit0 + 2 * Link.m_nXrSettingHigh
                       : Link.m_nXrSettingBit0;
    Protocol.BuildXWFrame(f, Link.m_nExpansionUnits, Link.m_nXrSetting);
    Protocol.Exchange(f, MCI_WRITE_EXTRA, r);

    LinkSetTimer(12, 400);
    if (KeypadMode)
        LinkSetTimer(10, 400);
    LinkSetTimer(6, 400);
}
