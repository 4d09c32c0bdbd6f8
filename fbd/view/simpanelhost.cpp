/*
 * Gives the input panels access to a diagram view. Reads come from the diagram's analog voltages
 * and the simulation's operand images; a write puts the new value into the places that keep a copy
 * of it, such as image, block and setting word, so that they agree. Panels count channels and bits
 * from 0, while the images and voltages are indexed from 1, hence the offsets in the methods. Each
 * analog write first declares a CAnalogInputSetting, which hands the finished voltage to the
 * diagram's own values when the method ends.
 */
#include "fbd/view/simpanelhost.h"

#include "fbd/model/blocks.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/view/simtoolwindows.h"
#include "fbd/view/vorlopcview.h"

#include <cmath>

namespace {

void SetAnalogBlock(CVorloPCView& v, int number, float value)
{
    // The number is written in hexadecimal with two digits, so 5 gives "Ai05". A diagram without
    // that block, or with another type under the name, is left unchanged.
    CString name;
    name.Format("Ai%02X", number);
    if (auto* a = dynamic_cast<CAinput*>(v.Diagram().GetBlock(name)))
        a->m_fValue = value;
}

// An analog input's voltage set through a panel or the Key Pad. Set by the
// user, it is the diagram's own: the file keeps it (in the channel's setting
// word and its Ai block), and the end of the simulation marks the diagram
// modified when the user's voltages changed (CSimToolWindows). Set by a step
// of the run (a trigger pressing a panel's button) it is the run's, and the
// end of the run puts the diagram's back.
class CAnalogInputSetting {
public:
    CAnalogInputSetting(CVorloPCView& view, int channel) : m_view(view), m_channel(channel) {}
    ~CAnalogInputSetting()
    {
        // Locals die in reverse order. The methods below declare the setting before their lock, so
        // this runs after the value is stored and the lock is released.
        if (!CRunValues::InStep())
            m_view.Diagram().RunValues().TakeAnalogInputAsOwn(m_view.Diagram(), m_channel);
    }
    // A copy would run the destructor's hand-over a second time.
    CAnalogInputSetting(const CAnalogInputSetting&) = delete;
    CAnalogInputSetting& operator=(const CAnalogInputSetting&) = delete;

private:
    CVorloPCView& m_view;
    int m_channel;
};

} // namespace

int* CDiagramPanelHost::Image(char letter) const
{
    // An unknown letter gives null, which BitState reads as 0 and SetBitState ignores.
    auto& img = m_View.Sim().OperandImage;
    switch (letter) {
    case 'I': return img.I;
    case 'X': return img.X;
    case 'Q': return img.Q;
    case 'Y': return img.Y;
    case 'M': return img.M;
    case 'N': return img.N;
    case 'Z': return img.Z;
    default: return nullptr;
    }
}

int CDiagramPanelHost::PanelModelCode() const { return m_View.PanelModelCodeOfDoc(); }

SimOperandCounts CDiagramPanelHost::PanelOperandCounts() const
{
    // Without a document or model the counts keep their defaults.
    SimOperandCounts counts;
    const CDiagramDocument* doc = m_View.GetDocument();
    if (const CModelType* model = doc ? doc->CurrentModel.get() : nullptr) {
        counts.X = model->X;
        counts.Z = model->Z;
        counts.Q = model->Output;
        counts.Y = model->Y;
    }
    return counts;
}
bool CDiagramPanelHost::PanelOnline() const { return m_View.Online(); }
bool CDiagramPanelHost::PanelSimulating() const { return m_View.Simulating(); }

int CDiagramPanelHost::BitState(char letter, int index) const
{
    const int* image = Image(letter);
    return image ? image[index + 1] : 0;
}

void CDiagramPanelHost::SetBitState(char letter, int index, int state)
{
    int* image = Image(letter);
    if (!image)
        return;
    auto lock = m_View.Diagram().LockDiagram();
    // The image counts from 1 and SetOperandState takes the index from 0: index 0 is stored in
    // image[1] but passed on as 0.
    image[index + 1] = state;
    m_View.Sim().SetOperandState(CString(letter), index, state);
}

void CDiagramPanelHost::ForceBit(char letter, int index, int state)
{
    if (!m_View.Online())
        return;
    CString name;
    name.Format("%c%02X", letter, index + 1);
    m_View.SendCoilForce(name, state);
}

