// The editing interaction of the ladder view: the armed tool and whether the
// pointer selects, the cell the left button last pressed, the row the pointer
// is on, and whether the coil and function-block editor is open.
#pragma once

class CLadderEditInteraction {
public:
    // The armed tool (ladtools.h: 0 none, -1 after a keyboard edit).
    int Tool() const { return m_Tool; }
    // 1 while no tool is armed and the pointer selects, 0 with a tool armed.
    int SelectMode() const { return m_SelectMode; }
    // Arms a tool: the pointer places it.
    void Arm(int tool)
    {
        m_Tool = tool;
        m_SelectMode = 0;
    }
    // No tool: the pointer selects.
    void Disarm()
    {
        m_Tool = 0;
        m_SelectMode = 1;
    }
    // An edit made from the keyboard is finished: the pointer selects, and
    // the tool tells a keyboard edit happened.
    void KeyboardEditDone(int doneCode)
    {
        m_SelectMode = 1;
        m_Tool = doneCode;
    }
    // Sets the armed tool and leaves the pointer's mode.
    void SetTool(int tool) { m_Tool = tool; }

    // The grid column and displayed row of the last press; a drag that
    // leaves that cell starts a block.
    void Press(int column, int row)
    {
        m_PressedColumn = column;
        m_PressedRow = row;
    }
    void ForgetPress() { m_PressedColumn = m_PressedRow = -1; }
    bool PressedElsewhere(int column, int row) const
    {
        return m_PressedColumn >= 0 && (m_PressedColumn != column || m_PressedRow != row);
    }

    // The displayed row under the pointer (-1 none), the row the block
    // commands mark.
    int PointerRow() const { return m_PointerRow; }
    void SetPointerRow(int row) { m_PointerRow = row; }

    // Whether the coil and function-block editor is open.
    bool EditorOpen() const { return m_EditorOpen != 0; }
    void SetEditorOpen(bool open) { m_EditorOpen = open ? 1 : 0; }

    // A new program: no tool, nothing pressed.
    void Reset()
    {
        Disarm();
        ForgetPress();
    }

private:
    int m_Tool = 0;
    int m_SelectMode = 1;
    int m_PressedColumn = -1;
    int m_PressedRow = -1;
    int m_PointerRow = -1;
    int m_EditorOpen = 0;
};
