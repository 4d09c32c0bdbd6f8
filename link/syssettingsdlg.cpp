#include "link/syssettingsdlg.h"

#include "link/linkdlgres.h"
#include "link/languagedlg.h"

namespace {
const char kExpansion[] = "None\n1 unit\n2 units\n3 units";
const char kDigits[] = "0\n1\n2\n3\n4\n5\n6\n7\n8\n9";
const char kExtList[] = "16 points\n32 points\n48 points\n63 points";
} // namespace

int ExtendedPoints(int mode, int listPosition)
{
    if (mode == 0)
        return 0;
    switch (listPosition) {
    case 0: return 16;
    case 1: return 32;
    case 2: return 48;
    case 3: return 63;
    default: return 0;
    }
}

BEGIN_MESSAGE_MAP(CSystemSettingsDlg, CDialog)
    ON_EN_CHANGE(IDC_SYS_ID, &CSystemSettingsDlg::OnChangeStation)
    ON_BN_CLICKED(IDC_SYS_SWM5_ON, &CSystemSettingsDlg::OnSwm5On)
    ON_BN_CLICKED(IDC_SYS_SWM5_OFF, &CSystemSettingsDlg::OnSwm5Off)
    ON_BN_CLICKED(IDC_SYS_EXT_OFF, &CSystemSettingsDlg::OnExtOff)
    ON_BN_CLICKED(IDC_SYS_EXT_SECOND, &CSystemSettingsDlg::OnExtList)
    ON_BN_CLICKED(IDC_SYS_EXT_THIRD, &CSystemSettingsDlg::OnExtList)
    ON_CBN_SELCHANGE(IDC_SYS_EXT_LIST, &CSystemSettingsDlg::OnSelchangeExtList)
END_MESSAGE_MAP()

CSystemSettingsDlg::CSystemSettingsDlg(CWnd* pParent) : CRelayDialog(IDD_SYSTEM_SETTINGS, pParent) {}

void CSystemSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SYS_ID_SHOWN, m_nStation);
    DDX_Text(pDX, IDC_SYS_ID, m_nStation);
    DDV_MinMaxInt(pDX, m_nStation, 0, 99);
    DDX_Check(pDX, IDC_SYS_MEMORY_KEEP, m_bMemoryKeepOff);
    DDX_Radio(pDX, IDC_SYS_REMOTE_IO, m_nRemoteIo);
    DDX_Check(pDX, IDC_SYS_BACKLIGHT, m_bBacklight);
    DDX_Check(pDX, IDC_SYS_SETTING4, m_bSetting4);
    DDX_CBIndex(pDX, IDC_SYS_EXPANSION, m_nExpansion);
    DDX_Check(pDX, IDC_SYS_XR_BIT0, m_bXrBit0Off);
    DDX_Check(pDX, IDC_SYS_XR_HIGH, m_bXrHigh);
    DDX_CBIndex(pDX, IDC_SYS_SWM1, m_nSwm1);
    DDX_CBIndex(pDX, IDC_SYS_SWM2, m_nSwm2);
    DDX_Radio(pDX, IDC_SYS_SWM3, m_nSwm3);
    DDX_Radio(pDX, IDC_SYS_SWM4, m_nSwm4);
    DDX_Radio(pDX, IDC_SYS_SWM5_OFF, m_nSwm5Mode);
    DDX_Text(pDX, IDC_SYS_SWM5_VALUE, m_nSwm5);
    if (m_nSwm5Mode == 1)
        DDV_MinMaxInt(pDX, m_nSwm5, 6, 90);
    DDX_Radio(pDX, IDC_SYS_SWM6, m_nSwm6);
    DDX_Radio(pDX, IDC_SYS_EXT_OFF, m_nExtMode);
    DDX_CBIndex(pDX, IDC_SYS_EXT_LIST, m_nExtPos);
}

