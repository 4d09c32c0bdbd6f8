// The ladder front panel's text screens: their composed cells, the screen
// shown, the screens whose H coil is on, and the value entry on a screen's
// fields (the edit mode, the field selected and edited, the fields' first
// cells, a bit field's value).
#pragma once
#include <algorithm>
#include <iterator>

class CLadderTextScreenState {
public:
    enum { TEXT_SCREENS = 31 };

    // The composed cells of text screen n (1 to TEXT_SCREENS).
    const int* Cells(int screen) const { return TextScreenCells[screen]; }
    // Every cell of text screen n shows one glyph.
    void FillCells(int screen, int glyph)
    {
        std::fill(std::begin(TextScreenCells[screen]), std::end(TextScreenCells[screen]), glyph);
    }
    // The text screen shown on the status display.
    int Current() const { return CurrentTextScreen; }
    void SetCurrent(int screen) { CurrentTextScreen = screen; }
    // The text screens whose H coil is on.
    int ActiveCount() const { return ActiveTextScreenCount; }
    // No text screen counts as active (the relay or the simulation stopped).
    void ClearActive() { ActiveTextScreenCount = LastActiveTextScreen = FirstActiveTextScreen = 0; }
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
    // The bit a bit field is set to.
    int FieldBitValue() const { return TextFieldBitValue; }
    void SetFieldBitValue(int value) { TextFieldBitValue = value; }

private:
    friend class CLadderPanel;
    int TextScreenEditMode = 0;
    int TextFieldSelected = 0;
    int TextFieldEditing = 0;
    int ActiveTextScreenCount = 0;
    int LastActiveTextScreen = 0;
    int FirstActiveTextScreen = 0;
    int CurrentTextScreen = 0;
    int TextScreenHold = 0;
    int TextFieldStart[64] = {};
    int TextScreenCells[32][64] = {};
    int TextFieldBitValue = 0;
};
