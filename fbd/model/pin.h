// CPin: a connection point of a block, kept in the diagram's pin list and
// naming its block by name; CPinList: the counted list of pin records.
#pragma once
#include "platform/core/platform.h"

#include <deque>
#include <functional>

// A part of the diagram in units, not necessarily whole ones: from (left,
// top) up to, not including, (right, bottom). A pixel on the screen covers
// such a part.
struct CUnitArea {
    double left = 0, top = 0, right = 0, bottom = 0;
};

class CPin {
public:
    CPin() = default;
    virtual ~CPin() = default;
    CPin(const CPin&) = default;
    CPin& operator=(const CPin&) = default;

    // The point lies in the 8 x 8 square around the pin point.
    BOOL HitTest(int x, int y) const;
    // The area touches the pin's square or the stub its block draws for it.
    bool Catches(const CUnitArea& area) const;
    // The pin's number: the value of the first character of its number text.
    int Number() const;

    int m_nId = 0;
    int m_nX = 0;
    int m_nY = 0;
    int m_nDir = 0; // 0 input, 1 output
    CString m_strOwner;
    BOOL m_bConnected = 0;
    CString m_strSource;
    int m_nFanOut = 0;
    CString m_strPinNumber;
    int m_nSourcePin = 0;

    // Kept for the simulation and the connection queries (not in the program file).
    int m_nState = 0;       // current input state
    int m_nPrevState = 0;   // input state of the previous scan
    BOOL m_bParameter = 0;  // 1 on a block's parameter (value) inputs
};

class CPinList {
public:
    CPinList() = default;
    CPinList(const CPinList&) = default;
    CPinList& operator=(const CPinList&) = default;
    virtual ~CPinList() = default;

    int GetCount() const { return m_nCount; }
    CPin& GetAt(int i) { return m_List.at(std::size_t(i)); }
    const CPin& GetAt(int i) const { return m_List.at(std::size_t(i)); }
    void Add(const CPin& pin);
    void RemoveAt(int i);
    void RemoveAll();
    // Index of the pin with that id (the last one when ids repeat), -1 when none.
    int FindById(int id) const;
    // Index of the block's pin with that number text and direction, -1 when none.
    int FindPin(const CString& owner, const CString& number, int dir) const;

    // Id of the first pin under the point, skipping the pins of split points;
    // -1 when none.
    int FindPinAt(int x, int y) const;
    // The same for an area that may differ from pin to pin (a pixel seen in
    // the units of the picture of the pin's own block).
    int FindPinCatching(const std::function<CUnitArea(const CPin&)>& areaOf) const;
    // Highest pin id; 0 for an empty list.
    int GetMaxPinId() const;

    int m_nCount = 0;
    std::deque<CPin> m_List;
};