BOOL CSystemSettingsDlg::OnInitDialog()
{
    FillCombo(IDC_SYS_EXPANSION, IDS_LINK_EXPANSION, kExpansion);
    FillCombo(IDC_SYS_SWM1, IDS_LINK_DIGITS, kDigits);
    FillCombo(IDC_SYS_SWM2, IDS_LINK_DIGITS, kDigits);
    FillCombo(IDC_SYS_EXT_LIST, IDS_LINK_EXT_LIST, kExtList);
    CLinkView* view = View();
    m_nStation = view->GetDocStationId();
    m_bMemoryKeepOff = view->m_nMemoryKeep == 0;
    m_nRemoteIo = view->m_nRemoteIoMode - 1;
    m_bBacklight = view->m_nBacklight == 1;
    m_bSetting4 = view->m_nSrSetting4 == 1;
    m_nExpansion = view->m_nExpansionUnits;
    m_bXrBit0Off = view->m_nXrSettingBit0 == 0;
    m_bXrHigh = view->m_nXrSettingHigh == 1;
    m_nSwm1 = view->m_nSwmValue[0];
    m_nSwm2 = view->m_nSwmValue[1];
    m_nSwm3 = view->m_nSwmValue[2];
    m_nSwm4 = view->m_nSwmValue[3];
    m_nSwm6 = view->m_nSwmValue[5];
    const int v5 = view->m_nSwmValue[4];
    const bool on = v5 != 0 && v5 >= 6 && v5 <= 90;
    m_nSwm5Mode = on ? 1 : 0;
    m_nSwm5 = on ? v5 : 6;
    const int ext = view->m_nExtSetting;
    if (ext == 0) {
        m_nExtMode = 0;
        m_nExtPos = 0;
    } else if (ext >= 1 && ext <= 4) {
        m_nExtMode = 1;
        m_nExtPos = ext - 1;
    } else {
        m_nExtMode = 2;
        m_nExtPos = ext - 5;
    }
    CDialog::OnInitDialog();
    if (!view->ModelHasXInputs()) {
        EnableDlgItem(IDC_SYS_EXPANSION, FALSE);
        EnableDlgItem(IDC_SYS_XR_BIT0, FALSE);
    }
    EnableDlgItem(IDC_SYS_DISABLED_BUTTON, FALSE);
    EnableDlgItem(IDC_SYS_SWM5_VALUE, on);
    EnableDlgItem(IDC_SYS_EXT_LIST, ext != 0);
    ShowExtPoints();
    return TRUE;
}

void CSystemSettingsDlg::ShowExtPoints()
{
    auto* mode1 = dynamic_cast<CButton*>(GetDlgItem(IDC_SYS_EXT_OFF));
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SYS_EXT_LIST));
    const int mode = mode1 && mode1->GetCheck() == BST_CHECKED ? 0 : 1;
    CString text;
    text.Format(RelayText(IDS_LINK_EXT_POINTS, "Extra points: %d"), ExtendedPoints(mode, list ? list->GetCurSel() : 0));
    SetDlgItemText(IDC_SYS_EXT_TEXT, text);
}

void CSystemSettingsDlg::OnChangeStation()
{
    if (ReadInt(IDC_SYS_ID) >= 100)
        ShowInt(IDC_SYS_ID, 99);
}

void CSystemSettingsDlg::OnSwm5On()
{
    CheckRadioButton(IDC_SYS_SWM5_OFF, IDC_SYS_SWM5_ON, IDC_SYS_SWM5_ON);
    EnableDlgItem(IDC_SYS_SWM5_VALUE, TRUE);
}

void CSystemSettingsDlg::OnSwm5Off()
{
    CheckRadioButton(IDC_SYS_SWM5_OFF, IDC_SYS_SWM5_ON, IDC_SYS_SWM5_OFF);
    EnableDlgItem(IDC_SYS_SWM5_VALUE, FALSE);
}

