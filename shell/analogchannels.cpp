/*
 * Setters ignore a channel outside 0 to 7 and keep each offset as magnitude and sign in separate
 * arrays, which the header's getters recombine for scaling.
 */
#include "shell/analogchannels.h"

#include <algorithm>
#include <cstdlib>

CAnalogChannels::CAnalogChannels()
{
    // These two arrays have no initializer in the class, unlike the offsets, so they must be
    // filled here.
    std::fill(std::begin(m_gain), std::end(m_gain), int(DEFAULT_GAIN));
    std::fill(std::begin(m_positive), std::end(m_positive), true);
}

void CAnalogChannels::SetGain(int k, int gain)
{
    if (IsChannel(k))
        m_gain[k] = gain;
}

void CAnalogChannels::SetOffset(int k, int offset)
{
    if (!IsChannel(k))
        return;
    m_offset[k] = std::abs(offset);
    // Setting -5 and then 0 leaves magnitude 0, still negative.
    if (offset != 0)
        m_positive[k] = offset > 0;
}

void CAnalogChannels::SetOffsetPositive(int k, bool positive)
{
    if (IsChannel(k))
        m_positive[k] = positive;
}

void CAnalogChannels::SetOffset(int k, int magnitude, bool positive)
{
    if (!IsChannel(k))
        return;
    // The sign of the magnitude is dropped: -5 with positive true stores +5.
    m_offset[k] = std::abs(magnitude);
    m_positive[k] = positive;
}

double CAnalogChannels::ScaledAnalogInput(int gain, int offset, double input)
{
    return double(gain) * input + double(offset);
}

bool CAnalogChannels::operator==(const CAnalogChannels& o) const
{
    // Signs count even at magnitude 0, so +0 and -0 differ though they scale alike.
    return std::equal(std::begin(m_gain), std::end(m_gain), std::begin(o.m_gain)) &&
           std::equal(std::begin(m_offset), std::end(m_offset), std::begin(o.m_offset)) &&
           std::equal(std::begin(m_positive), std::end(m_positive), std::begin(o.m_positive));
}
