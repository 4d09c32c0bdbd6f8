// CMUDlg: the property dialog of the Modbus block (template 5782): the
// request mode, the slave address, the register address (a constant or the
// value of a data register) and the data register of the request, with
// lines that explain which registers the chosen mode uses. The register
// lists take two hexadecimal keys: the first picks the item of its digit
// and opens the list, the second completes the number.
#pragma once
#include "fbd/dialogs/labelid.h"
#include "fbd/dialogs/numbereddlg.h"

class CMUDlg : public CNumberedBlockDlg {
public:
    enum : UINT {
        IDD = 5782,
        IDC_MODE = 1002,
        IDC_MODE_TEXT = 1020,
        IDC_ADDRESS = 1036,
        IDC_DATA_REG = 1289,
        IDC_SLAVE = 1296,
        IDC_FROM_REGISTER = 1298,
        IDC_CONSTANT = 1299,
        IDC_ADDRESS_REG = 1300,
        IDC_DATA_TEXT = 1317,
        IDC_ADDRESS_TEXT = 1414,
        IDS_MODE_FIRST = 63304, // the mode list's items (modes 1 to 5)
        IDS_MODE_TEXT1 = 62416, // descriptions of modes 1 to 5
    };
    enum {
        MODES = 5,
        REGISTERS = 240, // data register numbers the lists offer
    };

    explicit CMUDlg(CWnd* pParent = nullptr);

    int m_nSlaveId = 0;
    int m_nMode = 1;         // 1 to 5
    int m_nAddressReg = 0;   // 0: the constant address; else the data register holding it
    int m_nAddress = 0;
    int m_nDataReg = 1;
    int m_nAddressSource = -1; // 0 constant, 1 from a data register, -1 none yet

    // The slave address 00 to 7F and the register address 0000 to FFFF.
    CNumberField m_editSlave;
    CNumberField m_editAddress;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // Shows the address fields, the slave address, the data register, the
    // mode's description and the explanation lines as the members say.
    void RefreshModbusFields();
    void OnSelChangeModeCombo();
    void OnConstantAddress();
    void OnRegisterAddress();
    void OnSelChangeAddressRegCombo();
    void OnSelChangeDataRegCombo();
    void OnChangeAddressEdit();
    void OnChangeSlaveIdEdit();
    DECLARE_MESSAGE_MAP()

private:
    // Takes the controls' data, makes the change, refreshes the fields and
    // writes the data back.
    template <class Change>
    void ApplyChange(Change change);
    void SetExplanations();
    CComboBox* List(UINT id);
    // The last key typed into a closed register list (no digit yet: '0').
    UINT m_cLastKey = '0';
};
