// The diagram editor's side of the shared input panels: what they read from
// and write into the diagram view (its operand images, analog inputs,
// blocks and setting words), under the diagram's lock.
#pragma once
#include "shell/simpanels/inputpanels.h"

class CVorloPCView;

class CDiagramPanelHost : public CSimPanelHost {
public:
    explicit CDiagramPanelHost(CVorloPCView& view) : m_View(view) {}

    int PanelModelCode() const override;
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

private:
    int* Image(char letter) const;
    CVorloPCView& m_View;
};
