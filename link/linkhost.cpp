/*
 * Answers the link state without a window: timers are only recorded by id, and a channel outside 0
 * to 7 reads as zero and ignores writes.
 */
#include "link/linkhost.h"

void CLinkHost::LinkSetTimer(UINT id, UINT) { m_timers.insert(id); }

void CLinkHost::LinkKillTimer(UINT id) { m_timers.erase(id); }

AnalogChannelSetting CLinkHost::AnalogChannel(int channel) const
{
    return channel >= 0 && channel < ANALOG_CHANNELS ? m_analog[channel] : AnalogChannelSetting{0, 0, true};
}

void CLinkHost::SetAnalogChannel(int channel, const AnalogChannelSetting& setting)
{
    if (channel >= 0 && channel < ANALOG_CHANNELS)
        m_analog[channel] = setting;
}
