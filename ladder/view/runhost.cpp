/*
 * Carries calls between the ladder simulation, the shared input panels and the view, which is
 * reached only through the run services it implements. The simulation gets its timers, clocks and
 * refresh requests here, while the panels read and write operand bits, analog values and link bits
 * in the simulation's own arrays. Converted analog and temperature words are kept in this object
 * instead. Indexes are checked before an array is touched, so an index out of range reads as zero
 * and writes nothing.
 */
#include "ladder/view/runhost.h"

#include "shell/simpanels/inputpanels.h"
#include "ladder/panel/ladderpanel.h"
#include "ladder/view/ladderdocument.h"
#include "platform/core/timeutil.h"

#include <algorithm>
#include <cstring>

// The timer belongs to the view's window, so its ticks arrive in the view's OnTimer, which passes
// those owned by the simulation back to it.
void CLadderRunHost::SetSimTimer(unsigned id, unsigned ms)
{
    m_View.RunWindow().SetTimer(id, ms);
}

void CLadderRunHost::KillSimTimer(unsigned id)
{
    m_View.RunWindow().KillTimer(id);
}

LadderSimTime CLadderRunHost::LocalTime()
{
    const CTime now = CTime::GetCurrentTime();
    LadderSimTime t;
    t.Year = now.GetYear();
    t.Month = now.GetMonth();
    t.Day = now.GetDay();
    // GetDayOfWeek counts from 1 for Sunday; the simulation gets 0 for Sunday to 6 for Saturday.
    t.Weekday = now.GetDayOfWeek() - 1;
    t.Hour = now.GetHour();
    t.Minute = now.GetMinute();
    t.Second = now.GetSecond();
    return t;
}

double CLadderRunHost::Milliseconds()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    // The count becomes a double before the multiplication, so the factor 1000 cannot overflow the
    // 64-bit integer.
    return frequency.QuadPart ? double(count.QuadPart) * 1000.0 / double(frequency.QuadPart) : 0.0;
}

void CLadderRunHost::InputsChanged()
{
    CInputSwitchPanel* inputs = m_View.RunSwitchPanel();
    if (inputs && inputs->GetSafeHwnd())
        inputs->UpdateFromView();
}

void CLadderRunHost::ScanEvaluated()
{
    // The front panel's program display shows the energised links.
    CLadderPanel* panel = m_View.RunFrontPanel();
    // The front panel is null outside panel mode; otherwise the links are marked only while the
    // menus stand at exactly this mode, page and state.
    if (panel && panel->Menus().Mode() == 2 && panel->Menus().Page() == 1 && panel->Menus().State() == 0)
        panel->MarkLcdLadderStates();
}

void CLadderRunHost::Repaint()
{
    if (m_View.RunWindow().GetSafeHwnd())
        m_View.RunWindow().Invalidate(TRUE);
}

int CLadderRunHost::PanelModelCode() const { return m_View.RunModelCode(); }

SimOperandCounts CLadderRunHost::PanelOperandCounts() const
{
    // Every model shows twelve X buttons and four Z buttons: the contact
    // editor takes X01..X0C and Z01..Z04 whatever the model, and a program
    // using them must be switchable in the simulation.
    SimOperandCounts counts;
    counts.Q = counts.Y = 0;
    counts.LackingInputsDisabled = true;
    return counts;
}
bool CLadderRunHost::PanelOnline() const { return m_View.RunOnline(); }
bool CLadderRunHost::PanelSimulating() const { return m_View.RunSimulating(); }

int CLadderRunHost::BitState(char letter, int index) const
{
    int size = 0;
    const std::int32_t* a = m_View.RunSimulation().StateArray(letter, size);
    // The index counts from 0, and any nonzero state reads as 1.
    return a && index >= 0 && index < size ? a[index] != 0 : 0;
}

void CLadderRunHost::SetBitState(char letter, int index, int state)
{
    int size = 0;
    std::int32_t* a = m_View.RunSimulation().StateArray(letter, size);
    // Only these letters can be written; a write to another operand is dropped, though BitState
    // may still read it.
    if (a && index >= 0 && index < size && std::strchr("IXZMN", letter))
        a[index] = state;
}