void CDiagramPanelHost::SetAnalogSwitchVolts(int c, float volts)
{
    CAnalogInputSetting setting(m_View, c + 1);
    auto lock = m_View.Diagram().LockDiagram();
    m_View.Diagram().m_afAnalogInput[c + 1] = volts;
    m_View.Sim().OperandImage.Analog[c + 1] = volts;
}

void CDiagramPanelHost::AnalogSwitched(int c, int state)
{
    CAnalogInputSetting setting(m_View, c + 1);
    auto lock = m_View.Diagram().LockDiagram();
    m_View.Sim().SetOperandState("Ai", c, state);
}

float CDiagramPanelHost::AnalogInputVolts(int c) const
{
    return m_View.Diagram().m_afAnalogInput[c + 1];
}

void CDiagramPanelHost::StoreAnalogInput(int c, float v, int state)
{
    CAnalogInputSetting setting(m_View, c + 1);
    {
        auto lock = m_View.Diagram().LockDiagram();
        m_View.Diagram().m_afAnalogInput[c + 1] = v;
        m_View.Sim().OperandImage.Analog[c + 1] = v;
        // The input's on/off state belongs to digital inputs 9 to 12: channel 1 sets I[10], and
        // its block below is "I0A".
        m_View.Sim().OperandImage.I[9 + c] = state;
    }
    m_View.ToolWindows().RefreshInputSwitch();
    auto lock = m_View.Diagram().LockDiagram();
    CString name;
    name.Format("I%02X", c + 9);
    if (CItemBase* b = m_View.Diagram().GetBlock(name)) {
        // The old output is saved before it is overwritten, so the block still holds both sides of
        // the change.
        b->m_nPrevOutput = b->m_nOutput;
        b->m_nOutput = state;
    }
    SetAnalogBlock(m_View, c + 1, v);
    // 409.6 counts per volt, rounded by adding one half: 2.5 V gives 1024.
    m_View.SettingWords()[31 + c] = int(v * 409.6f + 0.5f);
}

float CDiagramPanelHost::AnalogSliderVolts(int c) const
{
    return m_View.Diagram().m_afAnalogInput[5 + c];
}

void CDiagramPanelHost::StoreAnalogSlider(int c, float value)
{
    // Slider channels follow the four switch channels, so c = 0 is Ai05.
    CAnalogInputSetting setting(m_View, c + 5);
    auto lock = m_View.Diagram().LockDiagram();
    m_View.Diagram().m_afAnalogInput[5 + c] = value;
    m_View.Sim().OperandImage.Analog[5 + c] = value;
    SetAnalogBlock(m_View, c + 5, value);
    m_View.SettingWords()[35 + c] = int(value * 409.6f + 0.5f);
    m_View.SettingWords()[31 + c] = int(value * 400.0f + 0.5f);
}

void CDiagramPanelHost::StoreTemperature(int c, float v)
{
    m_View.ToolWindows().SetTemperatureValue(c, v);
    // Tenths in the view's table and the AT block.
    m_View.Sim().StoreTemperature(c + 1, v);
    auto lock = m_View.Diagram().LockDiagram();
    // The diagram's own words must be copied before the next line overwrites one; Close puts them
    // back from that copy.
    m_View.ToolWindows().KeepTemperatureWords();
    // Celsius to Fahrenheit, both in tenths: 250 (25.0 degrees) becomes 450 + 320 = 770 (77.0
    // degrees).
    m_View.SettingWords()[kFirstTemperatureWord + c] = int(std::lround(double(v) * 1.8 + 320.0));
}

int& CDiagramPanelHost::AnalogCurrentForm() { return m_View.ToolWindows().AnalogCurrentForm(); }
CInputSwitchPanel* CDiagramPanelHost::SwitchPanel() { return m_View.ToolWindows().InputSwitch(); }
CAnalogInputPanel* CDiagramPanelHost::AnalogPanel() { return m_View.ToolWindows().AnalogInput(); }
void CDiagramPanelHost::RedrawEditor(BOOL erase) { m_View.Invalidate(erase); }

int CDiagramPanelHost::DataLinkBit(int n) const
{
    // Link bits are numbered from 1 and index the array directly, without the offset used for the
    // images. A number out of range reads as 0, and SetDataLinkBit ignores it.
    return n >= 1 && n <= CDiagramSimulation::LINK_BITS ? m_View.Sim().DataLinkBits[n] : 0;
}

void CDiagramPanelHost::SetDataLinkBit(int n, int state)
{
    if (n >= 1 && n <= CDiagramSimulation::LINK_BITS)
        m_View.Sim().DataLinkBits[n] = state;
}
