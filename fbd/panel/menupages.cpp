// The small pages of the relay's main menu and their actions: RUN PROG. /
// STOP PROG., CLEAR PROG., WRITE and READ, the DATA REGISTER page, LANGUAGE,
// INITIAL, PARAMETER, and the PASSWORD page with its confirmation and the
// notice that guarded entries show while a program password is set.
#include "fbd/panel/frontpanel.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/fbdconstants.h"
#include "link/linkview.h"

#include "fbd/model/blocks.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <cstring>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// Draws the small menu pages on the LCD as rows of 16 cells and carries out what is confirmed on
// them. The build methods draw from the menu, LCD and settings state; the confirm methods read the
// cursor cell or the entered digits, act on the relay, the settings or the document, and mostly
// end in ReturnToMenu. As that call sets the page back to the list, an action that finds its menu
// row from the current page must do so first. A change of run state can end a page from outside.
constexpr UINT IDS_NOT_LINKED = 62117; // "RQ7 Not Link With PC!!!"

// A data register's value as "%.5d", its last character in column 10 of the
// row whose first cell is `row` (a sign takes column 5); never past column 10
// nor before column 5.
void PutRegisterValue(CFrontPanel& panel, int row, int value)
{
    // At least five digits are written, and 16 characters hold the longest 32-bit value with its
    // sign and terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%.5d", value);
    const int len = int(std::strlen(text));
    // Right-aligns the text: 42 becomes 00042 in columns 6 to 10, and -42 becomes -00042 from
    // column 5.
    const int start = row + 11 - len;
    // Blanking first removes a sign left in column 5 by an earlier negative value.
    for (int c = row + 5; c <= row + 10; ++c)
        panel.Lcd().SetCell(c, LCD_GLYPH_BLANK);
    // A text of more than six characters loses its leading ones: 1234567 has seven, so it is
    // written as 234567 from column 5.
    panel.PutLcdWord(std::max(start, row + 5), text + std::max(0, row + 5 - start), row + 10);
}
} // namespace

// ---------------------------------------------------------------- PASSWORD

int CFrontPanel::HexDigitToGlyph(int value)
{
    // Digit glyphs start at 295 and letters at 312, so 9 gives 304 and 10 gives 312, the glyph of
    // A.
    if (value >= 0 && value <= 9)
        return 295 + value;
    if (value >= 10 && value <= 15)
        return 'A' + 247 + value - 10;
    return CharToGlyph(char(value + 48));
}

// Shows the four digits only while they are being entered. Otherwise the cells hold glyph 289 when
// a password is set and zeros when none is, so the stored password never appears. The edit state
// must therefore be settled before this is called.
void CFrontPanel::BuildPasswordScreen()
{
    m_lcd.Blank(0, 144);
    PutLcdPasswordWord(0, 0);
    m_lcd.SetCell(11, m_settings.Password() > 0 ? 482 : 367);
    for (int i = 0; i < 4; ++i)
        m_lcd.SetCell(36 + i, m_menus.Edit() == EDIT_DIGITS ? HexDigitToGlyph(m_menus.PasswordDigit(i))
                              : m_settings.Password() > 0   ? 289
                                                            : 295);
}

// One confirm serves three cases: with no password it sets one, with a password it removes it on a
// match, and under a menu prompt a match opens the menu and keeps the password.
void CFrontPanel::ConfirmLcdPassword()
{
    if (m_menus.Edit() != EDIT_DIGITS)
        return;
    Doc.PanelDocModified();
    // The four hex digits form one 16-bit number, the first digit highest: 1, 2, 3, 4 give 0x1234,
    // which is 4660.
    const int entered = m_menus.PasswordDigit(0) * 4096 + m_menus.PasswordDigit(1) * 256 +
                        m_menus.PasswordDigit(2) * 16 + m_menus.PasswordDigit(3);
    bool matched = false;
    if (m_settings.Password() > 0) {
        matched = entered == m_settings.Password();
        if (!matched)
            m_lcd.SetSavedGlyph(289);
        else if (m_menus.MenuPrompting() == 0) {
            m_settings.SetPassword(0);
            m_lcd.SetSavedGlyph(295);
        }
    } else {
        // Both 0000 and FFFF leave the relay without a password, since 0 stands for none.
        m_settings.SetPassword(entered == 0xFFFF ? 0 : entered);
        m_lcd.SetSavedGlyph(m_settings.Password() ? 289 : 295);
    }
    Doc.PanelSettingsChanged();
    // The digits are cleared only after they were combined above, and the edit state goes idle
    // before the redraw so that the screen shows the masked form.
    m_menus.ClearPassword();
    m_menus.SetEdit(EDIT_IDLE);
    // After a wrong entry the prompt stays on, so the next confirm is checked against the password
    // again.
    if (m_menus.MenuPrompting() == 1 && matched) {
        m_menus.SetMenuPrompting(0);
        OpenMenu();
    } else {
        BuildPasswordScreen();
    }
}

