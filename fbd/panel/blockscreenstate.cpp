// The block screens' backup copy, analog pair pages and parameter list.
#include "fbd/panel/blockscreenstate.h"

#include <iterator>

CPanelBlockScreens::~CPanelBlockScreens()
{
    delete PanelBlockBackup;
}

void CPanelBlockScreens::SetBackup(CItemBase* owned)
{
    delete PanelBlockBackup;
    PanelBlockBackup = owned;
}

void CPanelBlockScreens::SetPairPage(int page)
{
    // Page 2 leaves the flags as 0, 1, 0; a page outside 1 to 3 matches no entry and clears all
    // three.
    for (int i = 0; i < int(std::size(AnalogPairPage)); ++i)
        AnalogPairPage[i] = page == i + 1;
}

void CPanelBlockScreens::StepList(bool forward)
{
    const int n = int(ParamBlockList.size());
    if (n == 0)
        return;
    // With three blocks, forward from position 2 gives 0 and back from 0 gives 2.
    if (forward)
        ParamBlockIndex = ParamBlockIndex + 1 >= n ? 0 : ParamBlockIndex + 1;
    else
        ParamBlockIndex = ParamBlockIndex - 1 < 0 ? n - 1 : ParamBlockIndex - 1;
}
