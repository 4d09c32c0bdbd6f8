// The ladder front panel's keys as they are held: the relay key pressed and
// its picture, the hold modifier (the right button), the analog rows' button
// pressed and digit chosen, the Z inputs that follow the arrows, and the raw
// values of the analog rows.
#pragma once

class CLadderPanelKeys {
public:
    // The hold modifier: the next key acts as held.
    int Hold() const { return PanelHold; }
    void SetHold(int hold) { PanelHold = hold; }
    // The relay key pressed (its picture is shown).
    int KeyPressed() const { return PanelKeyPressed; }
    // The digit chosen on analog row r.
    int AnalogDigitChosen(int row) const { return AnalogDigitSelect[row]; }

private:
    friend class CLadderPanel;
    int PanelKeyPressed = 0;
    int PressedPanelKey = -1;
    int PanelHold = 0;
    int AnalogButtonPressed = -1;
    int AnalogDigitSelect[4] = {};
    int ZKeyLatch = 0;
    int AnalogRawValues[4] = {};
};
