// The relay's SET pages (station number, remote I/O, backlight, retention,
// expansion units, key inputs, RS485, signed data registers, coil record) and
// its ANALOG SET page (gain and offset of the analog inputs, two channels at
// a time): building them, reading the relay's values when they open, and
// committing an edit into the view and, with the link open, the relay.
#include "fbd/panel/frontpanel.h"
#include "platform/core/hexdigit.h"

#include "link/framehead.h"
#include "link/linkview.h"
#include "link/modprotocol.h"
#include "shell/panel/lcdwords.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Shows and edits relay settings from two stores: the SET pages from m_settings and the station
// number, the analog page from the document's channel table. During an edit the screens draw the
// typed digits, which m_menus keeps by LCD cell number, and otherwise the stored values. Requests
// go through PanelExchange, and the data digits of a reply are checked before they are decoded. A
// SET commit stores the whole page, reads the relay's present values, and sends one write chosen
// by the cursor's cell. An analog commit stores the visible pair and writes the relay's channels
// in turn.
const int kCheck = 498;
const int kCross = 367;

// The labels of the three SET pages in the languages whose texts are plain
// LCD words; rows 0 to 3.
struct SetupLabels {
    // The first index is the page counted from SETUP_STATION, the second the LCD row.
    const char* rows[3][4];
};
// Entries stand in the order of the language numbers, and language 1 is entry 0, so a new language
// must go in at its own number.
const SetupLabels kSetupLabels[10] = {
    {{{"ID SET", "REMOTE I/O", "BACKLIGHT", "M KEEP"}, {"I/O NUMBER:", "I/O ALARM", "C KEEP", "Z SET"},
      {"RS485 SET", "DR SET", "COIL REC.", ""}}},
    {{{"ID ENS", "REMOTE I/O", "CONTRE-jour", "M MAINTENEZ"}, {"I/O NUMBER:", "I/O ALARM", "C MAINTENEZ", "Z ENS"},
      {"RS485 SET", "DR SET", "COIL REC.", ""}}},
    {{{"ID FIJE", "ALEJADO IO", "    CONTRALUZ", "M CONSERVE"}, {"I/O NUMBER:", "I/O ALARM", "C CONSERVE", "Z FIJE"},
      {"RS485 SET", "DR SET", "COIL REC.", ""}}},
    {{{"ID SET", "REMOTE I/O", "    LAMPADINA", "M RITENTIVA"}, {"I/O NUMBER:", "I/O ALARM", "C RITENTIVA", "Z SET"},
      {"RS485 SET", "DR SET", "COIL REC.", ""}}},
    {{{"ID SAT.", "REMOTE I/O", "LICHT", "M UNTERHALT"}, {"I/O NUMBER:", "I/O ALARM", "C UNTERHALT", "Z SAT."},
      {"RS485 SET", "DR SET", "COIL REC.", ""}}},
    {{{"CONFIG.ID", "E/S REMOTE", "BACKLIGHT", "M RETENTIVO"}, {"I/O NUMBER:", "ALARME I/O", "C RETENTIVO", "CONFIG.Z"},
      {"RS485 SET", "DR SET", "COIL REC.", ""}}},
    {{{"ID {35}{55}", "{1}{2} I/O", "{47}{48}", "M {56}{57}"}, {"I/O{71}{21}", "I/O{88}{87}", "C{56}{57}", "Z {35}{55}"},
      {"RS485 {35}{55}", "DR {35}{55}", "COIL REC.", ""}}},
    {{{"USTAW ID", "ZDALNE I/O", "POD[420]WIETL.", "M TRZYMAJ"}, {"I/O NUMBER:", "ALARM I/O", "C TRZYMAJ", "USTAW Z"},
      {"USTAW RS485", "USTAW DR.", "COIL REC.", ""}}},
    {{{"[1439][1431][1435][1431][1445][1440][1436] ID", "[1451][1435][1431][1447][1436][1445][1445][1459][1441] I/O",
       "[1447][1446][1435][1449][1433][1436][1450][1442][1431]",
       "[1444] [1449][1446][1453][1448][1431][1445][1440][1450][1458]"},
      {"[1445][1446][1444][1436][1448] I/O", "[1446][1456][1440][1432][1442][1431] I/O",
       "C [1449][1446][1453][1448][1431][1445][1440][1450][1458]", "Z [1445][1431][1449][1450][1448]-[1442][1440]"},
      {"RS485 SET", "DR [1445][1431][1449][1450][1448]-[1442][1440]", "COIL REC.", ""}}},
    {{{"ID AYARLA", "UZAK I/O", "ARKA I[1491]IK", "M SAKLA"}, {"I/O NUMARASI", "I/O ALARMI", "C SAKLA", "EkranGiris"},
      {"RS485 SET", "DR AYARLA", "COIL REC.", ""}}},
};

