// The Write command (32792): checks the diagram against the relay's firmware
// and hands over to the transfer, which prepares the relay (stopped, in
// diagram edit mode, unlocked, its program cleared, its settings written) and
// arms the writer timer, whose first tick runs the program writer.
#include "fbd/view/vorlopcview.h"
#include "link/linkview.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/operandcode.h"
#include "fbd/dialogs/fbdres.h"
#include "link/linkdlgres.h"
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
    // Gives 31 for a name such as X1F. The limits below compare this value, so under a limit of 15
    // the name X0F passes and X10, which is 16, is refused.
    return ParseHexText(block->m_strName.Mid(1, 2));
}

} // namespace

// ---------------------------------------------------------------- firmware checks

int CVorloPCView::CheckBlocksForFirmware18()
{
    // Answers 0 when nothing stands in the way, otherwise the code of the first offending block in
    // list order: 4, 2 or 1. Codes are not added up, so a second problem shows only once the first
    // is gone.
    const double version = FirmwareTextValue(Link().FirmwareText());
    if (CompareFirmware(version, 1.8) >= 0)
        return 0;
    // A BT_Z block passes on 1.7 and is refused on 1.6, while the BT_RTC test holds for both.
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

// Returns 1 to go on and 0 to stop, the reverse of the 1.8 check, whose 0 means no objection. The
// message naming the first failing block is shown here, so the caller only has to return.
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

// Tests each block's name first, then the limits of its type, and returns 0 after one message at
// the first refusal. Types without a case need to pass the name test alone.
int CVorloPCView::CheckBlocksForFirmware26()
{
    for (int i = 0; i < m_BlockList.GetCount(); ++i) {
        CItemBase* b = m_BlockList.GetAt(i);
        if (!b)
            continue;
        const CString& name = b->m_strName;
        // These digits are read as decimal, unlike those NameNumber takes: B099 passes and B100 is
        // refused. Names under four characters are not tested.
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
            // Number 15 is allowed except in mode 6, which stops at 14.
            if (t->m_nNumber1 > 15 || (t->m_nMode == 6 && t->m_nNumber1 > 14))
                named = IDS_WRITE_FW26_TIMER;
            break;
        }
        case BT_COUNTER: {
            auto* c = static_cast<CCounter*>(b);
            // The mode is tested first, so a counter that breaks both limits gets the mode
            // message.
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
            // One nonzero width or period among the eight entries is enough. It is reported only
            // if the number and the mode have passed, since the chain below picks a single
            // message.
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

void CVorloPCView::OnWrite()
{
    if (!GetDocument())
        return;
    // Set ahead of the checks, so it is 0 after a refused command too.
    Link().SetStoppedForWrite(0);
    if (Online()) {
        // The status timer rests while the message is shown and starts again afterwards; the
        // command itself ends here.
        LinkKillTimer(LINK_TIMER_STATUS);
        LinkUi().ShowMessage(LinkText(IDS_LINK_MONITORING, "The relay is being monitored."));
        LinkSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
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
    // The limits add up for older firmware: 1.9 must pass this check and the next, 2.3 only the
    // next, 2.6 neither. The version is compared first because the check shows its own message.
    if (CompareFirmware(Link().Firmware(), 2.0) < 0 && !CheckBlocksForFirmware20())
        return;
    if (CompareFirmware(Link().Firmware(), 2.6) < 0 && !CheckBlocksForFirmware26())
        return;
    // The relay's side of the command is the transfer's.
    Transfer().StartWrite();
}
