// The ladder front panel's text screens: their composed cells, the screen
// shown, the screens whose H coil is on, and the value entry on a screen's
// fields (the edit mode, the field selected and edited, the fields' first
// cells, a bit field's value).
#pragma once
#include "shell/panel/lcdglyphs.h"

#include <algorithm>
#include <iterator>

class CLadderTextScreenState {
public:
    enum { TEXT_SCREENS = 31, SCREEN_CELLS = 64 };

    // The composed cells of text screen n (1 to TEXT_SCREENS).
    const int* Cells(int screen) const { return TextScreenCells[screen]; }
    void PutCell(int screen, int cell, int glyph) { TextScreenCells[screen][cell] = glyph; }
    // The shown screen's cell follows the LCD (nothing when no screen is shown).
    void PutShownCell(int cell, int glyph)
    {
        if (CurrentTextScreen >= 1 && CurrentTextScreen <= TEXT_SCREENS)
            TextScreenCells[CurrentTextScreen][cell] = glyph;
    }
    // Every cell of text screen n shows one glyph; every cell of every screen.
    void FillCells(int screen, int glyph)
    {
        std::fill(std::begin(TextScreenCells[screen]), std::end(TextScreenCells[screen]), glyph);
    }
    void FillAllCells(int glyph)
    {
        for (auto& screen : TextScreenCells)
            std::fill(std::begin(screen), std::end(screen), glyph);
    }
    // The text screen shown on the status display.
    int Current() const { return CurrentTextScreen; }
    void SetCurrent(int screen) { CurrentTextScreen = screen; }
    // The text screens whose H coil is on.
    int ActiveCount() const { return ActiveTextScreenCount; }
    // The first and the last of them.
    int FirstActive() const { return FirstActiveTextScreen; }
    int LastActive() const { return LastActiveTextScreen; }
    // No text screen counts as active (the relay or the simulation stopped).
    void ClearActive() { ActiveTextScreenCount = LastActiveTextScreen = FirstActiveTextScreen = 0; }
    // Screen n counts as active; screens are added in rising order.
    void AddActive(int screen)
    {
        ++ActiveTextScreenCount;
        LastActiveTextScreen = screen;
        if (!FirstActiveTextScreen)
            FirstActiveTextScreen = screen;
    }
    // A monitored relay's text screen stays shown.
    int Hold() const { return TextScreenHold; }
    void SetHold(int hold) { TextScreenHold = hold; }
    // The value entry: the edit mode, the field selected, the field edited.
    int EditMode() const { return TextScreenEditMode; }
    void SetEditMode(int mode) { TextScreenEditMode = mode; }
    int FieldSelected() const { return TextFieldSelected; }
    void SetFieldSelected(int selected) { TextFieldSelected = selected; }
    int FieldEditing() const { return TextFieldEditing; }
    void SetFieldEditing(int editing) { TextFieldEditing = editing; }
    // The first cell of field i of the shown screen.
    int FieldStart(int field) const { return TextFieldStart[field]; }
    void SetFieldStart(int field, int start) { TextFieldStart[field] = start; }
    void ClearFieldStarts() { std::fill(std::begin(TextFieldStart), std::end(TextFieldStart), 0); }
    // The bit a bit field is set to.
    int FieldBitValue() const { return TextFieldBitValue; }
    void SetFieldBitValue(int value) { TextFieldBitValue = value; }
    // The panel's initial state: no screen shown, held or edited, every
    // screen blank.
    void Reset()
    {
        TextScreenEditMode = TextFieldSelected = TextFieldEditing = 0;
        ClearActive();
        CurrentTextScreen = 0;
        TextScreenHold = 0;
        ClearFieldStarts();
        FillAllCells(LCD_GLYPH_BLANK);
    }

private:
    int TextScreenEditMode = 0;
    int TextFieldSelected = 0;
    int TextFieldEditing = 0;
    int ActiveTextScreenCount = 0;
    int LastActiveTextScreen = 0;
    int FirstActiveTextScreen = 0;
    int CurrentTextScreen = 0;
    int TextScreenHold = 0;
    int TextFieldStart[SCREEN_CELLS] = {};
    int TextScreenCells[TEXT_SCREENS + 1][SCREEN_CELLS] = {};
    int TextFieldBitValue = 0;
};
