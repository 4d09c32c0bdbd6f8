// The simulation steps that live in their blocks: the PID controller and the
// analog ramp. Both are timed by the performance counter.
#include "fbd/model/funcblocks.h"

#include <algorithm>
#include <cmath>

namespace {
float ClampF(float v)
{
    return std::clamp(v, -32768.0f, 32767.0f);
}
int ClampI(int v)
{
    return std::clamp(v, -32768, 32767);
}
LONGLONG Counter()
{
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return c.QuadPart;
}
// A ramp waits this long after its enable rose before it moves.
constexpr double kRampWaitMs = 100.0;
// How far below a whole number a ramp's level may fall by rounding.
constexpr double kLevelSlack = 1e-9;
LONGLONG Frequency()
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart > 0 ? f.QuadPart : 1;
}
} // namespace

void CPID::PidStep(int enable, int previous, int* pResult)
{
    int dummy = 0;
    int& result = pResult ? *pResult : dummy;
    m_nSV = ClampI(m_nSV);
    m_nPV = ClampI(m_nPV);
    m_nTs = std::min(m_nTs, 32767);
    if (enable != 0 && m_nTs == 0) {
        result = 1;
        return;
    }
    m_nKp = std::min(m_nKp, 32767);
    if (enable != 0 && m_nKp == 0) {
        result = 1;
        return;
    }
    m_nTi = std::min(m_nTi, 32767);
    m_nTd = std::min(m_nTd, 32767);
    if (enable == 0) {
        result = 0; // the controller holds its state and its output
        return;
    }
    LONGLONG now = Counter();
    LONGLONG elapsed = now - LONGLONG(m_nLastStep);
    int e = ClampI(m_nSV - m_nPV);
    const float kp = float(m_nKp) * 0.01f;
    const float ts = float(m_nTs) * 0.01f;
    const float ti = float(m_nTi) * 0.1f;
    const float td = float(m_nTd) * 0.1f;
    if (previous == 0) {
        // The enable input has just come on.
        m_nPrevError = e;
        m_nPrevPV1 = m_nPrevPV2 = m_nPV;
        m_nLastStep = ULONGLONG(now);
        m_fOutput = m_nTi != 0 ? kp * (float(e) + ts * float(e) / ti) : kp * float(e);
        result = 0;
        return;
    }
    if (double(elapsed) / double(Frequency()) < double(ts)) {
        result = 0;
        return;
    }
    float d = ClampF(float(2 * m_nPrevPV1 - m_nPV - m_nPrevPV2) * td / ts);
    float delta;
    if (m_nTi != 0) {
        float i = ClampF(ts * float(e) / ti);
        delta = i + (float(e - m_nPrevError) + d);
    } else {
        delta = d + float(e - m_nPrevError);
    }
    delta = ClampF(delta * float(m_nKp) * 0.01f);
    m_fOutput = ClampF(m_fOutput + delta);
    m_nCurrent = int(std::trunc(m_fOutput));
    m_nPrevPV2 = m_nPrevPV1;
    m_nPrevPV1 = m_nPV;
    m_nPrevError = e;
    m_nLastStep = ULONGLONG(now);
    result = 0;
}

void CAR::RampStep(int enable, int select, int stop, int prevEnable, int prevStop)
{
    auto elapsedMs = [this] { return double(Counter() - m_llStartTime) / double(Frequency()) * 1000.0; };
    auto restart = [this] { m_llStartTime = Counter(); };

    if (m_nMode == 2) {
        if (enable == 0) {
            m_llStartTime = 0;
            m_nCurrent = 0;
            m_nOutput = 0;
            return;
        }
        int target = select == 0 ? (stop == 0 ? m_nLevel1 : m_nLevel2) : (stop == 0 ? m_nMaxLevel : m_nStartLevel);
        target = std::min(target, m_nRate);
        if (!(m_fGain > 0.0f)) {
            m_nCurrent = 0;
            m_nOutput = 1;
            return;
        }
        m_nOutput = 0;
        // Level units a second: 0 to the maximum level in the ramp time.
        const double perSecond = double(m_nRate) / double(m_fGain);
        if (prevEnable == 0) {
            restart();
            m_nCurrent = 0;
            m_dLevel = 0;
            return;
        }
        const double elapsed = elapsedMs();
        if (elapsed < kRampWaitMs)
            return;
        // Each step moves the value by the time since the step before (the
        // first: since the enable rose), so the ramp runs in real time
        // whatever the scan's period. The exact level is kept between the
        // steps; a value set from outside the step starts it afresh.
        // The value is the level cut to a whole number; a level a hair
        // below a whole number from adding up tenths counts as that number.
        auto whole = [](double level) { return int(std::trunc(level + (level < 0 ? -kLevelSlack : kLevelSlack))); };
        double level = m_dLevel;
        if (whole(level) != m_nCurrent)
            level = m_nCurrent;
        const double move = perSecond * elapsed / 1000.0;
        level = level < target ? std::min(level + move, double(target)) : std::max(level - move, double(target));
        m_dLevel = level;
        m_nCurrent = whole(level);
        restart();
        return;
    }

    // Mode 1: level L = A * x + B.
    const float a = m_fGain;
    const float b = float(m_nOffset);
    if (enable == 0) {
        m_bStopping = 0;
        m_bHolding = 0;
        m_nCurrent = 0;
        m_fPosition = 0;
        return;
    }
    if (a == 0.0f) {
        m_nOutput = 1;
        return;
    }
    m_nOutput = 0;
    auto setPosition = [this](float x) {
        m_fPosition = x;
        m_nCurrent = int(std::trunc(x));
    };
    if (prevEnable == 0) {
        setPosition(float(m_nStartLevel) / a);
        m_bHolding = 1;
        restart();
        return;
    }
    if (stop == 1 && prevStop == 0) {
        m_bStopping = 1;
        m_bHolding = 0;
        restart();
        return;
    }
    if (m_bHolding) {
        if (elapsedMs() < kRampWaitMs) {
            setPosition(float(m_nStartLevel) / a);
            return;
        }
        m_bHolding = 0;
        restart();
        if (m_bStopping) {
            // Settled after the stop: the position stays until the enable falls.
            setPosition(b / a);
            m_bStopping = 2;
        }
        return;
    }
    if (m_bStopping == 2) return;
    const float step = float(elapsedMs() * double(m_nRate) * 0.001);
    const float level = m_fPosition * a + b;
    if (m_bStopping) {
        const float stopLevel = b + float(m_nStartLevel);
        bool down = level > b;
        float moved = down ? level - step : level + step;
        if (down ? moved <= stopLevel : moved >= stopLevel) {
            setPosition(float(m_nStartLevel) / a);
            m_bHolding = 1;
        } else {
            setPosition((moved - b) / a);
        }
        restart();
        return;
    }
    const float target = float(select != 0 ? m_nLevel2 : m_nLevel1);
    float next = level < target ? std::min(level + step, target) : std::max(level - step, target);
    setPosition((next - b) / a);
    restart();
}
