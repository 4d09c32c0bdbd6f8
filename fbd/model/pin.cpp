#include "fbd/model/pin.h"

#include <algorithm>

BOOL CPin::HitTest(int x, int y) const
{
    return x >= m_nX - 4 && x < m_nX + 4 && y >= m_nY - 4 && y < m_nY + 4;
}

int CPin::Number() const
{
    return m_strPinNumber.IsEmpty() ? 0 : m_strPinNumber[0] - '0';
}

void CPinList::Add(const CPin& pin)
{
    m_List.push_back(pin);
    m_nCount = int(m_List.size());
}

void CPinList::RemoveAt(int i)
{
    if (i < 0 || i >= int(m_List.size())) return;
    m_List.erase(m_List.begin() + i);
    m_nCount = int(m_List.size());
}

void CPinList::RemoveAll()
{
    m_List.clear();
    m_nCount = 0;
}

int CPinList::FindById(int id) const
{
    // From the end: the last pin of that id is the one found. Walked by
    // iterator, which steps through the deque's blocks without working out
    // each index again.
    const auto found = std::find_if(m_List.rbegin(), m_List.rend(), [id](const CPin& p) { return p.m_nId == id; });
    return found == m_List.rend() ? -1 : int(m_List.rend() - found) - 1;
}

int CPinList::FindPin(const CString& owner, const CString& number, int dir) const
{
    for (std::size_t i = 0; i < m_List.size(); ++i) {
        const CPin& p = m_List[i];
        if (p.m_nDir == dir && p.m_strOwner == owner && p.m_strPinNumber == number) return int(i);
    }
    return -1;
}

namespace {
// A block's picture draws each pin as a stub between the pin point and the
// block's body: inputs reach this far into the block, outputs come out from
// this far inside it (diagram units; the body starts 8 of its 48 pixels in,
// drawn 60 units wide).
constexpr int kPinStubLength = 10;
// Half the height of the band a stub catches clicks in (as the pin's square).
constexpr int kPinStubHalfHeight = 4;
// Half the side of the pin's square.
constexpr int kPinSquareHalf = 4;

// The open ranges [a0, a1) and [b0, b1) overlap.
bool Overlap(double a0, double a1, double b0, double b1)
{
    return a0 < b1 && b0 < a1;
}
} // namespace

bool CPin::Catches(const CUnitArea& a) const
{
    if (!Overlap(a.top, a.bottom, m_nY - kPinStubHalfHeight, m_nY + kPinStubHalfHeight))
        return false;
    if (Overlap(a.left, a.right, m_nX - kPinSquareHalf, m_nX + kPinSquareHalf))
        return true;
    return m_nDir == 1 ? Overlap(a.left, a.right, m_nX - kPinStubLength, m_nX)
                       : Overlap(a.left, a.right, m_nX, m_nX + kPinStubLength);
}

int CPinList::FindPinAt(int x, int y) const
{
    const CUnitArea unit{double(x), double(y), double(x) + 1, double(y) + 1};
    return FindPinCatching([&unit](const CPin&) { return unit; });
}

int CPinList::FindPinCatching(const std::function<CUnitArea(const CPin&)>& areaOf) const
{
    for (const CPin& p : m_List) {
        // Split points are named by numbers; their pins are not picked by the mouse.
        char first = p.m_strOwner.IsEmpty() ? '\0' : p.m_strOwner[0];
        if (first >= '1' && first <= '9') continue;
        // A pin catches a click on its square and along its whole stub.
        if (p.Catches(areaOf(p))) return p.m_nId;
    }
    return -1;
}

int CPinList::GetMaxPinId() const
{
    int maxId = 0;
    for (const CPin& p : m_List)
        if (p.m_nId > maxId) maxId = p.m_nId;
    return maxId;
}
