// The operand block dialogs. Every block that stands for one operand of the
// relay (input, output, marker, contact, temperature input, text display,
// data link ...) is edited through a name dialog: a list of the operand
// names of its kind that are free, plus the block's own, and its label.
// COperandNameDlg holds what they share; the plain name dialogs are it with
// their template, kind and label control, the others add their fields.
//
// The caller (the view's property dispatcher) sets m_pOperands, the name
// switch, the label and the name, runs the dialog and on OK reads the label
// and the chosen name back. The operand table carries the capacities of the
// chosen relay model, so the lists are as long as the model's counts.
#pragma once
#include "platform/gui/dialog.h"
#include "fbd/model/operandtable.h"
#include "controls/numberfield.h"
#include "fbd/dialogs/operanddlgres.h"

class COperandNameDlg : public CDialog {
public:
    // nameCtrl: the name list (1002 in every dialog but the analog value's).
    COperandNameDlg(UINT nIDTemplate, int kind, UINT labelCtrl, CWnd* pParent = nullptr,
                    UINT nameCtrl = IDC_NAME_LIST);

    // Index of the operand name of the dialog's kind that equals `name`
    // exactly; -1 when the table holds no such name (a block named after a
    // larger model), so that such a name moves no used flag.
    int FindNameIndex(CString name) const;
    int Kind() const { return m_nKind; }

    CComboBox m_cbName;
    CString m_strLabel;
    int m_nNameIndex = 0;
    CString m_strName;
    COperandTable* m_pOperands = nullptr;
    int m_bNameEnabled = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The name the user chose into m_strName, then the base OK.
    void OnOK() override;
    // Selection change of the name list (1002).
    virtual void OnSelChangeNameCombo();
    void OnNameSelChange() { OnSelChangeNameCombo(); }

    // Enables the name list per m_bNameEnabled, fills it with the free names
    // and the block's own (in operand order) and selects the block's own.
    void InitNameList();
    // The same for a block named `ownName`; with lastTwoOnly the items are
    // the names' last two characters. m_strName selects the item.
    void FillNameList(const CString& ownName, bool lastTwoOnly);
    // Text of name item m_nNameIndex into m_strName; a list without that
    // item (every operand taken by other blocks) keeps the name as it is.
    void TakeChosenName();
    // The capacity of the dialog's kind in the model, 0 without a table.
    int Capacity() const;

    DECLARE_MESSAGE_MAP()

private:
    int m_nKind;
    UINT m_nLabelCtrl;
    UINT m_nNameCtrl;
};

class CInputDlg : public COperandNameDlg {
public:
    explicit CInputDlg(CWnd* pParent = nullptr) : COperandNameDlg(IDD_INPUT, OK_I, IDC_LABEL_1004, pParent) {}
};

class COutputDlg : public COperandNameDlg {
public:
    explicit COutputDlg(CWnd* pParent = nullptr) : COperandNameDlg(IDD_OUTPUT, OK_Q, IDC_LABEL, pParent) {}
};

class CMarkerDlg : public COperandNameDlg {
public:
    explicit CMarkerDlg(CWnd* pParent = nullptr) : COperandNameDlg(IDD_MARKER, OK_M, IDC_LABEL, pParent) {}
};

class CXDlg : public COperandNameDlg {
public:
    explicit CXDlg(CWnd* pParent = nullptr) : COperandNameDlg(IDD_X, OK_X, IDC_LABEL, pParent) {}
};

class CYOutDlg : public COperandNameDlg {
public:
    explicit CYOutDlg(CWnd* pParent = nullptr) : COperandNameDlg(IDD_YOUT, OK_Y, IDC_LABEL, pParent) {}
};

class CNDlg : public COperandNameDlg {
public:
    explicit CNDlg(CWnd* pParent = nullptr) : COperandNameDlg(IDD_N, OK_N, IDC_LABEL_1007, pParent) {}
};

class CZDlg : public COperandNameDlg {
public:
    explicit CZDlg(CWnd* pParent = nullptr) : COperandNameDlg(IDD_Z, OK_Z, IDC_LABEL, pParent) {}
};

class CATDlg : public COperandNameDlg {
public:
    explicit CATDlg(CWnd* pParent = nullptr) : COperandNameDlg(IDD_AT, OK_AT, IDC_LABEL_1004, pParent) {}
};

// Analog input: the channel's value (0.00 to 9.99) and a description of the
// chosen channel.
class CAinputDlg : public COperandNameDlg {
public:
    explicit CAinputDlg(CWnd* pParent = nullptr);

    CNumberField m_editValue;
    CString m_strInfo;
    float m_fValue = 0.0f;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnSelChangeNameCombo() override;
};

// 1 kHz input: the pulse value (1 to 1000) delivered in the simulation.
class CHSInputDlg : public COperandNameDlg {
public:
    explicit CHSInputDlg(CWnd* pParent = nullptr);

    CNumberField m_editValue;
    int m_nValue = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A value of 1 to 1000 is taken; the field types no other.
    void OnOK() override;
};

// Text display block: the H operand, the label and whether the screen shows.
class CHMIDlg : public COperandNameDlg {
public:
    explicit CHMIDlg(CWnd* pParent = nullptr);

    CComboBox m_cbDisplay;
    CString m_strDisplayText;
    int m_nNoDisplay = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDisplayChange();
    DECLARE_MESSAGE_MAP()
};