// There is no range check: the letter A would come out as 17. DataDigits has to accept the bytes
// first.
int Digit(const BYTE* reply, int i) { return reply[i] - '0'; }

// True when reply bytes first to last are all decimal digits (with `hex`,
// upper-case hexadecimal digits). A reply whose data fails this is garbled:
// nothing of it is shown or kept.
bool DataDigits(const BYTE* reply, int first, int last, bool hex = false)
{
    // Both ends of the range are included.
    for (int i = first; i <= last; ++i)
        if (!(hex ? IsUpperHexDigit(reply[i]) : IsDecDigit(reply[i])))
            return false;
    return true;
}

int HexPairAt(const BYTE* reply, int i)
{
    // The first character is the upper digit: 1F gives 16 * 1 + 15 = 31.
    return 16 * HexCharToInt(char(reply[i])) + HexCharToInt(char(reply[i + 1]));
}

// "Communication Error!!!": a reply that arrived whole but garbled.
constexpr UINT kGarbledReply = IDS_LINK_COMM_ERROR;

} // namespace

int CFrontPanel::PanelExchange(BYTE* request, int index, BYTE* reply)
{
    CModuleProtocol* link = Relay.PanelProtocol();
    // A closed protocol gives 0 just as a failed transaction does, so callers need only one test.
    if (!link)
        return 0;
    return link->Transact(request, index, reply) == TRANSACT_OK;
}

// ---------------------------------------------------------------- SET

void CFrontPanel::PutSetupLabels()
{
    // Language and page both become table indexes below, so values outside the table must stop
    // here.
    if (m_lcd.Language() < 1 || m_lcd.Language() > 10 || m_menus.Setup() < SETUP_STATION ||
        m_menus.Setup() > SETUP_LAST_PAGE)
        return;
    for (int row = 0; row < 4; ++row)
        PutLcdWord(16 * row, kSetupLabels[m_lcd.Language() - 1].rows[m_menus.Setup() - SETUP_STATION][row]);
}

void CFrontPanel::BuildSetupScreen()
{
    m_lcd.Blank(0, 192);
    PutSetupLabels();
    // While digits are being typed, each value comes from the menu digit with the same number as
    // its LCD cell; otherwise it comes from the stored settings.
    const bool edit = m_menus.Edit() == EDIT_DIGITS;
    // 295 is the glyph of digit 0. The letters below use the same offset from their character
    // codes: '0' is 48, and 48 + 247 = 295.
    auto digit = [&](int cell, int v) { m_lcd.SetCell(cell, (v >= 0 && v <= 9) ? 295 + v : LCD_GLYPH_BLANK); };
    auto mark = [&](int cell, bool check) { m_lcd.SetCell(cell, check ? kCheck : kCross); };
    switch (m_menus.Setup()) {
    case SETUP_STATION: {
        const int id = edit ? 10 * m_menus.Digit(13) + m_menus.Digit(14) : Relay.PanelStationNumber();
        // Both digits are always drawn, so station 7 shows as 07.
        digit(13, (id / 10) % 10);
        digit(14, id % 10);
        const int remote = edit ? m_menus.Digit(30) : m_settings.RemoteIo();
        m_lcd.SetCell(30, remote == 1   ? 'N' + 247
                          : remote == 2 ? 'M' + 247
                          : remote == 3 ? 'S' + 247
                                        : LCD_GLYPH_BLANK);
        mark(46, (edit ? m_menus.Digit(46) : m_settings.BacklightMode()) != 0);
        // The marks do not share one sense: M KEEP and the alarm show the check mark for 0, C KEEP
        // and Z SET for 1, and the backlight for anything but 0.
        mark(62, (edit ? m_menus.Digit(62) : m_settings.KeepM()) == 0);
        break;
    }
    case SETUP_UNITS:
        digit(14, edit ? m_menus.Digit(14) : m_settings.Expansions());
        mark(30, (edit ? m_menus.Digit(30) : m_settings.Alarm()) == 0);
        mark(46, (edit ? m_menus.Digit(46) : m_settings.KeepC()) == 1);
        mark(62, (edit ? m_menus.Digit(62) : m_settings.ZKeys()) == 1);
        break;
    case SETUP_SERIAL:
        digit(13, edit ? m_menus.Digit(13) : m_settings.Rs485(0));
        digit(14, edit ? m_menus.Digit(14) : m_settings.Rs485(1));
        m_lcd.SetCell(30, (edit ? m_menus.Digit(30) : m_settings.SignedRegisters()) != 0 ? 'S' + 247 : 'U' + 247);
        digit(46, edit ? m_menus.Digit(46) : m_settings.CoilRecord());
        break;
    default:
        break;
    }
}

