// The front panel's block screens: the block shown (and the copy kept while
// its parameters are edited), the list of blocks the parameter screens page
// through, and the page and units a parameter screen shows.
#pragma once
#include "fbd/model/itembase.h"

#include <deque>
#include <utility>

class CPanelBlockScreens {
public:
    CPanelBlockScreens() = default;
    ~CPanelBlockScreens();
    CPanelBlockScreens(const CPanelBlockScreens&) = delete;
    CPanelBlockScreens& operator=(const CPanelBlockScreens&) = delete;

    // The block shown (null: none).
    CItemBase* Block() const { return PanelBlock; }
    void SetBlock(CItemBase* value) { PanelBlock = value; }
    // The copy of the shown block's values kept while they are edited.
    CItemBase* Backup() const { return PanelBlockBackup; }
    // Takes `owned` (null: none) as the copy, freeing the one before.
    void SetBackup(CItemBase* owned);
    // The page (1 or 2) of a two-page parameter screen, 0 for a one-page screen.
    int Page() const { return ParameterPage; }
    void SetPage(int value) { ParameterPage = value; }
    // 1 while an analog value shows in mA.
    int MaView() const { return AnalogMaView; }
    void ToggleMaView() { AnalogMaView = !AnalogMaView; }
    // 1 while temperatures show in degrees Fahrenheit.
    int Fahrenheit() const { return FahrenheitView; }
    void SetFahrenheit(int value) { FahrenheitView = value; }
    void ToggleFahrenheit() { FahrenheitView = !FahrenheitView; }
    // Whether the analog pair page i (0 to 2) of the settings shows.
    int PairPage(int i) const { return AnalogPairPage[i]; }
    // Shows analog pair page `page` (1 to 3; any other: none).
    void SetPairPage(int page);
    // 1 when the parameter screen was opened from the keypad editor.
    int FromKeypad() const { return ParamFromKeypad; }
    void SetFromKeypad(int value) { ParamFromKeypad = value; }

    // The list the parameter screens page through and the position shown.
    void SetList(std::deque<int> blocks, int index)
    {
        ParamBlockList = std::move(blocks);
        ParamBlockIndex = index;
    }
    // The number of blocks in the list, the block index at `position` and
    // the position shown.
    int ListSize() const { return int(ParamBlockList.size()); }
    int ListEntry(int position) const { return ParamBlockList[std::size_t(position)]; }
    int ListIndex() const { return ParamBlockIndex; }
    // Moves the position shown one on (forward) or back, wrapping; nothing
    // when the list is empty.
    void StepList(bool forward);

private:
    // The block shown (not owned) and the backup of its values (owned).
    CItemBase* PanelBlock = nullptr;
    CItemBase* PanelBlockBackup = nullptr;
    // The page (1 or 2) a two-page parameter screen shows, its digit in the
    // last cell; 0 for a one-page screen.
    int ParameterPage = 0;
    int AnalogPairPage[3] = {};
    int AnalogMaView = 0;
    int FahrenheitView = 0;
    int ParamFromKeypad = 1;
    std::deque<int> ParamBlockList;
    int ParamBlockIndex = 0;
};
