// The editing tool of a diagram view: which tool the palettes or the
// toolbar chose (a block type, the comments, connect or cutter tool, 0 the
// select tool, -1 none while a simulation runs), whether it places what it
// stands for with the next press, the connect tool a resting pointer over a
// pin lends for one wire (and the tool it goes back to), and whether all
// palettes are shown together.
#pragma once

class CEditTool {
public:
    int Code() const { return m_code; }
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
    void BeginTemporaryConnect(int connectTool)
    {
        m_previousCode = m_code;
        m_temporaryConnect = 1;
        m_code = connectTool;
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
        m_previousCode = -1;
    }

    // All three palettes shown together (the All Palettes command).
    int AllPalettes() const { return m_allPalettes; }
    void SetAllPalettes(int shown) { m_allPalettes = shown; }

private:
    int m_code = 0;
    int m_previousCode = -1;
    int m_temporaryConnect = 0;
    int m_armed = 0;
    int m_allPalettes = 0;
};
