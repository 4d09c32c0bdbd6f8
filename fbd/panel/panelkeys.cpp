// The relay's keys on the emulated panel: the select key (bottom right), the
// back key (bottom left), the two top corner keys (the top-right one is the
// edit key) and the up and down keys, on the status screen, the main menu and
// its pages.
#include "fbd/panel/frontpanel.h"
#include "fbd/model/blocktypes.h"
#include "link/linkview.h"

#include "link/linkglobals.h"
#include "link/modprotocol.h"
#include "shell/panel/lcdstep.h"

#include <algorithm>

namespace {

// The same number as GLYPH_MENU_MARK in panelcodes.h, which this file does not include, so the two
// must be changed together.
constexpr int kMenuMark = 309;

// Tells whether the mask hides a status page. Page 0 is never hidden, which gives the skipping
// loops in StepStatusKey a place to stop. Pages 1 to 5 use the bit of their own number and later
// ones the bit four higher, so page 6 is tested at bit 10 and bits 6 to 9 are not looked at.
bool StatusPageHidden(int mask, int page)
{
    if (page <= 0)
        return false;
    const int bit = page <= 5 ? page : page + 4;
    return (mask >> bit) & 1;
}

} // namespace

// ---------------------------------------------------------------- top corner keys

void CFrontPanel::OnPanelKeyTopLeft(UINT nFlags, CPoint point)
{
    // The top-left key has no function on the relay.
    (void)nFlags, (void)point;
}

