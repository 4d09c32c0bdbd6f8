// The ladder view's adapter for its simulation and its input panels: the
// simulation's window timers and clocks, and what the shared input panels
// read from and write into the running program's states.
#pragma once
#include "shell/simpanels/inputpanels.h"
#include "ladder/sim/laddersim.h"
#include "ladder/view/runservices.h"

class CLadderRunHost : public LadderSimHost, public CSimPanelHost {
public:
    explicit CLadderRunHost(CLadderRunServices& view) : m_View(view) {}

    // ---- The simulation ----
    void SetSimTimer(unsigned id, unsigned ms) override;
    void KillSimTimer(unsigned id) override;
    LadderSimTime LocalTime() override;
    double Milliseconds() override;
    void InputsChanged() override;
    void ScanEvaluated() override;
    void Repaint() override;

    // ---- The input panels ----
    int PanelModelCode() const override;
    // All twelve X and four Z buttons; the ladder's panel has no Q and Y
    // lamps and shows the I buttons the module lacks disabled.
    SimOperandCounts PanelOperandCounts() const override;
    bool PanelOnline() const override;
    bool PanelSimulating() const override;
    int BitState(char letter, int index) const override;
    void SetBitState(char letter, int index, int state) override;
    void ForceBit(char letter, int index, int state) override;
    void SetAnalogSwitchVolts(int channel, float volts) override;
    void AnalogSwitched(int channel, int state) override;
    float AnalogInputVolts(int channel) const override;
    void StoreAnalogInput(int channel, float volts, int digitalState) override;
    float AnalogSliderVolts(int channel) const override;
    void StoreAnalogSlider(int channel, float volts) override;
    void StoreTemperature(int channel, float degrees) override;
    int DataLinkBit(int n) const override;
    void SetDataLinkBit(int n, int state) override;
    int& AnalogCurrentForm() override;
    CInputSwitchPanel* SwitchPanel() override;
    CAnalogInputPanel* AnalogPanel() override;
    void RedrawEditor(BOOL erase) override;
    // The scan's data-link elements changed the bits: the panel shows them.
    void DataLinkChanged() override;

    // Converter words of the analog inputs and temperatures, kept with the
    // program's word table.
    int AnalogRawValues[8] = {};
    int AnalogCurrentValues[4] = {};
    int TemperatureWords[4] = {};
    int Form = 0;

private:
    CLadderRunServices& m_View;
};
