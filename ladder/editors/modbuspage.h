// The Modbus page of the coil and function-block editor: mode, ID, the
// address as a constant or taken from data registers, and the data register
// that holds the data of one Modbus element MU01-MU0F.
#pragma once
#include "ladder/editors/elementpage.h"
#include "ladder/model/ladderprogram.h"
#include "controls/numberfield.h"

class CMUPage : public CElementPage {
public:
    CMUPage() : CElementPage(IDD_PAGE_MU, LK_MU) {}
    int NumberLimit() const override { return 15; }

    int m_nAddressForm = -1; // radio group 1299: 0 constant, 1 data registers

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    void OnAddressChange();
    void OnIdChange();
    void OnConstantForm();
    void OnRegisterForm();
    void OnAddressRegister();
    void OnDataRegister();
    void OnModeChange();
    // The texts of the explanation statics 1323, 1309 and 1317.
    void ShowExplanations(const BYTE* r);

    // The address 0000 to FFFF (1009) and the slave ID 00 to 7F (1296),
    // hexadecimal number fields.
    int m_nListKey = 0;     // the first hex key typed into list 1300 or 1289

    DECLARE_MESSAGE_MAP()
};

// The Modbus address of a record (bytes 2-4: the ten-thousands digit, then
// two BCD bytes) and the ID (byte 8 hundreds, byte 9 BCD tens and units).
int ModbusAddress(const BYTE* record);
int ModbusId(const BYTE* record);
