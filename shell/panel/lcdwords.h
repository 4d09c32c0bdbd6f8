// The relay's menu words on the emulated LCD: one writer that puts a word
// into a panel's LCD cells glyph by glyph, the menu words and the ANALOG SET
// labels in the ten LCD languages, and the builders of the menu list and
// the ANALOG SET labels. Both front panels use them, each with a table of
// what differs between them: how it reads a word, its glyph ids and the few
// words it writes its own way.
//
// The words are written in a small notation: a character stands for its
// glyph, [n] for glyph n in one cell, {n} for the two cells of font glyph n
// and <n> for character n of the second alphabet (in the panel's glyph ids).
#pragma once
#include "shell/panel/lcdcharmap.h"

// How a panel reads the words it writes: what differs between the panels.
struct LcdWordNotation {
    // The panel's glyph ids, whose second alphabet gives <n>; null where <n>
    // is not read (the '<' then stands for its glyph).
    const LcdCharMapIds* SecondAlphabet;
    // A number not followed by a closing mark ends the word; else the
    // character after it is passed over whatever it is.
    bool StopAtUnclosed;
    // A two-cell glyph that does not fit whole is left out; else its first
    // cell is written.
    bool WholeFontGlyph;
    // The glyph of any other character.
    int (*CharGlyph)(char);
};

// Writes `word` into cells from `cell` up to lastCell at the most; returns
// the cell after the word.
int PutLcdWord(int* cells, int lastCell, int cell, const char* word, const LcdWordNotation& notation);

// The LCD languages: 1 English ... 7 Japanese ... 9 Russian, 10 Turkish.
enum : int { LCD_LANGUAGES = 10, LCD_LANGUAGE_JAPANESE = 7 };
// The cells of an LCD row.
enum : int { LCD_ROW_CELLS = 16 };

// The relay's menu words.
enum LcdMenuWordId : int {
    LCD_WORD_DUD, LCD_WORD_PARAMETER, LCD_WORD_RUN, LCD_WORD_STOP, LCD_WORD_DATA_REGISTER, LCD_WORD_CLEAR_PROG,
    LCD_WORD_WRITE, LCD_WORD_READ, LCD_WORD_SET, LCD_WORD_RTC_SET, LCD_WORD_ANALOG_SET, LCD_WORD_PASSWORD,
    LCD_WORD_LANGUAGE, LCD_WORD_INITIAL, LCD_WORD_LADDER, LCD_WORD_FUN_BLOCK, LCD_WORD_YES, LCD_WORD_NO,
    LCD_WORD_COUNT
};

// A word a panel writes its own way in one language.
struct LcdOwnWord {
    int Word;
    int Language;
    const char* Text;
};
// A panel's own words.
struct LcdOwnWords {
    const LcdOwnWord* Words;
    int Count;
};

// The word in language 1 to 10 (any other language gives the English word),
// the panel's own text first; "" for an unknown word.
const char* LcdMenuWord(int word, int language, const LcdOwnWords& own);

// A menu list: word k of `words` at row k, column 1, each word ending with
// its row.
void PutLcdMenuList(int* cells, int lastCell, const int* words, int count, int language, const LcdOwnWords& own,
                    const LcdWordNotation& notation);

// The ANALOG SET page's labels in language 1 to 10, rows 0 to 3: "A", '='
// and the gain on rows 0 and 2, the offset on rows 1 and 3, and the colon
// before each value.
void PutLcdGainLabels(int* cells, int lastCell, int language, const LcdWordNotation& notation);
