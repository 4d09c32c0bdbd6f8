// The ladder front panel's keys as they are held: the relay key pressed and
// its picture, the hold modifier (the right button), the analog rows' button
// pressed and digit chosen, the Z inputs that follow the arrows, and the raw
// values of the analog rows.
#pragma once

class CLadderPanelKeys {
public:
    enum { ANALOG_ROWS = 4 };

    // The hold modifier: the next key acts as held.
    int Hold() const { return PanelHold; }
    void SetHold(int hold) { PanelHold = hold; }
    void ToggleHold() { PanelHold = PanelHold ? 0 : 1; }
    // The relay key pressed (its picture is shown).
    int KeyPressed() const { return PanelKeyPressed; }
    void SetKeyPressed(int pressed) { PanelKeyPressed = pressed; }
    // The relay key under the pointer (-1: none).
    int PressedKey() const { return PressedPanelKey; }
    void SetPressedKey(int key) { PressedPanelKey = key; }
    // The analog rows' button pressed, 3 * row + button (-1: none).
    int AnalogButton() const { return AnalogButtonPressed; }
    void SetAnalogButton(int button) { AnalogButtonPressed = button; }
    // The digit chosen on analog row r, and the next digit chosen (the units,
    // the tenths, the hundredths, then the units again).
    int AnalogDigitChosen(int row) const { return AnalogDigitSelect[row]; }
    void ChooseNextAnalogDigit(int row)
    {
        int& s = AnalogDigitSelect[row];
        s = s == 0 ? 2 : s == 2 ? 3 : 0;
    }
    // The converter value of analog row r.
    int AnalogRaw(int row) const { return AnalogRawValues[row]; }
    void SetAnalogRaw(int row, int raw) { AnalogRawValues[row] = raw; }
    // A Z input was set by a key and waits for its release.
    int ZKeyLatched() const { return ZKeyLatch; }
    void SetZKeyLatched(int latched) { ZKeyLatch = latched; }
    // The panel's initial state: no key pressed or held.
    void Reset()
    {
        PanelHold = 0;
        PanelKeyPressed = 0;
        PressedPanelKey = -1;
        AnalogButtonPressed = -1;
        ZKeyLatch = 0;
    }

private:
    int PanelKeyPressed = 0;
    int PressedPanelKey = -1;
    int PanelHold = 0;
    int AnalogButtonPressed = -1;
    int AnalogDigitSelect[ANALOG_ROWS] = {};
    int ZKeyLatch = 0;
    int AnalogRawValues[ANALOG_ROWS] = {};
};