void CFrontPanel::ReadRelaySettings()
{
    BYTE f[64], r[200];
    CModuleProtocol* link = Relay.PanelProtocol();
    if (!link)
        return;
    // Each read stands alone: a failed or garbled one leaves its settings as
    // they were, and one message tells of the garbled replies.
    bool garbled = false;
    // This is reached only after a successful exchange, because && stops at a failed one. A relay
    // that did not answer is therefore not reported as garbled.
    auto take = [&](bool ok) {
        garbled = garbled || !ok;
        return ok;
    };
    link->BuildReadIdFrame(f);
    if (PanelExchange(f, MCI_READ_ID, r) && take(DataDigits(r, ID_STATION, ID_STATION + 1)))
        Relay.PanelSetStationNumber(std::clamp(Digit(r, ID_STATION) * 10 + Digit(r, ID_STATION + 1), 0, 99));
    link->BuildSRFrame(f);
    // The language byte lies outside this check because it is not used here; CommitSetupEdit,
    // which passes it back, checks it as well.
    if (PanelExchange(f, MCI_READ_SETTINGS, r) && take(DataDigits(r, SETTINGS_MEMORY_KEEP, SETTINGS_SWITCH_4))) {
        m_settings.SetKeepM(Digit(r, SETTINGS_MEMORY_KEEP));
        m_settings.SetRemoteIo(Digit(r, SETTINGS_REMOTE_IO));
        m_settings.SetBacklightMode(Digit(r, SETTINGS_BACKLIGHT));
        m_settings.SetKeepC(Digit(r, SETTINGS_SWITCH_4));
    }
    link->BuildSRMFrame(f);
    if (PanelExchange(f, MCI_READ_SRM, r) && take(DataDigits(r, SWM_SWITCHES, SWM_VALUE_6))) {
        m_settings.SetRs485(0, Digit(r, SWM_SWITCHES));
        m_settings.SetRs485(1, Digit(r, SWM_SWITCHES + 1));
        // These values have no field on the SET pages and are handed to the relay view to keep.
        Relay.PanelKeepFurtherSettings(Digit(r, SWM_SWITCHES + 2), Digit(r, SWM_SWITCHES + 3),
                                       Digit(r, SWM_VALUE_5) * 10 + Digit(r, SWM_VALUE_5 + 1));
        m_settings.SetSignedRegisters(Digit(r, SWM_VALUE_6));
    }
    link->BuildXRFrame(f);
    if (PanelExchange(f, MCI_READ_EXTRA, r) && take(DataDigits(r, EXTRA_UNITS, EXTRA_SETTING))) {
        // At most three units can be attached.
        m_settings.SetExpansions(std::clamp(Digit(r, EXTRA_UNITS), 0, 3));
        m_settings.SetExpansionBits(Digit(r, EXTRA_SETTING));
        // One digit carries two settings: the lowest bit is the alarm and the rest the Z keys. A 3
        // gives alarm 1 and Z 1, a 2 gives alarm 0 and Z 1.
        m_settings.SetAlarm(m_settings.ExpansionBits() % 2);
        m_settings.SetZKeys(m_settings.ExpansionBits() / 2);
    }
    // The same firmware condition guards the write of this value in CommitSetupEdit; the two must
    // stay alike.
    if (CompareFirmware(Relay.PanelFirmware(), 3.7) > 0) {
        // COIL REC. is the fourth value of the extended settings, the one the
        // commit writes.
        link->BuildSRExFrame(f, 'U');
        // The whole span is checked as upper-case hex, since HexPairAt does no checking of its
        // own.
        if (PanelExchange(f, MCI_READ_SETTINGS_EX, r) && take(DataDigits(r, SRU_LANGUAGE, SRU_EXT_SETTING + 1, true)))
            m_settings.SetCoilRecord(HexPairAt(r, SRU_EXT_SETTING));
    }
    // The message waits until all the reads are done, so several garbled replies bring up only
    // one.
    if (garbled)
        Window.PanelShowMessage(kGarbledReply);
    Doc.PanelSettingsChanged();
}

