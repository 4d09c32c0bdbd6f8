// The tools behind the editing tool, and which of them the code and the
// armed flag name.
#include "fbd/view/edittool.h"

#include "fbd/model/blocktypes.h"
#include "fbd/view/diagramtool.h"

CEditTool::CEditTool(CVorloPCView& view)
    : m_select(MakeSelectTool(view)), m_cuter(MakeCuterTool(view)), m_placeBlock(MakeBlockTool(view)),
      m_comments(MakeCommentsTool(view)), m_connect(MakeConnectTool(view))
{}

CEditTool::~CEditTool() = default;

bool CEditTool::PlacesBlock() const
{
    // The Cuter's code is the split point's type, which no tool places.
    return IsBlockType(m_code) && m_code != TOOL_CUTER;
}

CDiagramTool& CEditTool::Active()
{
    if (m_armed) {
        if (m_code == TOOL_CONNECT)
            return *m_connect;
        if (m_code == TOOL_COMMENTS)
            return *m_comments;
        return *m_placeBlock;
    }
    return m_code == TOOL_CUTER ? *m_cuter : *m_select;
}