// Starts an edit: the stored values are copied into the entry digits, which are indexed by LCD
// cell, the state becomes EDIT_DIGITS and the page is drawn again. The settings themselves stay as
// they are until the select key commits the digits; the back key drops them.
void CFrontPanel::OnPanelKeyTopRight(UINT nFlags, CPoint point)
{
    (void)nFlags, (void)point;
    const BOOL sim = Doc.PanelSimulating(), online = Relay.PanelOnline(), link = Relay.PanelLinkOpen();
    const bool clockPage = m_clock.TimeShown();
    if (m_menus.Edit() == EDIT_DIGITS) {
        // Only the daylight-saving mode field reacts: each press steps the mode.
        if (m_menus.Mode() == LCD_MENU &&
            ((m_menus.Page() == MENU_CLOCK && !sim && !online) || (m_menus.Page() == MENU_RUNNING_CLOCK && sim)) &&
            !m_clock.TimeShown() && m_lcd.Cursor() == 16) {
            // The mode runs 0, 1, 2, 3 and back to 0. It is stored before the load and the redraw,
            // since both follow the new mode.
            m_menus.SetDigit(16, m_menus.Digit(16) >= 3 ? 0 : m_menus.Digit(16) + 1);
            LoadSummerTimeDigits(m_menus.Digit(16));
            BuildSummerTimeScreen();
            m_lcd.SaveCursorGlyph();
        }
        return;
    }
    if (m_menus.Prompting()) {
        // Old digits are cleared first, so each new attempt at the prompt starts from an empty
        // entry.
        m_menus.ClearDigits(48);
        m_menus.ClearPassword();
        m_menus.SetEdit(EDIT_DIGITS);
        BuildPasswordScreen();
        m_lcd.SaveCursorGlyph();
        return;
    }
    if (m_menus.Mode() == LCD_STATUS && m_menus.MenuPrompting()) {
        m_menus.SetEdit(EDIT_DIGITS);
        BuildPasswordScreen();
        m_lcd.SaveCursorGlyph();
        return;
    }
    if (m_menus.Mode() != LCD_MENU || m_menus.Hold())
        return;
    // Clearing comes first, because the mode and the digits loaded for it are then written into
    // the same array. Cell 16 holds the mode, and the cursor starts there so that a further press
    // of this key steps it.
    auto startSummerEdit = [&]() {
        m_menus.ClearDigits();
        m_menus.SetDigit(16, m_settings.SummerMode());
        LoadSummerTimeDigits(m_settings.SummerMode());
        m_menus.SetEdit(EDIT_DIGITS);
        BuildSummerTimeScreen();
        m_lcd.SetCursor(16);
    };
    switch (m_menus.Page()) {
    case MENU_PARAMETER:
        StartParameterEdit();
        return;
    case MENU_DATA_REGISTER:
        StartDataRegisterEdit();
        break;
    case MENU_RUNNING_CLOCK:
        if (m_menus.Running() != 1)
            break;
        // While running, the clock can be edited only with the link open and the summer-time
        // screen only with it closed. The other two combinations leave the page as it was, with no
        // edit begun.
        if (link && clockPage) {
            LoadClockEdit();
            m_menus.SetEdit(EDIT_DIGITS);
            BuildRtcScreen();
        } else if (!link && !clockPage) {
            startSummerEdit();
        } else {
            break;
        }
        m_lcd.SaveCursorGlyph();
        break;
    case MENU_RUNNING_PASSWORD:
        if (m_menus.Running() == 1) {
            m_menus.ClearDigits(48);
            m_menus.ClearPassword();
            m_menus.SetEdit(EDIT_DIGITS);
            BuildPasswordScreen();
            m_lcd.SaveCursorGlyph();
        }
        break;
    case MENU_SETUP:
        if (m_menus.Running() != 0)
            break;
        if (m_menus.Setup() == SETUP_STATION) {
            const int id = Relay.PanelStationNumber();
            // The number is split into decimal digits for cells 13 and 14, so 37 gives 3 and 7.
            // The remaining fields hold one digit each, at column 14 of the rows below.
            m_menus.SetDigit(13, (id / 10) % 10);
            m_menus.SetDigit(14, id % 10);
            m_menus.SetDigit(30, m_settings.RemoteIo());
            m_menus.SetDigit(46, m_settings.BacklightMode());
            m_menus.SetDigit(62, m_settings.KeepM());
        } else if (m_menus.Setup() == SETUP_UNITS) {
            m_menus.SetDigit(14, m_settings.Expansions());
            m_menus.SetDigit(30, m_settings.Alarm());
            m_menus.SetDigit(46, m_settings.KeepC());
            m_menus.SetDigit(62, m_settings.ZKeys());
        } else {
            m_menus.SetDigit(13, m_settings.Rs485(0));
            m_menus.SetDigit(14, m_settings.Rs485(1));
            m_menus.SetDigit(30, m_settings.SignedRegisters());
            m_menus.SetDigit(46, m_settings.CoilRecord());
        }
        m_menus.SetEdit(EDIT_DIGITS);
        BuildSetupScreen();
        m_lcd.SaveCursorGlyph();
        break;
    case MENU_CLOCK:
        if (clockPage) {
            if (!link)
                break;
            LoadClockEdit();
            m_menus.SetEdit(EDIT_DIGITS);
            m_lcd.RestoreCursorGlyph();
            BuildRtcScreen();
            m_lcd.SetCursor(21);
        } else {
            if (m_menus.Running() != 0)
                break;
            startSummerEdit();
        }
        m_lcd.SaveCursorGlyph();
        break;
    case MENU_ANALOG_SET: {
        // Channels count from 1 here and from 0 in the analog accessors, hence ch - 1. The second
        // channel's digits lie two rows (32 cells) below the first's: a gain of 125 fills cells 11
        // to 13 with 1, 2, 5, or cells 43 to 45 for the second channel.
        const int a = AnalogPairFirstChannel();
        for (int k = 0; k < 2; ++k) {
            const int ch = a + k, base = 32 * k;
            const CAnalogChannels& analog = Doc.PanelAnalogChannels();
            const int g = analog.Gain(ch - 1), m = analog.OffsetMagnitude(ch - 1);
            m_menus.SetDigit(base + 11, (g / 100) % 10);
            m_menus.SetDigit(base + 12, (g / 10) % 10);
            m_menus.SetDigit(base + 13, g % 10);
            // The sign is kept as a digit, 1 for positive and 0 for negative, so the up and down
            // keys can flip it like any other field.
            m_menus.SetDigit(base + 27, analog.OffsetPositive(ch - 1) ? 1 : 0);
            m_menus.SetDigit(base + 28, (m / 10) % 10);
            m_menus.SetDigit(base + 29, m % 10);
        }
        m_menus.SetEdit(EDIT_DIGITS);
        BuildAnalogGainScreen();
        m_lcd.SaveCursorGlyph();
        break;
    }
    case MENU_PASSWORD:
        m_menus.SetEdit(EDIT_DIGITS);
        BuildPasswordScreen();
        m_lcd.SaveCursorGlyph();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- select key

void CFrontPanel::OnPanelKeyBottomRight(UINT nFlags, CPoint point)
{
    (void)nFlags, (void)point;
    const BOOL link = Relay.PanelLinkOpen();
    // The clock page straight from the status screen (hold and select).
    if (m_menus.Hold() && m_textScreens.Count() == 0 && m_menus.Mode() == LCD_STATUS) {
        // Remembers that the page was opened from the status screen, so that committing or going
        // back returns there and not to the main menu.
        m_menus.SetClockShortcut(1);
        m_menus.SetMode(LCD_MENU);
        m_menus.SetPage(MENU_CLOCK);
        m_menus.SetEdit(EDIT_IDLE);
        // The hold has to end here: the edit key and the clock page's up and down keys do nothing
        // while Hold() is set.
        m_menus.SetHold(0);
        BuildRtcScreen();
        m_lcd.SetCursor(13);
        m_lcd.SetSavedGlyph(m_lcd.Cell(13));
        Window.PanelRedraw();
        return;
    }
    // This stands before the tests of the mode because the shortcut has set LCD_MENU; the general
    // MENU_CLOCK branch would commit the edit but stay on the clock page.
    if (link && m_menus.Edit() == EDIT_DIGITS && m_menus.ClockShortcut() == 1) {
        CommitRtcEdit();
        m_menus.SetClockShortcut(0);
        m_menus.SetMode(LCD_STATUS);
        m_menus.SetEdit(EDIT_NONE);
        BuildStatusScreen();
        Window.PanelRedraw();
        return;
    }
    if (m_menus.Mode() == LCD_STATUS) {
        if (m_textScreens.ValueEdit()) {
            CommitHmiValueEdit();
            Doc.PanelDocModified();
        } else if (m_menus.Prompting() && m_menus.Edit() == EDIT_DIGITS) {
            // The four digits are packed one to each hexadecimal place, the form in which the
            // password is stored: 1, 2, 3, 4 give 4096 + 512 + 48 + 4 = 4660, which is 0x1234.
            const int entered = m_menus.PasswordDigit(0) * 4096 + m_menus.PasswordDigit(1) * 256 +
                                m_menus.PasswordDigit(2) * 16 + m_menus.PasswordDigit(3);
            if (entered == m_settings.Password()) {
                m_menus.SetPrompting(0);
                OpenMenu();
            } else {
                // After a wrong entry the prompt stays open but the digit edit ends, so the edit
                // key can start another attempt and the back key can close the prompt.
                m_menus.SetEdit(EDIT_NONE);
                BuildPasswordScreen();
                m_lcd.SaveCursorGlyph();
            }
        }
        Window.PanelRedraw();
        return;
    }
    if (m_menus.Mode() != LCD_MENU) {
        return;
    }
    if (m_menus.Page() == MENU_LIST) {
        SelectMainMenuEntry();
        Window.PanelRedraw();
        return;
    }
    switch (m_menus.Page()) {
    case MENU_KEYPAD:
        KeypadSelectKey();
        return;
    case MENU_PARAMETER:
        if (m_menus.Edit() == EDIT_PARAM_VALUE) {
            CommitBlockParameterEdit();
            // The commit reports through the edit state: EDIT_IDLE means that the value edit is
            // over. In any other state the screen is left alone and the document is not marked as
            // modified.
            if (m_menus.Edit() == EDIT_IDLE) {
                RebuildParameterScreen();
                m_lcd.SaveCursorGlyph();
                Doc.PanelDocModified();
            }
        }
        break;
    case MENU_RUN_STOP:
        ConfirmRunStop();
        break;
    case MENU_DATA_REGISTER:
        CommitDataRegisterPage();
        break;
    // The menu is shorter while running and reuses the page numbers, so this case and the next
    // three each stand for two pages, told apart by Running().
    case MENU_CLEAR_PROG: // MENU_RUNNING_WRITE while running
        if (m_menus.Running() == 1)
            PanelWriteAction();
        else
            ConfirmClearProg();
        break;
    case MENU_WRITE: // MENU_RUNNING_CLOCK while running
        if (m_menus.Running() == 1) {
            if (m_clock.TimeShown())
                CommitRtcEdit();
            else
                CommitSummerTimeEdit();
        } else {
            PanelWriteAction();
        }
        break;
    case MENU_READ: // MENU_RUNNING_PASSWORD while running
        if (m_menus.Running() == 1)
            ConfirmLcdPassword();
        else
            PanelReadAction();
        break;
    case MENU_SETUP: // MENU_RUNNING_LANGUAGE while running
        if (m_menus.Running() == 1)
            SelectLcdLanguage();
        else
            CommitSetupEdit();
        break;
    case MENU_CLOCK:
        if (m_clock.TimeShown())
            CommitRtcEdit();
        else
            CommitSummerTimeEdit();
        break;
    case MENU_ANALOG_SET:
        CommitAnalogGainEdit();
        break;
    case MENU_PASSWORD:
        ConfirmLcdPassword();
        break;
    case MENU_LANGUAGE:
        SelectLcdLanguage();
        break;
    case MENU_INITIAL:
        ConfirmInitialChoice();
        break;
    default:
        return;
    }
    Window.PanelRedraw();
}

// Turns the cursor's row into a page and opens it. The page is set before the entry is examined,
// so an entry that cannot be opened has to set MENU_LIST again.
void CFrontPanel::SelectMainMenuEntry()
{
    // While the lock notice is up, select ends it by going back to the idle state, and no entry is
    // opened.
    if (m_menus.LockNotice()) {
        m_menus.SetEdit(EDIT_IDLE);
        return;
    }
    // The list cursor counts through the whole list and not just the four rows in view, so cell
    // 112 is row 7 however far the list is scrolled.
    const int entry = m_lcd.Cursor() / 16;
    m_menus.SetPage(MenuPageOfRow(entry));
    const bool running = m_menus.Running() == 1;
    // Returns true when a password is set, after showing the notice in the given form; the caller
    // must then leave the entry unopened. A password of 0 means that there is none.
    auto guarded = [&](int form) {
        if (m_settings.Password() == 0)
            return false;
        ShowPasswordNotice(form);
        return true;
    };
    auto openPassword = [&]() {
        BuildPasswordScreen();
        m_lcd.SetCursor(39);
        // The glyph under the cursor is set to match the last digit: 289 is '*' by the c + 247
        // rule of panelcodes.h (42 + 247) when a password is set, and 295 is the zero when there
        // is none.
        m_lcd.SetSavedGlyph(m_settings.Password() ? 289 : 295);
    };
    switch (entry) {
    case MenuRowOf(MENU_KEYPAD):
        if (!guarded(0)) {
            StartKeypadProgram();
        }
        break;
    case MenuRowOf(MENU_PARAMETER):
        OpenParameterList();
        break;
    case MenuRowOf(MENU_RUN_STOP):
        m_lcd.SetCursor(32);
        BuildRunStopConfirm();
        m_lcd.SetSavedGlyph(kMenuMark);
        break;
    case MenuRowOf(MENU_DATA_REGISTER):
        if (Doc.PanelSecondFamily()) {
            // The second family does not get the register page, so the page number set above is
            // taken back to the list.
            m_menus.SetPage(MENU_LIST);
            break;
        }
        BuildDataRegisterPage();
        // The cursor goes to column 3 of the top row in view, so the page reopens where
        // RegisterRow() stands: row 5 gives cell 83.
        m_lcd.SetCursor(16 * m_menus.RegisterRow() + 3);
        m_lcd.SaveCursorGlyph();
        break;
    case MenuRowOf(MENU_CLEAR_PROG): // MENU_RUNNING_WRITE while running
        if (guarded(1))
            break;
        if (running) {
            PanelWriteAction();
        } else {
            BuildClearProgConfirm();
            m_lcd.SetCursor(32);
            m_lcd.SetSavedGlyph(kMenuMark);
        }
        break;
    case MenuRowOf(MENU_WRITE): // MENU_RUNNING_CLOCK while running
        if (guarded(1))
            break;
        if (running) {
            BuildRtcScreen();
            m_lcd.SetCursor(21);
            m_lcd.SetSavedGlyph(m_lcd.Cell(21));
        } else {
            PanelWriteAction();
        }
        break;
    case MenuRowOf(MENU_READ): // MENU_RUNNING_PASSWORD while running
        if (guarded(1))
            break;
        if (running) openPassword(); else PanelReadAction();
        break;
    case MenuRowOf(MENU_SETUP): // MENU_RUNNING_LANGUAGE while running
        if (running) {
            m_menus.SetLanguageRow(0);
            BuildLanguagePage();
            m_lcd.SetCursor(0);
            m_lcd.SetSavedGlyph(kMenuMark);
        } else {
            // With a link the relay's own settings are read before the screen is built, so that
            // the page shows those and not older local ones.
            if (Relay.PanelLinkOpen())
                ReadRelaySettings();
            m_lcd.SetCursor(14);
            BuildSetupScreen();
            m_lcd.SaveCursorGlyph();
        }
        break;
    case MenuRowOf(MENU_CLOCK):
        BuildRtcScreen();
        m_lcd.SetCursor(13);
        m_lcd.SetSavedGlyph(m_lcd.Cell(13));
        break;
    case MenuRowOf(MENU_ANALOG_SET):
        if (Relay.PanelLinkOpen())
            ReadAnalogGains();
        m_lcd.SetCursor(11);
        BuildAnalogGainScreen();
        m_lcd.SaveCursorGlyph();
        break;
    case MenuRowOf(MENU_PASSWORD):
        openPassword();
        break;
    case MenuRowOf(MENU_LANGUAGE):
        m_menus.SetLanguageRow(0);
        BuildLanguagePage();
        // Languages count from 1 and four rows fit on the LCD, so from language 5 on the list is
        // scrolled to put the chosen one on the bottom row. Language 6 gives a top row of 2 and
        // the cursor at cell 80, which is row 5.
        if (m_lcd.Language() >= 5)
            m_menus.SetLanguageRow(m_lcd.Language() - 4);
        m_lcd.SetCursor(16 * (m_lcd.Language() - 1));
        m_lcd.SetSavedGlyph(kMenuMark);
        break;
    case MenuRowOf(MENU_INITIAL):
        if (!guarded(2))
            BuildInitialPage();
        break;
    default: m_menus.SetPage(MENU_LIST); break;
    }
}

// ---------------------------------------------------------------- back key

void CFrontPanel::OnPanelKeyBottomLeft()
{
    if (m_menus.Hold())
        return;
    // A clock page opened by the shortcut goes straight back to the status screen. During an edit
    // this is passed over, so the first press drops the edit in the MENU_CLOCK case below and the
    // second one leaves.
    if (m_menus.ClockShortcut() == 1 && m_menus.Edit() != EDIT_DIGITS) {
        m_menus.SetClockShortcut(0);
        m_menus.SetMode(LCD_STATUS);
        m_menus.SetEdit(EDIT_NONE);
        BuildStatusScreen();
        Window.PanelRedraw();
        return;
    }
    const BOOL live = Doc.PanelSimulating() || Relay.PanelOnline();
    if (m_menus.Mode() == LCD_STATUS) {
        // Each press undoes one level of the text screen: first the value edit, then the field
        // selection, then the browsing itself. The order matters, since the inner states are set
        // while browsing is still on.
        if (m_textScreens.Browsing()) {
            if (m_textScreens.ValueEdit()) {
                // The edit is dropped: the screen shows the block's values again.
                m_textScreens.SetValueEdit(0);
                RenderHmiScreen(m_textScreens.Active());
                m_lcd.SaveCursorGlyph();
            } else if (m_textScreens.FieldSelect()) {
                m_lcd.RestoreCursorGlyph();
                m_textScreens.SetFieldSelect(0);
            } else {
                m_textScreens.SetBrowsing(0);
                if (m_textScreens.Count() != 0)
                    OpenMenu();
                else
                    BuildStatusScreen();
            }
        } else if (m_settings.Password() >= 0xA000) {
            // A password of 0xA000 or more is asked for before the main menu can be opened at all,
            // whether or not the relay is live. The prompt borrows the menu's password page, and
            // MenuPrompting() marks it so that going back leads to the status screen.
            if (m_menus.MenuPrompting() == 0) {
                m_menus.SetMenuPrompting(1);
                m_menus.SetMode(LCD_MENU);
                m_menus.SetPage(MENU_PASSWORD);
                m_menus.SetEdit(EDIT_IDLE);
                BuildPasswordScreen();
                m_lcd.SetCursor(39);
                m_lcd.SetSavedGlyph(289);
            } else {
                m_menus.SetMenuPrompting(0);
                m_menus.SetMode(LCD_STATUS);
                m_menus.SetPage(MENU_LIST);
            }
        } else if (live) {
            // Without a text screen the menu opens at once, even if a password is set; its guarded
            // entries ask for it later. With text screens the password is asked for here.
            if (m_textScreens.Count() <= 0) {
                OpenMenu();
            } else if (m_menus.Prompting()) {
                if (m_menus.Edit() == EDIT_DIGITS) {
                    m_menus.SetEdit(EDIT_NONE);
                    BuildPasswordScreen();
                    m_lcd.SaveCursorGlyph();
                } else {
                    m_menus.SetPrompting(0);
                }
            } else if (m_settings.Password() == 0) {
                OpenMenu();
            } else {
                // The status password prompt: the digits are entered in row 1.
                m_menus.SetPrompting(1);
                // Clears the first three rows (48 cells). The prompt's digits take cells 28 to 31,
                // and the cursor starts on the last one, over the '*' glyph 289.
                m_lcd.Blank(0, 48);
                m_menus.ClearDigits();
                m_menus.ClearPassword();
                BuildPasswordScreen();
                m_lcd.SetCursor(31);
                m_lcd.SetSavedGlyph(289);
            }
        } else if (m_menus.Prompting() == 0) {
            OpenMenu();
        } else if (m_menus.Edit() == EDIT_DIGITS) {
            m_menus.SetEdit(EDIT_IDLE);
            BuildPasswordScreen();
            m_lcd.SaveCursorGlyph();
        } else {
            m_menus.SetPrompting(0);
            BuildStatusScreen();
        }
        Window.PanelRedraw();
        return;
    }
    if (m_menus.Mode() != LCD_MENU) {
        Window.PanelRedraw();
        return;
    }
    // On the pages below the first press drops an edit and redraws the stored values, and a press
    // with no edit under way leaves the page.
    const bool editing = m_menus.Edit() == EDIT_DIGITS;
    switch (m_menus.Page()) {
    case MENU_LIST:
        m_menus.SetMode(LCD_STATUS);
        m_menus.SetEdit(EDIT_NONE);
        if (m_textScreens.Count() == 0)
            BuildStatusScreen();
        break;
    case MENU_KEYPAD:
        KeypadBackKey();
        return;
    case MENU_PARAMETER:
        if (m_menus.Edit() != EDIT_IDLE) {
            m_menus.SetEdit(EDIT_IDLE);
            RebuildParameterScreen();
            m_lcd.SaveCursorGlyph();
        } else {
            // A parameter screen opened from the keypad editor returns to its block there, not to
            // the menu. The cursor goes to cell 12 for a function block or gate and to cell 38,
            // the output's letter, for the others.
            if (m_blockScreens.FromKeypad() && m_blockScreens.Block()) {
                m_menus.SetPage(MENU_KEYPAD);
                BuildKeypadBlockScreen(m_blockScreens.Block());
                m_lcd.SetCursor(IsFunctionOrGateType(m_blockScreens.Block()->m_nType) ? 12 : 38);
                m_lcd.SaveCursorGlyph();
            } else {
                m_menus.SetPage(MENU_LIST);
                m_lcd.SetCursor(16);
                BuildMainMenu();
                m_lcd.SetSavedGlyph(kMenuMark);
            }
            // The status timer is set again on both ways out of the parameter page, but not when
            // just an edit is dropped.
            Window.PanelSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
        }
        break;
    case MENU_DATA_REGISTER:
        if (m_menus.Edit() == EDIT_DR_VALUE) {
            m_menus.SetEdit(EDIT_IDLE);
            BuildDataRegisterPage();
            m_lcd.SaveCursorGlyph();
        } else {
            ReturnToMenu(MenuRowOf(MENU_DATA_REGISTER));
        }
        break;
    case MENU_SETUP: // and MENU_RUNNING_LANGUAGE
        if (editing) {
            m_menus.SetEdit(EDIT_IDLE);
            BuildSetupScreen();
            m_lcd.SaveCursorGlyph();
        } else {
            ReturnToMenu(MenuRowOf(MENU_SETUP));
            // The page is reset so that the setup screens open at the first one next time.
            m_menus.SetSetup(SETUP_STATION);
        }
        break;
    case MENU_CLOCK:
        if (editing) {
            m_menus.SetEdit(EDIT_IDLE);
            if (m_clock.TimeShown())
                BuildRtcScreen();
            else
                BuildSummerTimeScreen();
            // The four rows are cells 0 to 63, so at 64 the cursor stands on none of the clock's
            // fields once the edit is over.
            m_lcd.SetCursor(64);
            m_lcd.SetSavedGlyph(m_lcd.Cell(64));
        } else {
            ReturnToMenu(MenuRowOf(MENU_CLOCK));
        }
        break;
    case MENU_ANALOG_SET:
        if (editing) {
            m_menus.SetEdit(EDIT_IDLE);
            BuildAnalogGainScreen();
            m_lcd.SaveCursorGlyph();
        } else {
            ReturnToMenu(MenuRowOf(MENU_ANALOG_SET));
        }
        break;
    case MENU_PASSWORD:
        if (editing) {
            m_menus.SetEdit(EDIT_IDLE);
            m_menus.ClearPassword();
            BuildPasswordScreen();
            m_lcd.SaveCursorGlyph();
        } else if (m_menus.MenuPrompting()) {
            // This page was opened as a prompt from the status screen, so leaving it must restore
            // the status mode; ReturnToMenu would let the user into the menu without the password.
            m_menus.SetMenuPrompting(0);
            m_menus.SetMode(LCD_STATUS);
            m_menus.SetPage(MENU_LIST);
            BuildStatusScreen();
        } else {
            ReturnToMenu(MenuRowOf(MENU_PASSWORD));
        }
        break;
    case MENU_LANGUAGE:
        if (editing) {
            m_menus.SetEdit(EDIT_IDLE);
            BuildLanguagePage();
            m_lcd.SaveCursorGlyph();
        } else {
            ReturnToMenu(MenuRowOf(MENU_LANGUAGE));
        }
        break;
    default:
        if (editing) {
            m_menus.SetEdit(EDIT_IDLE);
        } else {
            ReturnToMenu(MenuRowOf(m_menus.Page()));
            m_menus.SetRegisterRow(0);
        }
        break;
    }
    Window.PanelRedraw();
}

// ---------------------------------------------------------------- up and down keys

void CFrontPanel::OnPanelKeyUp(UINT nFlags, CPoint point)
{
    (void)nFlags, (void)point;
    StepPanelKey(1);
}

void CFrontPanel::OnPanelKeyDown(UINT nFlags, CPoint point)
{
    (void)nFlags, (void)point;
    StepPanelKey(0);
}

// Handles up and down on the status screen. It first steps the status page if allowed, then gives
// the key to the password prompt if one is open, and otherwise to the text screens.
void CFrontPanel::StepStatusKey(int up)
{
    // With ZKeys() at 1, a plain press is ignored on all pages but the home page; the others are
    // stepped with a hold.
    if (m_settings.ZKeys() == 1 && !m_menus.Hold() && m_menus.Status() != STATUS_HOME)
        return;
    const int mask = MenuMask();
    // A text screen on display blocks page steps in both directions, with or without a hold, which
    // leaves the keys to StepHmiKeys.
    const bool stepUp = up && (m_menus.Hold() || !m_textScreens.Browsing()) && m_textScreens.Count() == 0;
    const bool stepDown =
        !up && (m_menus.Hold() || !m_settings.ZKeys()) && m_textScreens.Count() == 0 && !m_textScreens.Browsing();
    if (stepUp) {
        if (!(m_menus.Status() == STATUS_HOME && m_settings.ZKeys() == 1 && !m_menus.Hold())) {
            m_menus.SetStatus(m_menus.Status() + 1);
            // Hidden pages are skipped one at a time, so with page 1 hidden, up from page 0 lands
            // on page 2. If every page up to the last is hidden, the number runs past the end and
            // the next test brings it home.
            while (m_menus.Status() <= STATUS_LAST_PAGE && StatusPageHidden(mask, m_menus.Status()))
                m_menus.SetStatus(m_menus.Status() + 1);
            if (m_menus.Status() > STATUS_LAST_PAGE)
                m_menus.SetStatus(STATUS_HOME);
        }
        BuildStatusScreen();
    } else if (stepDown) {
        m_menus.SetStatus(m_menus.Status() - 1);
        if (m_menus.Status() < STATUS_HOME)
            m_menus.SetStatus(STATUS_LAST_PAGE);
        // Going down from home wraps to the last page first and then skips hidden ones. The home
        // page ends the loop even if all the others are hidden.
        while (m_menus.Status() != STATUS_HOME && StatusPageHidden(mask, m_menus.Status()))
            m_menus.SetStatus(m_menus.Status() - 1);
        BuildStatusScreen();
    }
    if (m_menus.Prompting()) {
        if (m_menus.Edit() != EDIT_DIGITS || m_menus.Hold()) {
            if (m_menus.Edit() != EDIT_DIGITS)
                Window.PanelRedraw();
            return;
        }
        // Cells 28 to 31 become digits 0 to 3, so the cursor at cell 30 steps digit 2.
        if (m_lcd.Cursor() >= 28 && m_lcd.Cursor() <= 31)
            m_menus.StepPasswordDigit(m_lcd.Cursor() - 28, up);
        BuildPasswordScreen();
        m_lcd.SaveCursorGlyph();
        Window.PanelRedraw();
        return;
    }
    StepHmiKeys(up);
    Window.PanelRedraw();
}

// Sends a step to the status screen or to the menu page on display. A page above MENU_LAST_PAGE
// has no step of its own and just gets a redraw.
void CFrontPanel::StepPanelKey(int up)
{
    if (up && m_menus.MenuPrompting()) {
        StepMenuPage(MENU_PASSWORD, up);
        return;
    }
    if (m_menus.Mode() == LCD_STATUS) {
        StepStatusKey(up);
        return;
    }
    if (m_menus.Mode() != LCD_MENU || m_menus.Page() > MENU_LAST_PAGE) {
        Window.PanelRedraw();
        return;
    }
    StepMenuPage(m_menus.Page(), up);
}

// Steps the given menu page. The page is passed in and not read from the menu state, so that the
// running pages can use the clock and password branches while Page() keeps its own number.
void CFrontPanel::StepMenuPage(int page, int up)
{
    auto yesNo = [&]() {
        // The mark is blanked before the cursor moves, or it would stay behind in the old row. The
        // two choices are rows 2 and 3, cells 32 and 48, and the cursor does not wrap between
        // them.
        m_lcd.SetCursorGlyph(LCD_GLYPH_BLANK);
        if (up && m_lcd.Cursor() == 48)
            m_lcd.SetCursor(32);
        else if (!up && m_lcd.Cursor() == 32)
            m_lcd.SetCursor(48);
    };
    auto save = [&]() { m_lcd.SaveCursorGlyph(); };
    // The cursor of a language list: one row up or down (the last row
    // starting at `lastCell`), the shown four rows following it.
    auto stepListCursor = [&](int lastCell) {
        m_lcd.SetCursorGlyph(LCD_GLYPH_BLANK);
        if (up) {
            m_lcd.SetCursor(std::max(0, m_lcd.Cursor() - 16));
            if (m_lcd.Cursor() / 16 < m_menus.LanguageRow())
                m_menus.SetLanguageRow(m_menus.LanguageRow() - 1);
        } else {
            m_lcd.SetCursor(std::min(lastCell, m_lcd.Cursor() + 16));
            const int row = m_lcd.Cursor() / 16;
            // The top row moves just far enough to keep the cursor in the four rows shown: with
            // the top at 1 and the cursor reaching row 5, 5 - 1 = 4 is over 3, so the top becomes
            // 2.
            if (row > 3 && row - m_menus.LanguageRow() > 3)
                m_menus.SetLanguageRow(row - 3);
        }
    };
    switch (page) {
    case MENU_LIST: {
        if (m_menus.Hold())
            return;
        // The last entry is at row 7 (cell 112) while running and at row 12 (cell 192) otherwise,
        // matching the two lengths of the menu.
        const int last = m_menus.Running() == 1 ? 112 : 192;
        if (up) {
            BuildMainMenu();
            m_lcd.SetCursor(std::max(0, m_lcd.Cursor() - 16));
            if (m_lcd.Cursor() / 16 < m_menus.ScrollRow())
                m_menus.SetScrollRow(m_menus.ScrollRow() - 1);
        } else {
            m_lcd.SetCursor(std::min(last, m_lcd.Cursor() + 16));
            BuildMainMenu();
            const int row = m_lcd.Cursor() / 16;
            if (row > 3 && row - m_menus.ScrollRow() > 3)
                m_menus.SetScrollRow(row - 3);
        }
        break;
    }
    case MENU_KEYPAD:
        KeypadStepKey(up);
        return;
    case MENU_PARAMETER:
        StepParameterScreen(up);
        return;
    case MENU_RUN_STOP:
        if (m_menus.Hold())
            return;
        yesNo();
        break;
    case MENU_DATA_REGISTER:
        StepDataRegisterPage(up);
        break;
    case MENU_CLEAR_PROG:
        // While running this number is the write page, which has no yes and no rows to step
        // between.
        if (m_menus.Running() == 1)
            break;
        if (m_menus.Hold())
            return;
        yesNo();
        break;
    case MENU_RUNNING_CLOCK:
        if (m_menus.Running() == 0)
            break;
        StepMenuPage(MENU_CLOCK, up);
        return;
    case MENU_RUNNING_PASSWORD:
        if (m_menus.Running() == 0)
            break;
        StepMenuPage(MENU_PASSWORD, up);
        return;
    case MENU_SETUP: // MENU_RUNNING_LANGUAGE while running
        if (m_menus.Running() == 1) {
            if (m_menus.Hold())
                return;
            // The list ends at row 6 (cell 96) here, whereas the MENU_LANGUAGE page below goes
            // down to row 9 (cell 144).
            stepListCursor(96);
            break;
        }
        StepSetupPage(up);
        break;
    case MENU_CLOCK:
        if (m_menus.Hold())
            return;
        if (m_menus.Edit() == EDIT_DIGITS) {
            if (m_clock.TimeShown()) {
                StepRtcField(up);
                BuildRtcScreen();
            } else {
                StepSummerTimeField(up);
                BuildSummerTimeScreen();
            }
        } else if (m_clock.TimeShown()) {
            // Outside an edit both keys do the same: they switch between the clock and the
            // summer-time screen.
            BuildSummerTimeScreen();
        } else {
            BuildRtcScreen();
        }
        save();
        break;
    case MENU_ANALOG_SET:
        if (m_menus.Hold())
            return;
        StepAnalogGainPage(up);
        break;
    case MENU_PASSWORD:
        if (m_menus.Hold())
            return;
        if (m_menus.Edit() != EDIT_DIGITS)
            break;
        if (m_lcd.Cursor() >= 36 && m_lcd.Cursor() <= 39)
            m_menus.StepPasswordDigit(m_lcd.Cursor() - 36, up);
        BuildPasswordScreen();
        save();
        break;
    case MENU_LANGUAGE:
        if (m_menus.Hold())
            return;
        stepListCursor(144);
        break;
    case MENU_INITIAL:
        yesNo();
        break;
    default:
        break;
    }
    Window.PanelRedraw();
}

// During an edit it steps the digit under the cursor; otherwise it moves the cursor through the
// fields and on to the neighbouring setup page. The screen is rebuilt before the glyph is saved,
// so the saved glyph is the one now drawn there.
void CFrontPanel::StepSetupPage(int up)
{
    if (m_menus.Edit() == EDIT_DIGITS) {
        // One entry for each editable cell: the setup page, the cell and the lowest and highest
        // digit. A cell that is not listed keeps its digit, so a new field needs a line here as
        // well as in the edit and commit code.
        static const struct { int page, cell, low, high; } kFields[] = {
            {1, 13, 0, 9}, {1, 14, 0, 9}, {1, 30, 1, 3}, {1, 46, 0, 1}, {1, 62, 0, 1},
            {2, 14, 0, 3}, {2, 30, 0, 1}, {2, 46, 0, 1}, {2, 62, 0, 1},
            {3, 13, 0, 2}, {3, 14, 0, 5}, {3, 30, 0, 1}, {3, 46, 0, 8},
        };
        for (const auto& f : kFields) {
            if (f.page != m_menus.Setup() || f.cell != m_lcd.Cursor())
                continue;
            int d = m_menus.Digit(m_lcd.Cursor());
            // A field of 0 and 1 is flipped, which takes any nonzero digit back to 0. The others
            // wrap within their limits, so cell 30 of page 1 goes from 3 to 1 and not to 0.
            if (f.high - f.low == 1 && f.low == 0)
                d = d ? 0 : 1;
            else
                d = LcdStepWrapped(d, up != 0, f.low, f.high);
            m_menus.SetDigit(m_lcd.Cursor(), d);
        }
    } else if (up) {
        m_lcd.MoveCursor(-16);
        // Up from the top row leaves the page. From cell 14 the cursor becomes -2: on the first
        // page it then goes to cell 13, the station number's other digit, and on later pages to
        // the top of the page before.
        if (m_lcd.Cursor() < 0) {
            if (m_menus.Setup() == SETUP_STATION) {
                m_lcd.SetCursor(13);
            } else {
                m_menus.SetSetup(m_menus.Setup() - 1);
                m_lcd.SetCursor(14);
            }
        }
    } else if (m_menus.Setup() == SETUP_STATION) {
        // A plain step from cell 13 would land on 29, beside the field, so it goes to 30. From the
        // bottom field, 62 + 16 = 78 is past the screen and opens the next page.
        m_lcd.SetCursor(m_lcd.Cursor() == 13 ? 30 : m_lcd.Cursor() + 16);
        if (m_lcd.Cursor() >= 64) {
            m_menus.SetSetup(SETUP_UNITS);
            m_lcd.SetCursor(14);
        }
    } else if (m_menus.Setup() == SETUP_UNITS) {
        m_lcd.MoveCursor(16);
        if (m_lcd.Cursor() > 63) {
            m_menus.SetSetup(SETUP_SERIAL);
            m_lcd.SetCursor(14);
        }
    } else {
        // From the RS485 field's first digit the cursor goes to DR SET, as
        // on page 1 from the station number's, not onto the blank beside it.
        m_lcd.SetCursor(m_lcd.Cursor() == 13 ? 30 : m_lcd.Cursor() + 16);
        // This page ends at cell 46: one more step gives 62, which is put back to 46, so the last
        // page does not wrap.
        if (m_lcd.Cursor() > 48)
            m_lcd.SetCursor(46);
    }
    BuildSetupScreen();
    m_lcd.SaveCursorGlyph();
}

// During an edit it steps one digit of a gain or an offset; otherwise it moves by rows and, at the
// edge of the screen, to another pair of channels.
void CFrontPanel::StepAnalogGainPage(int up)
{
    if (m_menus.Edit() == EDIT_DIGITS) {
        const int c = m_lcd.Cursor();
        int d = m_menus.Digit(c);
        if (c == 11 || c == 12 || c == 13 || c == 43 || c == 44 || c == 45) {
            // Adding 9 steps down without a negative remainder, so 0 becomes 9. Each digit wraps
            // by itself, with no carry to its neighbour.
            d = up ? (d + 1) % 10 : (d + 9) % 10;
        } else if (c == 27 || c == 59) {
            d = d ? 0 : 1;
        } else if (c == 28 || c == 60) {
            // Together with the units rule below this keeps the offset at 50 or less. With units
            // of 3 the tens stop at 4, so 43 steps up to 03; with units of 0 they may reach 5.
            const int top = m_menus.Digit(c + 1) > 0 ? 4 : 5;
            d = up ? (d + 1 > top ? 0 : d + 1) : (d - 1 < 0 ? top : d - 1);
        } else if (c == 29 || c == 61) {
            // Tens of 5 allow no units, so the digit is held at 0 there.
            d = m_menus.Digit(c - 1) == 5 ? 0 : up ? (d + 1) % 10 : (d + 9) % 10;
        }
        m_menus.SetDigit(c, d);
    } else {
        const bool twoInputs = GetModelIoCount(0, -1) == 2;
        const int column = m_lcd.Cursor() % 16;
        // The first channel of a pair is odd, so the division rounds down to the pair's number:
        // channel 1 gives 0, channel 3 gives 1 and channel 7 gives 3.
        int page = AnalogPairFirstChannel() / 2; // 0 to 3
        if (up) {
            if (m_lcd.Cursor() - 16 >= 0) {
                m_lcd.MoveCursor(-16);
            } else if (twoInputs) {
                // A model with two inputs has a single pair, so the page stays at 0 and the cursor
                // stops in the top row.
                page = 0;
            } else if (page == 0) {
                page = 3; // the cursor keeps its column in row 0
            } else {
                --page;
                m_lcd.SetCursor(11);
            }
        } else {
            if (m_lcd.Cursor() + 16 < 64) {
                m_lcd.MoveCursor(16);
            } else if (!twoInputs) {
                // Going down from the last pair wraps to the first, with the cursor kept in its
                // column of row 0. Between other pairs it starts at cell 11.
                if (page == 3) {
                    page = 0;
                    m_lcd.SetCursor(column);
                } else {
                    ++page;
                    m_lcd.SetCursor(11);
                }
            }
        }
        // The page is stored before the screen is built, since the build has to show the new pair.
        m_blockScreens.SetPairPage(page);
    }
    BuildAnalogGainScreen();
    m_lcd.SaveCursorGlyph();
}

// Moves through the 240 data registers, one to a row of 16 cells. The cursor counts through the
// whole list, and RegisterRow() is the top row of the four in view. A value edit is passed on to
// StepDataRegisterValue instead.
void CFrontPanel::StepDataRegisterPage(int up)
{
    if (m_menus.Edit() != EDIT_IDLE) {
        StepDataRegisterValue(up);
        return;
    }
    // The real glyph must be back in its cell before the moves, because digitColumn looks at the
    // glyphs to decide where the cursor may stand.
    m_lcd.RestoreCursorGlyph();
    auto digitColumn = [&]() {
        const int col = m_lcd.Cursor() % 16;
        const int g = m_lcd.CursorGlyph();
        // Glyphs 295 to 304 are the digits 0 to 9. If the cursor is right of column 4 and the new
        // row has no digit there, it goes to column 9 of that row: cell 44 (row 2, column 12)
        // becomes 41.
        if (col > 4 && !(g >= 295 && g <= 304))
            m_lcd.SetCursor(m_lcd.Cursor() - col + 9);
    };
    if (m_menus.Hold()) {
        if (up) {
            m_lcd.MoveCursor(-64);
            if (m_lcd.Cursor() < 0)
                m_lcd.SetCursor(3);
            digitColumn();
            const int row = m_lcd.Cursor() / 16;
            // If the cursor is more than three rows above the view, the view moves up by four;
            // otherwise the cursor's row becomes the top. With the top at 9 and the cursor at row
            // 5 the top becomes 5.
            m_menus.SetRegisterRow(m_menus.RegisterRow() - row > 3 ? m_menus.RegisterRow() - 4 : row);
        } else {
            m_lcd.MoveCursor(64);
            if (m_lcd.Cursor() >= 3840)
                m_lcd.SetCursor(3827); // row 240 is past the last register
            const int row = m_lcd.Cursor() / 16;
            m_menus.SetRegisterRow(row - m_menus.RegisterRow() > 3 ? m_menus.RegisterRow() + 4 : row);
            // Row 236 is the highest top row that still fills the screen, with rows 236 to 239. At
            // that limit the cursor is put on the last register, cell 3827 = 239 * 16 + 3.
            if (m_menus.RegisterRow() > 236) {
                m_menus.SetRegisterRow(236);
                m_lcd.SetCursor(3827);
            }
        }
    } else if (up) {
        if (m_lcd.Cursor() >= 16) {
            m_lcd.MoveCursor(-16);
            digitColumn();
            if (m_lcd.Cursor() / 16 < m_menus.RegisterRow())
                m_menus.SetRegisterRow(m_menus.RegisterRow() - 1);
        }
    } else if (m_lcd.Cursor() < 3824) {
        // The last row starts at cell 3824, so from there down does nothing, and a plain step
        // needs no clamping afterwards.
        m_lcd.MoveCursor(16);
        digitColumn();
        const int row = m_lcd.Cursor() / 16;
        // The view scrolls by one row once the cursor passes its bottom row: with the top at 0,
        // reaching row 4 makes the top 1.
        if (row > 3 && row - m_menus.RegisterRow() > 3)
            m_menus.SetRegisterRow(row - 3);
    }
    m_lcd.SaveCursorGlyph();
}