void CFrontPanel::CommitSetupEdit()
{
    if (m_menus.Edit() != EDIT_DIGITS)
        return;
    Doc.PanelDocModified();
    // The relay answers at the station it had before the edit until "IW" has
    // changed it: the commit's requests go there.
    const int relayStation = Relay.PanelStationNumber();
    // All the fields of the page go into the view, although only the one under the cursor is sent
    // to the relay later.
    switch (m_menus.Setup()) {
    case SETUP_STATION:
        Relay.PanelSetStationNumber(10 * m_menus.Digit(13) + m_menus.Digit(14));
        m_settings.SetRemoteIo(m_menus.Digit(30));
        m_settings.SetBacklightMode(m_menus.Digit(46));
        m_settings.SetKeepM(m_menus.Digit(62));
        break;
    case SETUP_UNITS:
        m_settings.SetExpansions(m_menus.Digit(14));
        m_settings.SetAlarm(m_menus.Digit(30));
        m_settings.SetKeepC(m_menus.Digit(46));
        m_settings.SetZKeys(m_menus.Digit(62));
        break;
    default:
        m_settings.SetRs485(0, m_menus.Digit(13));
        m_settings.SetRs485(1, m_menus.Digit(14));
        m_settings.SetSignedRegisters(m_menus.Digit(30));
        m_settings.SetCoilRecord(m_menus.Digit(46));
        break;
    }
    Doc.PanelSettingsChanged();
    // The edit is still open here, so the page is drawn from the typed digits, which the settings
    // now match. The cursor glyph is saved afterwards because the redraw replaces the cells.
    BuildSetupScreen();
    m_menus.SetEdit(EDIT_IDLE);
    m_lcd.SaveCursorGlyph();
    CModuleProtocol* link = Relay.PanelProtocol();
    // Without an open link the commit ends here, with the new values in the view alone.
    if (!Relay.PanelLinkOpen() || !link)
        return;

    // The writes pass back what the relay holds in the positions the panel
    // does not edit, so a write whose read failed would overwrite them with
    // zeros: such a write is not sent.
    // A read that failed, or whose reply is garbled, counts as failed.
    BYTE f[64], r[200];
    bool garbled = false;
    // The digits are looked at only after a successful exchange, since otherwise the buffer holds
    // no reply to this request. Failed and garbled reads both return false, but only garbled ones
    // raise the message.
    auto check = [&](bool exchanged, auto digits) {
        if (!exchanged)
            return false;
        const bool ok = digits();
        garbled = garbled || !ok;
        return ok;
    };
    auto exchange = [&](int index) {
        // Each request of this commit passes through here, the final write included, so none goes
        // out to the newly typed station number.
        link->AddressTo(f, index, relayStation);
        return PanelExchange(f, index, r);
    };
    link->BuildReadIdFrame(f);
    exchange(MCI_READ_ID);
    // Indexing by reply position lets the write below pick its values with the same constants as
    // the read.
    int s[SETTINGS_SWITCH_4 + 1] = {}; // by byte of the reply
    link->BuildSRFrame(f);
    const bool srOk = check(exchange(MCI_READ_SETTINGS) != 0, [&] {
        // The language may be a hex digit while the other settings must be decimal; HexCharToInt
        // decodes both.
        return DataDigits(r, SETTINGS_LANGUAGE, SETTINGS_LANGUAGE, true) &&
               DataDigits(r, SETTINGS_MEMORY_KEEP, SETTINGS_SWITCH_4);
    });
    // The values are copied out at once because the next exchange reuses the reply buffer.
    if (srOk)
        for (int i = SETTINGS_LANGUAGE; i <= SETTINGS_SWITCH_4; ++i) s[i] = HexCharToInt(char(r[i]));
    int x7 = 0;
    link->BuildXRFrame(f);
    const bool xrOk = check(exchange(MCI_READ_EXTRA) != 0, [&] { return DataDigits(r, EXTRA_UNITS, EXTRA_SETTING); });
    if (xrOk) {
        // The relay's own unit count is kept apart, since m_settings already holds the one from
        // the edit.
        x7 = std::clamp(Digit(r, EXTRA_UNITS), 0, 3);
        m_settings.SetExpansionBits(Digit(r, EXTRA_SETTING));
    }
    int m8 = 0, m9 = 0, m10 = 0, m11 = 0, m12 = 0, m14 = 0;
    link->BuildSRMFrame(f);
    const bool srmOk = check(exchange(MCI_READ_SRM) != 0, [&] { return DataDigits(r, SWM_SWITCHES, SWM_VALUE_6); });
    if (srmOk) {
        m8 = Digit(r, SWM_SWITCHES), m9 = Digit(r, SWM_SWITCHES + 1), m10 = Digit(r, SWM_SWITCHES + 2),
        m11 = Digit(r, SWM_SWITCHES + 3);
        m12 = 10 * Digit(r, SWM_VALUE_5) + Digit(r, SWM_VALUE_5 + 1);
        m14 = Digit(r, SWM_VALUE_6);
    }
    int e1 = 0, e2 = 0, e3 = 1;
    bool srUOk = false;
    if (CompareFirmware(Relay.PanelFirmware(), 3.7) >= 0) {
        link->BuildSRExFrame(f, 'U');
        srUOk = check(exchange(MCI_READ_SETTINGS_EX) != 0,
                      [&] { return DataDigits(r, SRU_LANGUAGE, SRU_EXT_SETTING + 1, true); });
        if (srUOk) {
            e1 = HexPairAt(r, SRU_LANGUAGE);
            e2 = HexPairAt(r, SRU_CHAR_SET);
            // The edition is read as a single hex digit and handed back as 16 * e3, so 1 becomes
            // 16.
            e3 = HexCharToInt(char(r[SRU_EDITION]));
        }
    }
    if (garbled)
        Window.PanelShowMessage(kGarbledReply);

    const int cell = m_lcd.Cursor();
    // The index stays negative when the cell or the firmware calls for no write, and the check at
    // the end then sends nothing.
    int index = -1;
    bool readOk = true;
    if (m_menus.Setup() == SETUP_STATION) {
        if (cell == 13 || cell == 14) {
            // The new number travels inside the frame while the frame itself goes to the old
            // station. It needs nothing from the reads, so readOk stays true.
            link->BuildWriteIdFrame(f, 0, Relay.PanelStationNumber());
            index = 1;
        } else if (cell == 30 || cell == 46 || cell == 62) {
            readOk = srOk;
            // Only the field under the cursor takes its value from the view; the others go back as
            // the relay reported them.
            link->BuildSWFrame(f, s[SETTINGS_LANGUAGE], cell == 62 ? m_settings.KeepM() : s[SETTINGS_MEMORY_KEEP],
                               cell == 30 ? m_settings.RemoteIo() : s[SETTINGS_REMOTE_IO],
                               cell == 46 ? m_settings.BacklightMode() : s[SETTINGS_BACKLIGHT], s[SETTINGS_SWITCH_4]);
            index = 60;
        }
    } else if (m_menus.Setup() == SETUP_UNITS) {
        // This is the reverse of the split in ReadRelaySettings: alarm 1 and Z 1 make 1 + 2 * 1 =
        // 3. Up to firmware 1.6 the alarm is sent alone.
        m_settings.SetExpansionBits(FirmwareTextValue(Relay.PanelFirmwareText()) > 1.6
                                        ? m_settings.Alarm() + 2 * m_settings.ZKeys()
                                        : m_settings.Alarm());
        if (cell == 14 || cell == 30 || cell == 62) {
            // A new unit count is sent with bits taken wholly from the view, so it does not depend
            // on the read. The other two cells send back x7 and do.
            readOk = cell == 14 || xrOk;
            link->BuildXWFrame(f, cell == 14 ? m_settings.Expansions() : x7, m_settings.ExpansionBits());
            index = 69;
        } else if (cell == 46) {
            // C KEEP is shown on this page but travels in the same frame as the station page's
            // settings, so it depends on that read.
            readOk = srOk;
            link->BuildSWFrame(f, s[SETTINGS_LANGUAGE], s[SETTINGS_MEMORY_KEEP], s[SETTINGS_REMOTE_IO],
                               s[SETTINGS_BACKLIGHT], m_settings.KeepC());
            index = 60;
        }
    } else {
        if (cell == 13 || cell == 14) {
            readOk = srmOk;
            // The two RS485 digits are written together, whichever of them the cursor is on; the
            // rest of the frame is what the relay returned.
            link->BuildSWMFrame(f, m_settings.Rs485(0), m_settings.Rs485(1), m10, m11, m12, m14);
            index = 93;
        } else if (cell == 46) {
            // With older firmware no frame is built and the coil record value stays in the view
            // only.
            if (CompareFirmware(Relay.PanelFirmware(), 3.7) > 0) {
                readOk = srUOk;
                link->BuildSWExFrame(f, 'U', e1, e2, 16 * e3, m_settings.CoilRecord(), 0, 0);
                index = 135;
            }
        } else {
            readOk = srmOk;
            link->BuildSWMFrame(f, m8, m9, m10, m11, m12, m_settings.SignedRegisters());
            index = 93;
        }
    }
    // A write dropped because its read failed does not undo the view, which keeps the values just
    // entered.
    if (index < 0 || !readOk)
        return;
    exchange(index);
}