void CLadderRunHost::ForceBit(char letter, int index, int state)
{
    // Online the relay's bit is set; the next poll shows it.
    if (!m_View.RunOnline() || index < 0 || index > 0xFE)
        return;
    CString operand;
    // Operand names count from 1 in two hex digits: letter M with index 9 gives M0A. The limit
    // 0xFE above keeps the number within FF.
    operand.Format("%c%.2X", letter, index + 1);
    m_View.RunForceCoil(operand, state ? TRUE : FALSE);
}

void CLadderRunHost::SetAnalogSwitchVolts(int c, float volts)
{
    // Only the voltage changes here; the raw word and the digital bit are written by
    // StoreAnalogInput.
    if (c >= 0 && c < 4)
        m_View.RunSimulation().AnalogInputValues[c] = volts;
}

void CLadderRunHost::AnalogSwitched(int, int) {}

float CLadderRunHost::AnalogInputVolts(int c) const
{
    return c >= 0 && c < 4 ? m_View.RunSimulation().AnalogInputValues[c] : 0.0f;
}

void CLadderRunHost::StoreAnalogInput(int c, float v, int state)
{
    if (c < 0 || c > 3)
        return;
    CLadderSimulation& sim = m_View.RunSimulation();
    sim.AnalogInputValues[c] = v;
    sim.AnalogInputStates[c] = state;
    // Scales volts to 4096 steps per 10 V, rounded: 2.5 V gives 1024.
    AnalogRawValues[c] = int(v * 409.6f + 0.5f);
    // A01..A04 are the digital inputs I09..I0C as well.
    int size = 0;
    if (std::int32_t* inputs = sim.StateArray('I', size))
        inputs[8 + c] = state;
    InputsChanged();
}

float CLadderRunHost::AnalogSliderVolts(int c) const
{
    return c >= 0 && c < 4 ? m_View.RunSimulation().AnalogInputValues[4 + c] : 0.0f;
}

void CLadderRunHost::StoreAnalogSlider(int c, float v)
{
    if (c < 0 || c > 3)
        return;
    // The sliders use entries 4 to 7 of the array, behind the four analog inputs.
    m_View.RunSimulation().AnalogInputValues[4 + c] = v;
    AnalogRawValues[4 + c] = int(v * 409.6f + 0.5f);
    const int hundredths = VoltsToHundredths(v);
    // 250 hundredths give 1000; from 500 hundredths on the value stays at 2000.
    AnalogCurrentValues[c] = std::min(hundredths * 4, 2000);
}

void CLadderRunHost::StoreTemperature(int c, float v)
{
    if (c < 0 || c > 3)
        return;
    CLadderSimulation& sim = m_View.RunSimulation();
    sim.TemperatureValues[c] = v;
    // The cast cuts toward zero, so the 0.1 keeps a product such as 252.9999 from losing a tenth;
    // its sign follows the value.
    const int t = v >= 0 ? int(v * 10.0f + 0.1f) : int(v * 10.0f - 0.1f);
    sim.TemperatureTenths[c] = t;
    // The word in degrees Fahrenheit offset by 500, while the data registers
    // are unsigned; a negative word is 0.
    if (!m_View.RunSignedData()) {
        // 25.0 degrees give t = 250 and 9 * 150 / 5 + 500 = 770, which is 77.0 Fahrenheit in
        // tenths. For t = -200 the result is -40, stored as 0.
        const int w = (9 * (t - 100)) / 5 + 500;
        TemperatureWords[c] = std::max(w, 0);
    }
}

// Returns a reference, so the caller can change the stored form directly.
int& CLadderRunHost::AnalogCurrentForm() { return Form; }
CInputSwitchPanel* CLadderRunHost::SwitchPanel() { return m_View.RunSwitchPanel(); }
CAnalogInputPanel* CLadderRunHost::AnalogPanel() { return m_View.RunAnalogPanel(); }
void CLadderRunHost::RedrawEditor(BOOL erase)
{
    if (m_View.RunWindow().GetSafeHwnd())
        m_View.RunWindow().Invalidate(erase);
}

int CLadderRunHost::DataLinkBit(int n) const
{
    // Link bits count from 1 up to and including LSIM_LINK_BITS; entry 0 is not reachable here.
    return n >= 1 && n <= LSIM_LINK_BITS ? m_View.RunSimulation().LinkBits[n] : 0;
}

void CLadderRunHost::SetDataLinkBit(int n, int state)
{
    if (n >= 1 && n <= LSIM_LINK_BITS)
        m_View.RunSimulation().LinkBits[n] = state;
}

void CLadderRunHost::DataLinkChanged() { m_View.RunDataLinkChanged(); }