// Form 0 writes at the top row and clears four rows; form 1 writes at the scroll row and clears
// nine; any other form clears down to the end of the four rows shown, which is cell 96 for scroll
// row 2. The notice stands until EndPasswordNotice redraws the list.
void CFrontPanel::ShowPasswordNotice(int form)
{
    const int row = form == 0 ? 0 : m_menus.ScrollRow();
    const int clearTo = form == 0 ? 64 : form == 1 ? 144 : 16 * (m_menus.ScrollRow() + 4);
    for (int c = 0; c < clearTo && c < LCD_BUFFER; ++c)
        m_lcd.SetCell(c, LCD_GLYPH_BLANK);
    PutLcdPasswordWord(row, 0);
    m_lcd.SetCell(16 * row + 11, 498);
    Window.PanelSetTimer(TIMER_PASSWORD_NOTICE, PASSWORD_NOTICE_MS);
    m_menus.SetLockNotice(1);
    m_menus.SetPage(MENU_LIST);
}

// Undoes ShowPasswordNotice: stops its timer, drops the lock state and draws the list over the
// notice. The page was already set to the list when the notice came up.
void CFrontPanel::EndPasswordNotice()
{
    Window.PanelKillTimer(TIMER_PASSWORD_NOTICE);
    m_menus.SetEdit(EDIT_IDLE);
    m_menus.SetLockNotice(0);
    m_menus.SetLockTicks(0);
    BuildMainMenu();
}

void CFrontPanel::ShowRunStateChange()
{
    // A password prompt belongs to the run state it was asked in: it ends,
    // with what was entered, so that no key acts on a prompt the LCD no
    // longer shows.
    if (m_menus.Prompting() || m_menus.MenuPrompting()) {
        m_menus.SetPrompting(0);
        m_menus.SetMenuPrompting(0);
        m_menus.ClearPassword();
        // Setting the status mode here leads into the next test, so an ended prompt gives way to
        // the status screen.
        m_menus.SetMode(LCD_STATUS);
        m_menus.SetPage(MENU_LIST);
        m_menus.SetEdit(EDIT_NONE);
    }
    if (m_menus.Mode() == LCD_STATUS) {
        BuildStatusScreen();
        return;
    }
    if (m_menus.Mode() != LCD_MENU)
        return;
    // The keypad editor and a parameter screen stay; any other page gives way
    // to the list of the new run state, with the cursor on its first entry.
    if ((m_menus.Page() == MENU_KEYPAD || m_menus.Page() == MENU_PARAMETER) && m_menus.Edit() != EDIT_NONE) {
        // Without live data the parameter screen is drawn anew for the new run state, by the
        // builder that suits the block's type, and the status timer is started.
        if (m_menus.Page() == MENU_PARAMETER && m_blockScreens.Block() && !PanelLive()) {
            if (IsFunctionOrGateType(m_blockScreens.Block()->m_nType))
                BuildFunctionBlockScreen(m_blockScreens.Block(), -1, -1);
            else
                BuildOutputFunctionScreen(m_blockScreens.Block(), -1, -1);
            Window.PanelSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
        }
        return;
    }
    m_menus.SetPage(MENU_LIST);
    // Digit entry ends with its page; left on, it would go on inside the list.
    if (m_menus.Edit() == EDIT_DIGITS)
        m_menus.SetEdit(EDIT_IDLE);
    BuildMainMenu();
    m_lcd.SetCursor(0);
    m_menus.SetScrollRow(0);
    m_lcd.SetSavedGlyph(309);
}

// ---------------------------------------------------------------- RUN / STOP, CLEAR, WRITE, READ

void CFrontPanel::BuildRunStopConfirm()
{
    m_lcd.Blank(0, 208);
    // Language 7 has its own words for this title; the other languages show the English one.
    if (m_lcd.Language() == 7) {
        PutLcdWord(0, m_menus.Running() == 1 ? "{24}{25}{35}{55}" : "{22}{23}{35}{55}");
    } else if (m_menus.Running() == 1) {
        PutLcdWord(0, "STOP PROG.");
    } else {
        PutLcdWord(0, "RUN PROG.");
    }
    PutLcdYesWord();
    PutLcdNoWord();
    if (m_lcd.Cursor() >= 0 && m_lcd.Cursor() < LCD_BUFFER)
        m_lcd.SetCursorGlyph(m_lcd.Blink() ? LCD_GLYPH_CURSOR : 309);
}

