// The data link block's dialog: which run of operands (kind, first number,
// number of bits) goes to which bits of the relays' 64-bit link memory, and
// the block's L operand and label.
#pragma once
#include "fbd/dialogs/operanddlgs.h"

// The operand kinds a data link carries, in the order of the kind list.
enum LinkOperandKind { LINK_I = 0, LINK_X, LINK_Q, LINK_Y, LINK_M, LINK_N, LINK_KINDS };

// The operand table's kind of a link kind (I, X, Q, Y, M, N); -1 for others.
int OperandKindOfLink(int linkKind);

class CLinkDlg : public COperandNameDlg {
public:
    explicit CLinkDlg(CWnd* pParent = nullptr);

    CString m_strFirst = "1";
    CComboBox m_cbKind;
    CComboBox m_cbMemStart;
    int m_nStartMode = 0;
    int m_nFirst = 1;
    int m_nBits = 8;
    int m_nMemStart = 1;
    int m_nKind = 0;
    int m_nCapacity = 0;
    int m_nStationSlot = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Refuses a run of operands past the kind's count (any run of a kind the
    // model has none of), a run of link bits past bit 64, no bits, more than
    // 8 bits, or a first operand outside 1 to the kind's count.
    void OnOK() override;
    void OnSelChangeNameCombo() override;
    void OnChosenStart();
    void OnStationStart();
    void OnKindChange();
    void OnMemStartChange();
    // The model's count of operands of link kind m_nKind.
    int KindCapacity() const;
    DECLARE_MESSAGE_MAP()

private:
    // The first operand, hexadecimal 1 to the kind's count; the bits 1 to 8.
    CNumberField m_editFirst, m_editBits;
};