// ---------------------------------------------------------------- ANALOG SET

int CFrontPanel::AnalogPairFirstChannel() const
{
    // The first page flag that is set decides; with none set the pair is channels 1 and 2. The
    // last flag gives 7, so the pair ends at channel 8.
    if (m_blockScreens.PairPage(0))
        return 3;
    if (m_blockScreens.PairPage(1))
        return 5;
    if (m_blockScreens.PairPage(2))
        return 7;
    return 1;
}

int CFrontPanel::RelayAnalogChannels() const
{
    // This is the number of channels that are read and written; the screen can page to channel 8
    // regardless.
    return FirmwareTextValue(Relay.PanelFirmwareText()) > 1.6 ? 8 : 4;
}

void CFrontPanel::PutAnalogGainLabels()
{
    if (m_lcd.Language() < 1 || m_lcd.Language() > 10)
        return;
    m_lcd.PutGainLabels(m_lcd.Language(), MenuWordNotation());
}

void CFrontPanel::BuildAnalogGainScreen()
{
    m_lcd.Blank(0, 144);
    PutAnalogGainLabels();
    const int a = AnalogPairFirstChannel();
    const bool edit = m_menus.Edit() == EDIT_DIGITS;
    const CAnalogChannels& analog = Doc.PanelAnalogChannels();
    for (int k = 0; k < 2; ++k) {
        const int ch = a + k;      // channel 1..8
        const int base = 32 * k;   // rows 0-1 or 2-3
        m_lcd.SetCell(base + 1, 295);
        // One digit is enough because the channel number does not go above 8.
        m_lcd.SetCell(base + 2, 295 + ch);
        // The second channel uses the same columns two rows lower: its gain digits are in cells
        // 43, 44 and 45. A gain of 125 is split into 1, 2 and 5.
        const int gain = edit
                             ? 100 * m_menus.Digit(base + 11) + 10 * m_menus.Digit(base + 12) + m_menus.Digit(base + 13)
                             : analog.Gain(ch - 1);
        m_lcd.SetCell(base + 11, 295 + (gain / 100) % 10);
        m_lcd.SetCell(base + 12, 295 + (gain / 10) % 10);
        m_lcd.SetCell(base + 13, 295 + gain % 10);
        // Sign and magnitude are kept apart, so an offset of minus 5 is a false flag with
        // magnitude 5, drawn as a minus and 05.
        const bool plus = edit ? m_menus.Digit(base + 27) != 0 : analog.OffsetPositive(ch - 1);
        const int mag =
            edit ? 10 * m_menus.Digit(base + 28) + m_menus.Digit(base + 29) : analog.OffsetMagnitude(ch - 1);
        m_lcd.SetCell(base + 27, plus ? '+' + 247 : LCD_GLYPH_MINUS);
        m_lcd.SetCell(base + 28, 295 + (mag / 10) % 10);
        m_lcd.SetCell(base + 29, 295 + mag % 10);
    }
}

