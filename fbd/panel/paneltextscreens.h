// The front panel's text screens: the screen shown, how many there are,
// whether they are browsed, the field chosen and the value edited, where the
// fields of the shown screen start, and the marker state being switched.
#pragma once

class CPanelTextScreens {
public:
    // The text screen shown (1 to 31).
    int Active() const { return ActiveHmiScreen; }
    void SetActive(int value) { ActiveHmiScreen = value; }
    // How many text screens the diagram shows.
    int Count() const { return HmiCount; }
    void SetCount(int value) { HmiCount = value; }
    // 1 while the text screens are browsed.
    int Browsing() const { return HmiBrowse; }
    void SetBrowsing(int value) { HmiBrowse = value; }
    // 1 while a field of the shown screen is chosen.
    int FieldSelect() const { return HmiFieldSelect; }
    void SetFieldSelect(int value) { HmiFieldSelect = value; }
    // 1 while the chosen field's value is edited.
    int ValueEdit() const { return HmiValueEdit; }
    void SetValueEdit(int value) { HmiValueEdit = value; }
    // 1 when a selectable field starts at cell i.
    int FieldStart(int i) const { return HmiFieldStart[i]; }
    // Marks cell i as the start of a selectable field of the shown screen.
    void MarkFieldStart(int i) { HmiFieldStart[i] = 1; }
    // No field starts anywhere (the screen is rendered again).
    void ClearFieldStarts()
    {
        for (int& start : HmiFieldStart)
            start = 0;
    }
    // The state of the marker being switched.
    int MarkerState() const { return HmiMarkerState; }
    void SetMarkerState(int value) { HmiMarkerState = value; }
    // 1 once the user stepped the screens with the keys.
    int UserStepped() const { return HmiUserStepped; }
    void SetUserStepped(int value) { HmiUserStepped = value; }

private:
    int ActiveHmiScreen = 1;
    int HmiCount = 0;
    int HmiBrowse = 0;
    int HmiFieldSelect = 0;
    int HmiValueEdit = 0;
    int HmiFieldStart[64] = {};
    int HmiMarkerState = 0;
    int HmiUserStepped = 0;
};
