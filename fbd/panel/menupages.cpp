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
constexpr UINT IDS_NOT_LINKED = 62117; // "RQ7 Not Link With PC!!!"

// A data register's value as "%.5d", its last character in column 10 of the
// row whose first cell is `row` (a sign takes column 5); never past column 10
// nor before column 5.
void PutRegisterValue(CFrontPanel& panel, int row, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.5d", value);
    const int len = int(std::strlen(text));
    const int start = row + 11 - len;
    for (int c = row + 5; c <= row + 10; ++c)
        panel.LcdCells[c] = LCD_GLYPH_BLANK;
    panel.PutLcdWord(std::max(start, row + 5), text + std::max(0, row + 5 - start), row + 10);
}
} // namespace

// ---------------------------------------------------------------- PASSWORD

int CFrontPanel::HexDigitToGlyph(int value)
{
    if (value >= 0 && value <= 9)
        return 295 + value;
    if (value >= 10 && value <= 15)
        return 'A' + 247 + value - 10;
    return CharToGlyph(char(value + 48));
}

void CFrontPanel::BuildPasswordScreen()
{
    for (int c = 0; c < 144; ++c)
        LcdCells[c] = LCD_GLYPH_BLANK;
    PutLcdPasswordWord(0, 0);
    LcdCells[11] = ProgramPassword > 0 ? 482 : 367;
    for (int i = 0; i < 4; ++i)
        LcdCells[36 + i] = EditState == EDIT_DIGITS ? HexDigitToGlyph(PasswordDigits[i]) : ProgramPassword > 0 ? 289 : 295;
}

void CFrontPanel::ConfirmLcdPassword()
{
    if (EditState != EDIT_DIGITS)
        return;
    Doc.PanelDocModified();
    const int entered = PasswordDigits[0] * 4096 + PasswordDigits[1] * 256 + PasswordDigits[2] * 16 + PasswordDigits[3];
    bool matched = false;
    if (ProgramPassword > 0) {
        matched = entered == ProgramPassword;
        if (!matched)
            CursorSavedGlyph = 289;
        else if (MenuPasswordPrompt == 0) {
            ProgramPassword = 0;
            CursorSavedGlyph = 295;
        }
    } else {
        ProgramPassword = entered == 0xFFFF ? 0 : entered;
        CursorSavedGlyph = ProgramPassword ? 289 : 295;
    }
    Doc.PanelSettingsChanged();
    std::fill(std::begin(PasswordDigits), std::end(PasswordDigits), 0);
    EditState = EDIT_IDLE;
    if (MenuPasswordPrompt == 1 && matched) {
        MenuPasswordPrompt = 0;
        OpenMenu();
    } else {
        BuildPasswordScreen();
    }
}

void CFrontPanel::ShowPasswordNotice(int form)
{
    const int row = form == 0 ? 0 : MenuScrollRow;
    const int clearTo = form == 0 ? 64 : form == 1 ? 144 : 16 * (MenuScrollRow + 4);
    for (int c = 0; c < clearTo && c < LCD_BUFFER; ++c)
        LcdCells[c] = LCD_GLYPH_BLANK;
    PutLcdPasswordWord(row, 0);
    LcdCells[16 * row + 11] = 498;
    Window.PanelSetTimer(TIMER_PASSWORD_NOTICE, PASSWORD_NOTICE_MS);
    LockNoticePending = 1;
    MenuPage = MENU_LIST;
}

void CFrontPanel::EndPasswordNotice()
{
    Window.PanelKillTimer(TIMER_PASSWORD_NOTICE);
    EditState = EDIT_IDLE;
    LockNoticePending = 0;
    LockNoticeTicks = 0;
    BuildMainMenu();
}

void CFrontPanel::ShowRunStateChange()
{
    // A password prompt belongs to the run state it was asked in: it ends,
    // with what was entered, so that no key acts on a prompt the LCD no
    // longer shows.
    if (PasswordPrompt || MenuPasswordPrompt) {
        PasswordPrompt = 0;
        MenuPasswordPrompt = 0;
        std::fill(std::begin(PasswordDigits), std::end(PasswordDigits), 0);
        LcdMode = LCD_STATUS;
        MenuPage = MENU_LIST;
        EditState = EDIT_NONE;
    }
    if (LcdMode == LCD_STATUS) {
        BuildStatusScreen();
        return;
    }
    if (LcdMode != LCD_MENU)
        return;
    // The keypad editor and a parameter screen stay; any other page gives way
    // to the list of the new run state, with the cursor on its first entry.
    if ((MenuPage == MENU_KEYPAD || MenuPage == MENU_PARAMETER) && EditState != EDIT_NONE) {
        if (MenuPage == MENU_PARAMETER && PanelBlock && !PanelLive()) {
            if (IsFunctionOrGateType(PanelBlock->m_nType))
                BuildFunctionBlockScreen(PanelBlock, -1, -1);
            else
                BuildOutputFunctionScreen(PanelBlock, -1, -1);
            Window.PanelSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
        }
        return;
    }
    MenuPage = MENU_LIST;
    if (EditState == EDIT_DIGITS)
        EditState = EDIT_IDLE;
    BuildMainMenu();
    CursorCell = 0;
    MenuScrollRow = 0;
    CursorSavedGlyph = 309;
}

// ---------------------------------------------------------------- RUN / STOP, CLEAR, WRITE, READ

void CFrontPanel::BuildRunStopConfirm()
{
    for (int c = 0; c < 208; ++c)
        LcdCells[c] = LCD_GLYPH_BLANK;
    if (LcdLanguage == 7) {
        PutLcdWord(0, RunMode == 1 ? "{24}{25}{35}{55}" : "{22}{23}{35}{55}");
    } else if (RunMode == 1) {
        PutLcdWord(0, "STOP PROG.");
    } else {
        PutLcdWord(0, "RUN PROG.");
    }
    PutLcdYesWord();
    PutLcdNoWord();
    if (CursorCell >= 0 && CursorCell < LCD_BUFFER)
        LcdCells[CursorCell] = BlinkOn ? LCD_GLYPH_CURSOR : 309;
}