void CFrontPanel::ReadAnalogGains()
{
    CModuleProtocol* link = Relay.PanelProtocol();
    if (!link)
        return;
    BYTE f[64], r[200];
    bool garbled = false;
    const int n = RelayAnalogChannels();
    for (int ch = 1; ch <= n; ++ch) {
        link->BuildARFrame(f, ch);
        // A channel that fails keeps its old gain and offset, and the loop goes on to the next.
        if (!PanelExchange(f, MCI_READ_ANALOG, r))
            continue;
        if (!DataDigits(r, ANALOG_GAIN, ANALOG_GAIN + 2) || !DataDigits(r, ANALOG_OFFSET, ANALOG_OFFSET + 1)) {
            garbled = true;
            continue;
        }
        CAnalogChannels& analog = Doc.PanelAnalogChannels();
        analog.SetGain(ch - 1,
                       Digit(r, ANALOG_GAIN) * 100 + Digit(r, ANALOG_GAIN + 1) * 10 + Digit(r, ANALOG_GAIN + 2));
        // Only a plus counts as positive; any other sign byte makes the offset negative.
        analog.SetOffset(ch - 1, Digit(r, ANALOG_OFFSET) * 10 + Digit(r, ANALOG_OFFSET + 1), r[ANALOG_SIGN] == '+');
    }
    if (garbled)
        Window.PanelShowMessage(kGarbledReply);
    Doc.PanelSettingsChanged();
}

