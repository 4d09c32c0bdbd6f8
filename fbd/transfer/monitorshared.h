// What the monitoring polls of both firmware generations share: the operand
// groups whose states arrive in one reply each (the slots of the view's
// MonitorReplyBuffers), the request builder and the decimal fields of the
// replies.
#pragma once
#include "fbd/model/blocktypes.h"
#include "platform/core/clamp.h"
#include "link/framehead.h"
#include "link/modprotocol.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace monitorshared {

constexpr BYTE ETX = 0x03;

// The operand groups whose on/off states the relay reports in one reply each:
// group letter, block type, exchange index.
struct OperandGroup {
    char letter;
    int type;
    int index;
};
inline const OperandGroup kGroups[] = {
    {'X', BT_X, MCI_READ_IXY_STATES},     {'Y', BT_Y, MCI_READ_IXY_STATES},    {'Q', BT_OUTPUT, MCI_READ_QL_STATES}, {'I', BT_INPUT, MCI_READ_IXY_STATES},
    {'P', BT_PWM, MCI_READ_P_STATES},  {'M', BT_MARKER, MCI_READ_MN_STATES}, {'N', BT_N, MCI_READ_MN_STATES},  {'H', BT_HMI, MCI_READ_H_STATES},
    {'L', BT_LINK, MCI_READ_QL_STATES},  {'S', BT_SHIFT, MCI_READ_S_STATES}, {'Z', BT_Z, MCI_READ_Z_STATES},
};

// The reply buffer of a group letter or of a block type; -1 for neither.
inline int GroupSlot(char letter)
{
    for (int k = 0; k < int(std::size(kGroups)); ++k)
        if (kGroups[k].letter == letter)
            return k;
    return -1;
}
inline int GroupSlotOfType(int type)
{
    for (int k = 0; k < int(std::size(kGroups)); ++k)
        if (kGroups[k].type == type)
            return k;
    return -1;
}

// A request: the common head, the command letters, checksum and ETX for the
// request length of its index.
inline void BuildRequest(BYTE* f, const char* command, int index)
{
    std::memset(f, 0, 64);
    CModuleProtocol::WriteHead(f);
    std::memcpy(f + FRAME_COMMAND, command, std::strlen(command));
    CModuleProtocol::AppendChecksum(f, RequestLengths[index]);
}

// A decimal field of the reply read like atoi (leading spaces, a sign, up to
// the first non-digit).
inline int Field(const BYTE* r, int from, int count)
{
    char text[16] = {};
    std::memcpy(text, r + from, std::size_t(std::min(count, 15)));
    return std::atoi(text);
}

// Timer time base: 0 hundredths, 1 tenths, otherwise whole seconds.
inline float TimeScale(int base) { return base == 0 ? 0.01f : (base == 1 ? 0.1f : 1.0f); }

// The number that ends a block's name (its last character as a digit).
inline int LastDigit(const CString& name)
{
    if (name.IsEmpty())
        return 0;
    const char c = name[name.GetLength() - 1];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

} // namespace monitorshared
