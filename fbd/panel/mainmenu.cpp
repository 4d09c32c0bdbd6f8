// The relay's main menu on the emulated LCD: the list of entries (a shorter
// one while the relay runs), the words of every entry in the ten LCD
// languages, and the word writers the menu pages share.
#include "fbd/panel/frontpanel.h"

#include "shell/panel/lcdwords.h"

#include <algorithm>
#include <iterator>

namespace {

// The words this panel writes its own way.
const LcdOwnWord kOwnWordList[] = {
    {LCD_WORD_DATA_REGISTER, LCD_LANGUAGE_JAPANESE, "DR{91}{75}{77}"},
};
const LcdOwnWords kOwnWords = {kOwnWordList, int(std::size(kOwnWordList))};

// The glyph of any character outside the marks: its code + 247.
int CharGlyph(char c)
{
    return static_cast<unsigned char>(c) + LCD_GLYPH_BLANK - ' ';
}

// How this panel reads what it writes: the character after a number is
// passed over whatever it is, and a two-cell glyph that does not fit whole
// is left out. Texts of the program (names, values) are read without the
// second alphabet; the menu words with it.
const LcdWordNotation kTextNotation = {nullptr, false, true, &CharGlyph};
const LcdWordNotation kMenuNotation = {&kFbdCharMapIds, false, true, &CharGlyph};

// The main menu's entries: while the relay runs, and while it is stopped.
const int kRunningMenu[] = {
    LCD_WORD_DUD, LCD_WORD_PARAMETER, LCD_WORD_STOP, LCD_WORD_DATA_REGISTER, LCD_WORD_WRITE, LCD_WORD_RTC_SET,
    LCD_WORD_PASSWORD, LCD_WORD_LANGUAGE,
};
const int kStoppedMenu[] = {
    LCD_WORD_DUD, LCD_WORD_PARAMETER, LCD_WORD_RUN, LCD_WORD_DATA_REGISTER, LCD_WORD_CLEAR_PROG, LCD_WORD_WRITE,
    LCD_WORD_READ, LCD_WORD_SET, LCD_WORD_RTC_SET, LCD_WORD_ANALOG_SET, LCD_WORD_PASSWORD, LCD_WORD_LANGUAGE,
    LCD_WORD_INITIAL,
};

} // namespace

int CFrontPanel::PutLcdWord(int cell, const char* word, int lastCell)
{
    return m_lcd.PutWord(std::min(lastCell, int(LCD_BUFFER) - 1), cell, word, kTextNotation);
}

const LcdWordNotation& CFrontPanel::MenuWordNotation()
{
    return kMenuNotation;
}

void CFrontPanel::PutMenuWord(int row, int column, int word)
{
    // A word ends with its row: column 15 is the last it may use.
    const int lastCell = std::min(LCD_ROW_CELLS * row + LCD_ROW_CELLS - 1, int(LCD_BUFFER) - 1);
    m_lcd.PutWord(lastCell, LCD_ROW_CELLS * row + column, MenuWord(word), kMenuNotation);
}

const char* CFrontPanel::MenuWord(int word) const
{
    // The language is always 1 to 10; anything else shows the English words.
    return LcdMenuWord(word, m_lcd.Language(), kOwnWords);
}

void CFrontPanel::PutLcdFbdWord(int row) { PutMenuWord(row, 1, LCD_WORD_DUD); }
void CFrontPanel::PutLcdInitialWord(int row) { PutMenuWord(row, 1, LCD_WORD_INITIAL); }
void CFrontPanel::PutLcdLadderWord(int row) { PutMenuWord(row, 1, LCD_WORD_LADDER); }
void CFrontPanel::PutLcdClearProgWord(int row, int column) { PutMenuWord(row, column, LCD_WORD_CLEAR_PROG); }
void CFrontPanel::PutLcdPasswordWord(int row, int column) { PutMenuWord(row, column, LCD_WORD_PASSWORD); }
void CFrontPanel::PutLcdYesWord() { PutMenuWord(2, 1, LCD_WORD_YES); }
void CFrontPanel::PutLcdNoWord() { PutMenuWord(3, 1, LCD_WORD_NO); }

void CFrontPanel::BuildMainMenu()
{
    m_lcd.Blank(0, 224);
    if (m_menus.Running() == 1)
        m_lcd.PutMenuList(kRunningMenu, int(std::size(kRunningMenu)), m_lcd.Language(), kOwnWords, kMenuNotation);
    else
        m_lcd.PutMenuList(kStoppedMenu, int(std::size(kStoppedMenu)), m_lcd.Language(), kOwnWords, kMenuNotation);
    Window.PanelRedraw();
}

void CFrontPanel::OpenMenu()
{
    m_menus.SetMode(LCD_MENU);
    m_menus.SetPage(MENU_LIST);
    m_lcd.SetCursor(0);
    m_menus.SetScrollRow(0);
    m_menus.SetEdit(EDIT_IDLE);
    m_lcd.SetSavedGlyph(309);
    BuildMainMenu();
}

void CFrontPanel::ReturnToMenu(int row)
{
    m_menus.SetPage(MENU_LIST);
    m_lcd.SetCursor(16 * row);
    BuildMainMenu();
    m_lcd.SetSavedGlyph(309);
}
