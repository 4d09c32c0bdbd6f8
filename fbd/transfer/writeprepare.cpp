// What the Write command asks of the relay before the program goes: its
// settings and status read, the firmware's refusal of an AR block in mode 2,
// the model compared, the relay stopped, switched to diagram editing and
// unlocked, the old program cleared, the settings and expansion units
// written; then the writer timer is armed, whose first tick runs the writer.
#include "fbd/transfer/diagramtransfer.h"
#include "link/framehead.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"
#include "fbd/transfer/writetexts.h"
#include "link/linkdlgres.h"
#include "link/linkui.h"
#include "link/linkview.h"
#include "link/modprotocol.h"

namespace {

// The language value of the "SW" frame (rule A) and of its extended "U"
// record (rule B).
int LanguageValue(const CLinkView& link, bool extended)
{
    const bool ovk = link.EditionMarker() == "OVK";
    const int l = link.Language();
    if (CompareFirmware(link.Firmware(), 3.2) < 0 && !ovk && l == 8)
        return 0;
    if (!extended && CompareFirmware(link.Firmware(), 3.1) < 0 && l > 8)
        return 0;
    return l;
}

} // namespace

void CDiagramTransfer::StartWrite()
{
    BYTE f[64];
    BYTE r[200];
    auto ok = [&](int index) { return Protocol.Exchange(f, index, r) != TRANSACT_FAILED; };

    if (CompareFirmware(Link.Firmware(), 3.0) > 0) {
        Protocol.BuildSRExFrame(f, 'V');
        if (!ok(MCI_READ_SETTINGS_EX_2))
            return;
        Link.ApplySRVReply(r);
    }
    if (CompareFirmware(Link.Firmware(), 3.21) < 0) {
        for (int i = 0; i < Model.m_BlockList.GetCount(); ++i) {
            auto* ar = dynamic_cast<CAR*>(Model.m_BlockList.GetAt(i));
            if (ar && ar->m_nType == BT_AR && ar->m_nMode == 2) {
                CString text;
                text.Format(LinkText(IDS_WRITE_AR_MODE, "%s: %s%.2d mode %d").GetString(), ar->m_strName.GetString(),
                            "AR", ar->m_nNumber, 2);
                AfxMessageBox(text);
                return;
            }
        }
    }

    Protocol.BuildReadStatusFrame(f);
    if (!ok(MCI_READ_STATUS))
        return;
    ModuleStatus status;
    if (!DecodeStatusReply(r, status)) {
        LinkUi().ShowMessage(LinkCommErrorText(kLinkTextIds));
        return;
    }
    if (!Relay.TransferModelFits(UINT(status.modelCode))) {
        LinkUi().ShowMessage(LinkText(IDS_WRITE_MODEL_MISMATCH, "Error!\nModule type do not match!!!"));
        return;
    }
    if (status.running) {
        if (!LinkUi().Confirm(LinkText(IDS_WRITE_STOP_RELAY, "The relay is running. Stop it to write?")))
            return;
        Link.SetStoppedForWrite(1);
        Relay.TransferStop();
    }

    Protocol.BuildSRFrame(f);
    if (!ok(MCI_READ_SETTINGS))
        return;
    // Asks the relay's password when it has one; false ends the command.
    // Before the switch out of ladder editing every answer but an accepted
    // password is an error; at the last unlock before the clear, Cancel is
    // the user's choice and ends the command without a message.
    auto unlock = [&](bool cancelIsSilent) {
        if (!status.passwordSet)
            return true;
        Protocol.BuildPasswordFrame(f, Link.ProgramPassword());
        if (!ok(MCI_PASSWORD))
            return false;
        if (r[PASSWORD_ASKED] != '1')
            return true;
        int accepted = 0;
        const PasswordAnswer answer = LinkUi().PromptPassword(0, &accepted);
        if (answer == PasswordAnswer::Accepted)
            return true;
        if (!(cancelIsSilent && answer == PasswordAnswer::Cancelled))
            LinkUi().ShowMessage(LinkText(IDS_LINK_PASSWORD_ERROR, "Password error!!!"));
        return false;
    };
    // "SW" (its answer counted only when `checkSW`), "SW" U, "SWM", "SWN".
    // An answer that is not counted may be a refusal, never silence: a relay
    // that stopped answering has taken the link down with its message, and
    // nothing more is sent.
    auto sendSettings = [&](bool checkSW) {
        Protocol.BuildSWFrame(f, LanguageValue(Link, false), Link.MemoryKeep(), Link.RemoteIoMode(), Link.Backlight(),
                              Link.SrSetting4());
        if (!ok(MCI_WRITE_SETTINGS) && (checkSW || !Link.LinkOpen()))
            return false;
        if (CompareFirmware(Link.Firmware(), 3.099) > 0) {
            Protocol.BuildSWExFrame(f, 'U', LanguageValue(Link, true), Link.LcdCharSet(), Link.EditionFlag() * 16,
                                    Link.ExtSetting(), 0, 0);
            if (!ok(MCI_WRITE_SETTINGS_EX))
                return false;
        }
        if (CompareFirmware(Link.Firmware(), 2.5) > 0) {
            Protocol.BuildSWMFrame(f, Link.SwmValue(0), Link.SwmValue(1), Link.SwmValue(2), Link.SwmValue(3),
                                   Link.SwmValue(4), Link.SwmValue(5));
            if (!ok(MCI_WRITE_SWM))
                return false;
            for (int k : {11, 13, 14})
                if (Link.SettingValue(k) == 0)
                    Link.SetSettingValue(k, 1);
            Protocol.BuildSWNFrame(f, Link.SettingValues());
            if (!ok(MCI_WRITE_SWN))
                return false;
        }
        return true;
    };

    if (r[SETTINGS_EDIT_MODE] != '1') {
        // The relay holds a ladder program: switch it to diagram editing.
        if (!LinkUi().Confirm(LinkText(IDS_WRITE_LADDER_MODE, "Ladder !!\nDo you want to change  the module edit for DUD?")))
            return;
        if (!unlock(false) || !sendSettings(true))
            return;
    }
    if (!unlock(true))
        return;

    Link.LinkKillTimer(LINK_TIMER_STATUS);
    if (!Link.StoppedForWrite() &&
        !LinkUi().Confirm(LinkText(IDS_WRITE_OLD_DATA_LOST, "The old data in Module will be lost.\ncontinue?"))) {
        Link.LinkSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
        return;
    }
    Link.SetWriting(1);
    Relay.TransferHoldPanelBlink(TRUE);
    Protocol.BuildClearFrame(f);
    if (!ok(MCI_CLEAR)) {
        Link.SetWriting(0);
        return;
    }
    // From here the relay's old program is gone; a failed exchange has told
    // the user itself (one message per failure).
    if (!sendSettings(false)) {
        Link.SetWriting(0);
        return;
    }
    Link.SetXrSetting(CompareFirmware(FirmwareTextValue(Link.FirmwareText()), 1.6) > 0
                          ? Link.XrSettingBit0() + 2 * Link.XrSettingHigh()
                          : Link.XrSettingBit0());
    Protocol.BuildXWFrame(f, Link.ExpansionUnits(), Link.XrSetting());
    if (!ok(MCI_WRITE_EXTRA) && !Link.LinkOpen()) {
        Link.SetWriting(0);
        Relay.TransferHoldPanelBlink(FALSE);
        return;
    }

    Link.LinkSetTimer(LINK_TIMER_WRITE, LINK_WRITE_DELAY_MS);
    Relay.TransferHoldPanelBlink(FALSE);
    Link.LinkSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
}
