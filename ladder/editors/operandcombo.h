// The kind list of a value field: a drop-down list that opens a channel
// picker beside itself when "A", "AT" or "AQ" is chosen, and tells its page
// of every change with posted messages (WM_USER + 49 + field for its own
// selection, WM_USER + 36 + field for the picker's form or register).
#pragma once
#include "ladder/editors/elementpage.h"

#include <initializer_list>
#include <memory>

// The A picker: the plain A operand, or one of two data-register sets that
// hold the analog inputs in another scale.
class CAChannelPopup : public CDialog {
public:
    CAChannelPopup() : CDialog(IDD_A_PICKER, nullptr) {}
    int m_nShown = 0;
    int m_nForm = 0; // 0 none, 1 A, 2 registers E8-EF, 3 registers E4-E7
    int m_nField = 0;
    CWnd* m_pPage = nullptr;
    int m_nRegister = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnPlain();
    void OnFirstSet();
    void OnSecondSet();
    void Update();
    void Fill(int first, int count);

    DECLARE_MESSAGE_MAP()
};

// The AT/AQ picker: the plain operand, or the data register that holds it
// in degrees F (AT) or 12 bits (AQ).
class CATAQChannelPopup : public CDialog {
public:
    CATAQChannelPopup() : CDialog(IDD_ATAQ_PICKER, nullptr) {}
    int m_nShown = 0;
    int m_nForm = 0; // 0 none, 1 the operand, 2 the register
    int m_nField = 0;
    CWnd* m_pPage = nullptr;
    int m_nMode = 1; // 1 AT, 2 AQ
    int m_nRegister = 0;
    // Fills the register list of the mode and shows the first channel.
    void Start();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnPlain();
    void OnRegister();
    void Update();

    DECLARE_MESSAGE_MAP()
};

// Posts WM_USER + base + field to `page` for fields 1 to 7; others post nothing.
void PostFieldMessage(CWnd* page, int base, int field);

class COperandCombo : public CComboBox {
public:
    COperandCombo();
    ~COperandCombo() override;
    int m_nField = 0;
    CAChannelPopup* APicker() { return m_pA.get(); }
    CATAQChannelPopup* ATAQPicker() { return m_pATAQ.get(); }
    // The picker shown (A first), null when none is.
    bool AShown() const { return m_pA->m_nShown && m_pA->GetSafeHwnd(); }
    bool ATAQShown() const { return m_pATAQ->m_nShown && m_pATAQ->GetSafeHwnd(); }
    void HidePickers();

    // The focus left the list: a shown picker that did not get it is hidden.
    void OnKillFocus(CWnd* pNew) override;

protected:
    void OnSelChange();
    void Place(CDialog& picker);

    std::unique_ptr<CAChannelPopup> m_pA;
    std::unique_ptr<CATAQChannelPopup> m_pATAQ;

    DECLARE_MESSAGE_MAP()
};

// The encoding-1 bytes (a, b, c) of the operand a shown picker of `combo`
// reports; FALSE when no picker is shown or no form is chosen.
BOOL PickerOperand(COperandCombo& combo, BYTE& a, BYTE& b, BYTE& c);