void CFrontPanel::ConfirmRunStop()
{
    // Cell 32 starts the YES row; with the cursor on any other cell nothing is sent to the relay.
    if (m_lcd.Cursor() == 32) {
        if (m_menus.Running() == 1)
            Relay.PanelStop();
        else
            Relay.PanelRun();
    }
    m_lcd.SetCursor(32);
    ReturnToMenu(MenuRowOf(MENU_RUN_STOP));
}

void CFrontPanel::BuildClearProgConfirm()
{
    m_lcd.Blank(0, 208);
    PutLcdClearProgWord(0, 0);
    PutLcdYesWord();
    PutLcdNoWord();
}

// Only YES, at cell 32, clears. The password goes together with the program, and the settings and
// the document are both reported as changed.
void CFrontPanel::ConfirmClearProg()
{
    if (m_lcd.Cursor() == 32) {
        Relay.PanelClearProgram();
        m_settings.SetPassword(0);
        Doc.PanelSettingsChanged();
        Doc.PanelDocModified();
    }
    ReturnToMenu(MenuRowOf(MENU_CLEAR_PROG));
}

void CFrontPanel::PanelWriteAction()
{
    // The row is taken now because ReturnToMenu replaces the page it is found from.
    const int row = MenuRowOf(m_menus.Page());
    if (Relay.PanelLinkOpen()) {
        // The status timer is stopped for the time of the write and started again afterwards.
        Window.PanelKillTimer(LINK_TIMER_STATUS);
        Relay.PanelWriteProgram();
        Window.PanelSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
    } else {
        Window.PanelShowMessage(IDS_NOT_LINKED);
    }
    ReturnToMenu(row);
}

void CFrontPanel::PanelReadAction()
{
    const int row = MenuRowOf(m_menus.Page());
    if (Relay.PanelLinkOpen())
        Relay.PanelReadProgram();
    else
        Window.PanelShowMessage(IDS_NOT_LINKED);
    ReturnToMenu(row);
}

// ---------------------------------------------------------------- DATA REGISTER

void CFrontPanel::BuildDataRegisterPage()
{
    m_lcd.Blank(0, LCD_BUFFER);
    // Each register has its own row: n = 26 writes DR1A= at cell 400. Column 5 stays free for a
    // sign.
    for (int n = 1; n <= 240; ++n) {
        char text[20];
        std::snprintf(text, sizeof text, "DR%.2X=", n);
        PutLcdWord(16 * (n - 1), text);
        PutLcdWord(16 * (n - 1) + 6, "00000");
    }
    const CDiagramModel* diagram = Doc.PanelDiagram();
    // Without a diagram the page keeps the zeros just written.
    if (!diagram)
        return;
    for (int i = 0; i < diagram->m_BlockList.GetCount(); ++i) {
        const CItemBase* b = diagram->m_BlockList.GetAt(i);
        if (!b || b->m_nType != BT_DR)
            continue;
        const CDR* dr = static_cast<const CDR*>(b);
        const int k = dr->m_nNumber;
        // A number outside 1 to 240 has no row and would be written outside the page.
        if (k < 1 || k > 240)
            continue;
        const int row = 16 * (k - 1);
        const CString src = GetPinSourceText(b, 2);
        // A source replaces the number: three characters go to columns 7 to 9, four to columns 6
        // to 9. The cells around it are blanked, as digits of 00000 would otherwise remain beside
        // it.
        if (src.GetLength() == 3) {
            PutLcdWord(row + 5, "  ");
            PutLcdWord(row + 7, src.GetString());
            m_lcd.SetCell(row + 10, LCD_GLYPH_BLANK);
        } else if (src.GetLength() == 4) {
            m_lcd.SetCell(row + 5, LCD_GLYPH_BLANK);
            PutLcdWord(row + 6, src.GetString());
            m_lcd.SetCell(row + 10, LCD_GLYPH_BLANK);
        } else if (dr->m_nPreset != 0) {
            PutRegisterValue(*this, row, dr->m_nPreset);
        }
    }
}