void CSystemSettingsDlg::OnExtOff()
{
    ShowExtPoints();
    EnableDlgItem(IDC_SYS_EXT_LIST, FALSE);
}

void CSystemSettingsDlg::OnExtList()
{
    ShowExtPoints();
    EnableDlgItem(IDC_SYS_EXT_LIST, TRUE);
}

void CSystemSettingsDlg::OnSelchangeExtList() { ShowExtPoints(); }

void CSystemSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CLinkView* view = View();
    // The station number changes only once the relay took it (or without a link).
    if (!view->m_bLinkOpen)
        view->SetDocStationId(m_nStation);
    view->m_nMemoryKeep = m_bMemoryKeepOff ? 0 : 1;
    view->m_nRemoteIoMode = m_nRemoteIo + 1;
    view->m_nBacklight = m_bBacklight ? 1 : 0;
    view->m_nSrSetting4 = m_bSetting4 ? 1 : 0;
    view->m_nExpansionUnits = m_nExpansion < 0 ? 0 : m_nExpansion;
    view->m_nXrSettingBit0 = m_bXrBit0Off ? 0 : 1;
    view->m_nXrSettingHigh = m_bXrHigh ? 1 : 0;
    view->m_nSwmValue[0] = m_nSwm1 < 0 ? 0 : m_nSwm1;
    view->m_nSwmValue[1] = m_nSwm2 < 0 ? 0 : m_nSwm2;
    view->m_nSwmValue[2] = m_nSwm3 < 0 ? 0 : m_nSwm3;
    if (!m_bSwm4IsRowLayout)
        view->m_nSwmValue[3] = m_nSwm4 < 0 ? 0 : m_nSwm4;
    view->m_nSwmValue[4] = m_nSwm5Mode == 1 ? m_nSwm5 : 0;
    view->m_nSwmValue[5] = m_nSwm6 < 0 ? 0 : m_nSwm6;
    view->m_nExtSetting = m_nExtMode == 0 ? 0 : m_nExtMode == 1 ? m_nExtPos + 1 : m_nExtPos + 5;

    if (view->m_bLinkOpen) {
        BYTE f[40];
        BYTE r[128];
        BuildWriteIdFrame(f, 0, m_nStation);
        if (!RelayExchange(f, MCI_WRITE_ID, r))
            return;
        view->SetDocStationId(m_nStation);
        const int language = RelayLanguageValue(view->m_nLanguage, false, view->m_strEditionMarker, view->m_fFirmware);
        BuildSWFrame(f, language, view->m_nMemoryKeep, view->m_nRemoteIoMode, view->m_nBacklight, view->m_nSrSetting4);
        if (!RelayExchange(f, MCI_WRITE_SETTINGS, r))
            return;
        if (CompareFirmware(view->m_fFirmware, 2.5) > 0) {
            const int* s = view->m_nSwmValue;
            BuildSWMFrame(f, s[0], s[1], s[2], s[3], s[4], s[5]);
            if (!RelayExchange(f, MCI_WRITE_SWM, r))
                return;
        }
        if (CompareFirmware(view->m_fFirmware, 3.099) > 0) {
            BuildSWExFrame(f, 'U', language, view->m_nLcdCharSet, view->m_nEditionFlag * 16, view->m_nExtSetting, 0, 0);
            if (!RelayExchange(f, MCI_WRITE_SETTINGS_EX, r))
                return;
        }
        const bool above16 = CompareFirmware(FirmwareTextValue(view->m_strFirmware), 1.6) > 0;
        BuildXWFrame(f, view->m_nExpansionUnits, view->m_nXrSettingBit0 + (above16 ? 2 * view->m_nXrSettingHigh : 0));
        RelayExchange(f, MCI_WRITE_EXTRA, r); // its result does not matter
    }
    if (view->m_nSrSetting4 == 0)
        view->ClearCounterValues();
    EndDialog(IDOK);
}