void CFrontPanel::ConfirmRunStop()
{
    if (CursorCell == 32) {
        if (RunMode == 1)
            Relay.PanelStop();
        else
            Relay.PanelRun();
    }
    CursorCell = 32;
    ReturnToMenu(MenuRowOf(MENU_RUN_STOP));
}

void CFrontPanel::BuildClearProgConfirm()
{
    for (int c = 0; c < 208; ++c)
        LcdCells[c] = LCD_GLYPH_BLANK;
    PutLcdClearProgWord(0, 0);
    PutLcdYesWord();
    PutLcdNoWord();
}

void CFrontPanel::ConfirmClearProg()
{
    if (CursorCell == 32) {
        Relay.PanelClearProgram();
        ProgramPassword = 0;
        Doc.PanelSettingsChanged();
        Doc.PanelDocModified();
    }
    ReturnToMenu(MenuRowOf(MENU_CLEAR_PROG));
}

void CFrontPanel::PanelWriteAction()
{
    const int row = MenuRowOf(MenuPage);
    if (Relay.PanelLinkOpen()) {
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
    const int row = MenuRowOf(MenuPage);
    if (Relay.PanelLinkOpen())
        Relay.PanelReadProgram();
    else
        Window.PanelShowMessage(IDS_NOT_LINKED);
    ReturnToMenu(row);
}

// ---------------------------------------------------------------- DATA REGISTER

void CFrontPanel::BuildDataRegisterPage()
{
    for (int c = 0; c < LCD_BUFFER; ++c)
        LcdCells[c] = LCD_GLYPH_BLANK;
    for (int n = 1; n <= 240; ++n) {
        char text[20];
        std::snprintf(text, sizeof text, "DR%.2X=", n);
        PutLcdWord(16 * (n - 1), text);
        PutLcdWord(16 * (n - 1) + 6, "00000");
    }
    const CDiagramModel* diagram = Doc.PanelDiagram();
    if (!diagram)
        return;
    for (int i = 0; i < diagram->m_BlockList.GetCount(); ++i) {
        const CItemBase* b = diagram->m_BlockList.GetAt(i);
        if (!b || b->m_nType != BT_DR)
            continue;
        const CDR* dr = static_cast<const CDR*>(b);
        const int k = dr->m_nNumber;
        if (k < 1 || k > 240)
            continue;
        const int row = 16 * (k - 1);
        const CString src = GetPinSourceText(b, 2);
        if (src.GetLength() == 3) {
            PutLcdWord(row + 5, "  ");
            PutLcdWord(row + 7, src.GetString());
            LcdCells[row + 10] = LCD_GLYPH_BLANK;
        } else if (src.GetLength() == 4) {
            LcdCells[row + 5] = LCD_GLYPH_BLANK;
            PutLcdWord(row + 6, src.GetString());
            LcdCells[row + 10] = LCD_GLYPH_BLANK;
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
    for (int r = DataRegisterTopRow; r < DataRegisterTopRow + 4 && r < 240; ++r) {
        if (r < 0)
            continue;
        if (r >= 200) {
            PutRegisterValue(*this, 16 * r, diagram->m_anRegister[r + 1]);
            continue;
        }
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
    for (int c = 0; c < 160; ++c)
        LcdCells[c] = LCD_GLYPH_BLANK;
    for (int k = 0; k < 10; ++k)
        PutLcdWord(16 * k + 1, kNames[k], 16 * k + 15);
    if (LcdLanguage >= 1 && LcdLanguage <= 10)
        LcdCells[16 * (LcdLanguage - 1) + 15] = 482;
    if (LcdCharSet == 0 || LcdCharSet == 1)
        LcdCells[16 * LcdCharSet + 142] = 289;
}

void CFrontPanel::SelectLcdLanguage()
{
    Doc.PanelDocModified();
    LcdLanguage = CursorCell / 16 + 1;
    if (LcdLanguage == 9 || LcdLanguage == 10)
        LcdCharSet = LcdLanguage - 9;
    Doc.PanelSettingsChanged();
    BuildLanguagePage();
    Window.PanelRedraw();
}

void CFrontPanel::BuildInitialPage()
{
    for (int c = 0; c < 64; ++c)
        LcdCells[c] = LCD_GLYPH_BLANK;
    PutLcdInitialWord(0);
    PutLcdLadderWord(2);
    PutLcdFbdWord(3);
    if (InitialChoice == 1) {
        CursorCell = 32;
        LcdCells[45] = 482;
    } else {
        CursorCell = 48;
        LcdCells[61] = 482;
    }
    CursorSavedGlyph = 309;
}

void CFrontPanel::ConfirmInitialChoice()
{
    InitialChoice = CursorCell == 32 ? 1 : 0;
    ReturnToMenu(MenuRowOf(MENU_INITIAL));
    Window.PanelRedraw();
}

// ---------------------------------------------------------------- PARAMETER

int CFrontPanel::OpenParameterList()
{
    FillParameterList();
    ParamFromKeypad = 0;
    EditState = EDIT_IDLE;
    LcdMode = LCD_MENU;
    MenuPage = MENU_PARAMETER;
    PanelBlock = ParameterListBlock(0);
    ParameterPage = 0; // the list opens on a block's first page
    BuildFunctionBlockScreen(PanelBlock, -1, -1);
    CursorCell = 0;
    CursorSavedGlyph = LcdCells[0];
    return 1;
}