void CFrontPanel::RefreshDataRegisterRows()
{
    // The four rows shown take the live values: DR201 to DR240 the diagram's
    // registers, the others the current value of their data-register block.
    const CDiagramModel* diagram = Doc.PanelDiagram();
    if (!diagram)
        return;
    // r counts rows from 0, so register r + 1 is on row r; rows outside 0 to 239 are passed over.
    for (int r = m_menus.RegisterRow(); r < m_menus.RegisterRow() + 4 && r < 240; ++r) {
        if (r < 0)
            continue;
        if (r >= 200) {
            PutRegisterValue(*this, 16 * r, diagram->m_anRegister[r + 1]);
            continue;
        }
        // The first block with this number supplies the value; without one the row keeps its text.
        for (int i = 0; i < diagram->m_BlockList.GetCount(); ++i) {
            const CItemBase* b = diagram->m_BlockList.GetAt(i);
            if (b && b->m_nType == BT_DR && static_cast<const CDR*>(b)->m_nNumber == r + 1) {
                PutRegisterValue(*this, 16 * r, static_cast<const CDR*>(b)->m_nCurValue);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- LANGUAGE, INITIAL

void CFrontPanel::BuildLanguagePage()
{
    static const char* const kNames[10] = {
        "ENGLISH", "FRAN[503]AIS", "ESPA[392]OL", "ITALIANO", "DEUTSCH", "PORTUGUES", "{49}{50}{36}{46}", "POLSKI",
        "[1450][1451][1449][1449][1442][1440][1441]", "T[1494]RK[1472]E"};
    m_lcd.Blank(0, 160);
    for (int k = 0; k < 10; ++k)
        PutLcdWord(16 * k + 1, kNames[k], 16 * k + 15);
    // The mark goes in column 15 of the chosen language's row, after the names are written, as a
    // name may reach that column.
    if (m_lcd.Language() >= 1 && m_lcd.Language() <= 10)
        m_lcd.SetCell(16 * (m_lcd.Language() - 1) + 15, 482);
    // Cells 142 and 158 are column 14 of the rows of languages 9 and 10, the two that set the
    // character set.
    if (m_lcd.CharSet() == 0 || m_lcd.CharSet() == 1)
        m_lcd.SetCell(16 * m_lcd.CharSet() + 142, 289);
}

void CFrontPanel::SelectLcdLanguage()
{
    Doc.PanelDocModified();
    // The cursor's row gives the language: cell 96 is row 6, so language 7. Only 9 and 10 change
    // the character set, to 0 and 1; the others keep the last one.
    m_lcd.SetLanguage(m_lcd.Cursor() / 16 + 1);
    if (m_lcd.Language() == 9 || m_lcd.Language() == 10)
        m_lcd.SetCharSet(m_lcd.Language() - 9);
    Doc.PanelSettingsChanged();
    BuildLanguagePage();
    Window.PanelRedraw();
}

void CFrontPanel::BuildInitialPage()
{
    m_lcd.Blank(0, 64);
    PutLcdInitialWord(0);
    PutLcdLadderWord(2);
    PutLcdFbdWord(3);
    // The cursor starts on the current choice, so confirming without moving keeps it.
    // ConfirmInitialChoice reads the same cells: 32 is 1, anything else 0.
    if (m_menus.Initial() == 1) {
        m_lcd.SetCursor(32);
        m_lcd.SetCell(45, 482);
    } else {
        m_lcd.SetCursor(48);
        m_lcd.SetCell(61, 482);
    }
    m_lcd.SetSavedGlyph(309);
}

void CFrontPanel::ConfirmInitialChoice()
{
    m_menus.SetInitial(m_lcd.Cursor() == 32 ? 1 : 0);
    ReturnToMenu(MenuRowOf(MENU_INITIAL));
    Window.PanelRedraw();
}

// ---------------------------------------------------------------- PARAMETER

int CFrontPanel::OpenParameterList()
{
    // The list must be filled before its first block is taken from it.
    FillParameterList();
    m_blockScreens.SetFromKeypad(0);
    m_menus.SetEdit(EDIT_IDLE);
    m_menus.SetMode(LCD_MENU);
    m_menus.SetPage(MENU_PARAMETER);
    m_blockScreens.SetBlock(ParameterListBlock(0));
    m_blockScreens.SetPage(0); // the list opens on a block's first page
    BuildFunctionBlockScreen(m_blockScreens.Block(), -1, -1);
    m_lcd.SetCursor(0);
    // The glyph under the cursor is saved only now, since the screen must be drawn before cell 0
    // holds it.
    m_lcd.SetSavedGlyph(m_lcd.Cell(0));
    return 1;
}
