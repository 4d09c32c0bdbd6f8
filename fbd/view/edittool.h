// The editing tool of a diagram view: which tool the palettes or the
// toolbar chose (a block type, the comments, connect or cutter tool, the
// select tool, none while a simulation runs), whether it places what it
// stands for with the next press, the connect tool a resting pointer over a
// pin lends for one wire (and the tool it goes back to), and whether all
// palettes are shown together. Behind it are the tools themselves
// (diagramtool.h): Active() is the one the view's mouse handlers hand a
// press, a move and a release to.
#pragma once
#include <memory>

class CDiagramTool;
class CVorloPCView;

// The codes of the tools that place no block. Every other code is that of a
// block tool: the block type (BlockType, fbd/model/blocktypes.h) it places.
enum ToolCode {
    TOOL_NONE = -1,    // no tool: the simulation runs
    TOOL_SELECT = 0,   // select, drag, draw a selection rectangle
    TOOL_COMMENTS = 1, // place a text label
    TOOL_CONNECT = 35, // draw a wire from pin to pin
    TOOL_CUTER = 36,   // cut a wire into a split line, join a split line again
};

class CEditTool {
public:
    // The tools work on `view`'s diagram.
    explicit CEditTool(CVorloPCView& view);
    ~CEditTool();
    CEditTool(const CEditTool&) = delete;
    CEditTool& operator=(const CEditTool&) = delete;

    int Code() const { return m_code; }
    // The code is a block tool's.
    bool PlacesBlock() const;
    // The tool the mouse works with: an armed tool places (a block, a
    // comment, a wire), else the Cuter cuts and every other code selects.
    CDiagramTool& Active();
    int Armed() const { return m_armed; }
    // Takes tool `code`; `armed`: a press places what it stands for.
    void Take(int code, int armed)
    {
        m_armed = armed;
        m_code = code;
    }
    // The tool changes and stays as armed as it was.
    void SetCode(int code) { m_code = code; }
    void Disarm() { m_armed = 0; }

    // The connect tool lent for one wire by a pin under the pointer: the
    // tool in use is kept to come back to.
    int TemporaryConnect() const { return m_temporaryConnect; }
    void BeginTemporaryConnect()
    {
        m_previousCode = m_code;
        m_temporaryConnect = 1;
        m_code = TOOL_CONNECT;
    }
    // The lent connect tool goes back to the kept tool (nothing when none
    // is lent).
    void EndTemporaryConnect()
    {
        if (!m_temporaryConnect)
            return;
        m_code = m_previousCode;
        m_temporaryConnect = 0;
    }
    // No connect tool is lent any more and none is kept to come back to.
    void ForgetTemporaryConnect()
    {
        m_temporaryConnect = 0;
        m_previousCode = TOOL_NONE;
    }

    // All three palettes shown together (the All Palettes command).
    int AllPalettes() const { return m_allPalettes; }
    void SetAllPalettes(int shown) { m_allPalettes = shown; }

private:
    int m_code = TOOL_SELECT;
    int m_previousCode = TOOL_NONE;
    int m_temporaryConnect = 0;
    int m_armed = 0;
    int m_allPalettes = 0;
    std::unique_ptr<CDiagramTool> m_select, m_cuter, m_placeBlock, m_comments, m_connect;
};
