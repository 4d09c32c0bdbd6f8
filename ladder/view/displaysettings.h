// What the ladder view shows beside the rungs and where it lays them out: the
// operand state block, the function-block details, the free-element count
// (each toggled by its command, on for a new program), hexadecimal values in
// the data-register box, and the layout rectangle.
#pragma once
#include "platform/gui/platform_gui.h"

class CLadderDisplaySettings {
public:
    bool ShowStateBlock() const { return m_StateBlock != 0; }
    bool ShowBlockDetails() const { return m_BlockDetails != 0; }
    bool ShowFreeCount() const { return m_FreeCount != 0; }
    bool HexDisplay() const { return m_Hex != 0; }
    void SetShowStateBlock(bool on) { m_StateBlock = on ? 1 : 0; }
    void SetShowBlockDetails(bool on) { m_BlockDetails = on ? 1 : 0; }
    void SetShowFreeCount(bool on) { m_FreeCount = on ? 1 : 0; }
    void SetHexDisplay(bool on) { m_Hex = on ? 1 : 0; }
    // A new program shows the state block, the details and the count.
    void ShowAll() { m_StateBlock = m_BlockDetails = m_FreeCount = 1; }

    // The widest client rectangle seen so far: the base of the placement.
    const CRect& LayoutRect() const { return m_Layout; }
    void SetLayoutRect(const CRect& rect) { m_Layout = rect; }
    // Takes a client rectangle wider than the layout as the layout; true
    // when it did.
    bool Widen(const CRect& client)
    {
        if (client.Width() <= m_Layout.Width())
            return false;
        m_Layout = client;
        return true;
    }

private:
    int m_StateBlock = 1;
    int m_BlockDetails = 1;
    int m_FreeCount = 1;
    int m_Hex = 0;
    CRect m_Layout;
};
