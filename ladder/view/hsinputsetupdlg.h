// The ladder editor's high-speed input settings window: a modeless tool
// window in which the view's two high-speed input values are edited (0 to
// 1000 each). Its button applies both values to the view; Enter applies too
// and moves the focus on, Escape leaves the window open.
#pragma once
#include "controls/numberfield.h"
#include "shell/simpanels/simtoolpanel.h"

#include <functional>

constexpr UINT IDD_LAD_HS_INPUT_SETUP = 784;
constexpr UINT IDC_LAD_HS_APPLY = 1208;
constexpr UINT IDC_LAD_HS_AFTER_ENTER = 1145; // Close: takes the focus after Enter

namespace lad {

class CHSInputSetupDlg : public CSimToolPanel {
public:
    CHSInputSetupDlg();

    // Both values from the edits into the members and then into the view;
    // a half-typed value is refused with the field's range and the view
    // keeps its values (the fields type no value out of range).
    void OnApply();

    int m_nValue1 = 1;
    int m_nValue2 = 1;
    // Where applied values go (the view's high-speed input values), set by
    // the view before it shows the window.
    std::function<void(int first, int second)> m_ApplyValues;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()

private:
    CNumberFieldSet m_Fields;
};

} // namespace lad
