// The program writer for relays whose firmware is 2.5 or older: sends the
// whole diagram as the older image record after record in one call (the
// first tick of timer 12), with the transfer progress window showing the
// group being written (the walk both generations share, writerwalk.cpp).
// The block labels are shortened to "B" and two digits
// before it runs and widened back by the document afterwards.
#include "fbd/transfer/diagramtransfer.h"

#include "fbd/model/blocktypes.h"
#include "link/linkdlgres.h"
#include "link/linkglobals.h"
#include "link/linkui.h"
#include "link/transferprogress.h"
#include "link/linkview.h"
#include "link/modprotocol.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/blocks.h"
#include "fbd/transfer/imagefields.h"
#include "fbd/transfer/writerwalk.h"
#include "fbd/transfer/writetexts.h"

#include <vector>

namespace {

// The logic and function blocks the older image has a record for (an edge
// relay as its edge gate).
bool HasLegacyBlockRecord(int type)
{
    type = imagefields::RecordTypeOf(type);
    return (type >= BT_AND && type <= BT_NOT) || type == BT_RS || type == BT_PULSE || type == BT_TIMER ||
           type == BT_COUNTER || type == BT_RTC || type == BT_COMPARE;
}

constexpr UINT IDS_DATA_OVER_RANGE = 62162; // "Data value over rang"

// Below firmware 2.1 the relay cannot take a timer in mode 7, a clock block
// in mode 4 or a comparator in mode 5.
UINT RefusedLegacyBlock(const CItemBase* b, double firmware)
{
    const int mode = b->GetMode();
    if (CompareFirmware(firmware, 2.1) < 0 && ((b->m_nType == BT_TIMER && mode == 7) ||
                                               (b->m_nType == BT_RTC && mode == 4) ||
                                               (b->m_nType == BT_COMPARE && mode == 5)))
        return IDS_DATA_OVER_RANGE;
    return 0;
}

// No registers or analog outputs, no closing frame; 40 LCD characters.
const WriteGeneration kLegacyWrite = {
    HasLegacyBlockRecord,
    &CDiagramTransfer::BuildBlockRecordLegacy,
    &CDiagramTransfer::BuildCoilRecordLegacy,
    RefusedLegacyBlock,
    nullptr,
    false,
    40,
    40,
    65,
};

} // namespace

// ---------------------------------------------------------------- labels

CString CDiagramTransfer::ShortenBlockLabel(const CString& label)
{
    if (label.GetLength() >= 4 && label[0] == 'B')
        return "B" + label.Right(2);
    return label;
}

void CDiagramTransfer::ShortenBlockLabels() { Model.RelabelBlocks(ShortenBlockLabel); }

// "B" and two digits become "B0" and the two digits; every other text stays.
CString CDiagramTransfer::WidenBlockLabel(const CString& label)
{
    if (label.GetLength() == 3 && label[0] == 'B' && label[1] >= '0' && label[1] <= '9' && label[2] >= '0' &&
        label[2] <= '9')
        return "B0" + label.Mid(1);
    return label;
}

// ---------------------------------------------------------------- the write

int CDiagramTransfer::WriteProgramLegacy() { return WriteProgramSteps(*this, kLegacyWrite) ? 1 : 0; }
