// Renaming every block reference of the diagram by one rule: the program
// image of the older relay firmware addresses blocks by shorter labels than
// the diagram, and old program files by shorter ones still.
#include "fbd/model/diagrammodel.h"

#include "fbd/model/blocktypes.h"
#include "fbd/model/itembase.h"

void CDiagramModel::RelabelBlocks(CString (*rule)(const CString&))
{
    auto lock = LockDiagram();
    for (CWire& w : m_WireList.m_List) {
        w.m_strSource = rule(w.m_strSource);
        w.m_strTarget = rule(w.m_strTarget);
    }
    for (CItemBase* b : m_BlockList.m_List) {
        if (!b)
            continue;
        b->SetName(rule(b->m_strName));
        if (b->m_nType == BT_SPLIT) {
            // A split point's label names the item feeding it, maybe
            // followed by "/" and a number, which stays.
            const int slash = b->m_strLabel.Find('/');
            if (slash >= 0)
                b->SetLabel(rule(b->m_strLabel.Left(slash)) + b->m_strLabel.Mid(slash));
            else
                b->SetLabel(rule(b->m_strLabel));
        }
    }
    for (CPin& p : m_PinList.m_List) {
        p.m_strOwner = rule(p.m_strOwner);
        p.m_strSource = rule(p.m_strSource);
    }
}