void CFrontPanel::CommitAnalogGainEdit()
{
    if (m_menus.Edit() != EDIT_DIGITS)
        return;
    Doc.PanelDocModified();
    const int a = AnalogPairFirstChannel();
    CAnalogChannels& analog = Doc.PanelAnalogChannels();
    // Both channels on the screen are stored, including the one the cursor is not on.
    for (int k = 0; k < 2; ++k) {
        const int ch = a + k, base = 32 * k;
        analog.SetGain(ch - 1,
                       100 * m_menus.Digit(base + 11) + 10 * m_menus.Digit(base + 12) + m_menus.Digit(base + 13));
        analog.SetOffset(ch - 1, 10 * m_menus.Digit(base + 28) + m_menus.Digit(base + 29),
                         m_menus.Digit(base + 27) != 0);
    }
    Doc.PanelSettingsChanged();
    CModuleProtocol* link = Relay.PanelProtocol();
    if (Relay.PanelLinkOpen() && link) {
        BYTE f[64], r[200];
        const int n = RelayAnalogChannels();
        // The relay gets all of its channels from the document, not just the edited pair. With a
        // four-channel relay, edits to channels 5 to 8 stay in the document.
        for (int ch = 1; ch <= n; ++ch) {
            link->BuildAWFrame(f, ch, analog.Gain(ch - 1), analog.OffsetPositive(ch - 1) ? 1 : 0,
                               analog.OffsetMagnitude(ch - 1));
            // The first failure ends the writing, so a dead link is not tried again for every
            // remaining channel. Reading differs: there a failed channel is skipped.
            if (!PanelExchange(f, MCI_WRITE_ANALOG, r))
                break;
        }
    }
    // The edit closes before the redraw, so the page shows the stored values instead of the typed
    // digits. The glyph is saved last because the redraw blanks the cells.
    m_menus.SetEdit(EDIT_IDLE);
    BuildAnalogGainScreen();
    m_lcd.SaveCursorGlyph();
}
