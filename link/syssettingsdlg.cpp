/*
 * Shows and stores the relay's station number and system settings. OnInitDialog turns the view's
 * values into check marks, button indexes and list positions, and OnOK turns them back, so a
 * change to one conversion needs the same change in the other. OnOK fills the view first, because
 * the frames it then sends are built from the view's values. The click handlers in between just
 * enable controls and refresh the text with the extra points.
 */
#include "link/syssettingsdlg.h"

#include "link/linkdlgres.h"
#include "link/languagedlg.h"

namespace {
const char kExpansion[] = "None\n1 unit\n2 units\n3 units";
const char kDigits[] = "0\n1\n2\n3\n4\n5\n6\n7\n8\n9";
const char kExtList[] = "16 points\n32 points\n48 points\n63 points";
// The station number 0 to 99; the fifth "SWM" value 6 to 90.
constexpr int kLastStation = 99;
constexpr int kSwm5Low = 6, kSwm5High = 90;
} // namespace

// Mode 0 gives no points whatever the list shows. The last entry is 63, not 64, so the count
// cannot be computed as a multiple of 16. A list without a selection (-1) gives 0.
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
    ON_BN_CLICKED(IDC_SYS_SWM5_ON, &CSystemSettingsDlg::OnSwm5On)
    ON_BN_CLICKED(IDC_SYS_SWM5_OFF, &CSystemSettingsDlg::OnSwm5Off)
    ON_BN_CLICKED(IDC_SYS_EXT_OFF, &CSystemSettingsDlg::OnExtOff)
    ON_BN_CLICKED(IDC_SYS_EXT_SECOND, &CSystemSettingsDlg::OnExtList)
    ON_BN_CLICKED(IDC_SYS_EXT_THIRD, &CSystemSettingsDlg::OnExtList)
    ON_CBN_SELCHANGE(IDC_SYS_EXT_LIST, &CSystemSettingsDlg::OnSelchangeExtList)
END_MESSAGE_MAP()

CSystemSettingsDlg::CSystemSettingsDlg(CWnd* pParent)
    : CRelayDialog(IDD_SYSTEM_SETTINGS, pParent), m_StationEdit(NumberFormat::Whole(0, kLastStation)),
      m_Swm5Edit(NumberFormat::Whole(kSwm5Low, kSwm5High))
{}

void CSystemSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SYS_ID, m_StationEdit);
    DDX_Control(pDX, IDC_SYS_SWM5_VALUE, m_Swm5Edit);
    // Two controls share m_nStation. When the values are read back, the later line wins, so the
    // edit has to come after the control that merely shows the number; the other way round, the
    // shown number would replace the typed one.
    DDX_Text(pDX, IDC_SYS_ID_SHOWN, m_nStation);
    DDX_Number(pDX, IDC_SYS_ID, m_nStation);
    DDX_Check(pDX, IDC_SYS_MEMORY_KEEP, m_bMemoryKept);
    DDX_Radio(pDX, IDC_SYS_REMOTE_IO, m_nRemoteIo);
    DDX_Check(pDX, IDC_SYS_BACKLIGHT, m_bBacklight);
    DDX_Check(pDX, IDC_SYS_SETTING4, m_bSetting4);
    DDX_CBIndex(pDX, IDC_SYS_EXPANSION, m_nExpansion);
    DDX_Check(pDX, IDC_SYS_XR_BIT0, m_bIoAlarm);
    DDX_Check(pDX, IDC_SYS_XR_HIGH, m_bZKeys);
    DDX_CBIndex(pDX, IDC_SYS_SWM1, m_nSwm1);
    DDX_CBIndex(pDX, IDC_SYS_SWM2, m_nSwm2);
    DDX_Radio(pDX, IDC_SYS_SWM3, m_nSwm3);
    DDX_Radio(pDX, IDC_SYS_SWM4, m_nSwm4);
    // DDX_Radio counts from the button named here, so "off" is 0 and "on" is 1.
    DDX_Radio(pDX, IDC_SYS_SWM5_OFF, m_nSwm5Mode);
    DDX_Number(pDX, IDC_SYS_SWM5_VALUE, m_nSwm5);
    DDX_Radio(pDX, IDC_SYS_SWM6, m_nSwm6);
    DDX_Radio(pDX, IDC_SYS_EXT_OFF, m_nExtMode);
    DDX_CBIndex(pDX, IDC_SYS_EXT_LIST, m_nExtPos);
}

// The lists are filled and the members set before the base call, since its data exchange is what
// shows them. The enabling below follows once the controls hold their values.
BOOL CSystemSettingsDlg::OnInitDialog()
{
    FillCombo(IDC_SYS_EXPANSION, IDS_LINK_EXPANSION, kExpansion);
    FillCombo(IDC_SYS_SWM1, IDS_LINK_DIGITS, kDigits);
    FillCombo(IDC_SYS_SWM2, IDS_LINK_DIGITS, kDigits);
    FillCombo(IDC_SYS_EXT_LIST, IDS_LINK_EXT_LIST, kExtList);
    CLinkView* view = View();
    m_nStation = view->GetDocStationId();
    // The stored value is inverted: 0 means kept and ticks the box. The I/O alarm below works the
    // same way.
    m_bMemoryKept = view->MemoryKeep() == 0;
    m_nRemoteIo = view->RemoteIoMode() - 1;
    m_bBacklight = view->Backlight() == 1;
    m_bSetting4 = view->SrSetting4() == 1;
    m_nExpansion = view->ExpansionUnits();
    m_bIoAlarm = view->XrSettingBit0() == 0;
    m_bZKeys = view->XrSettingHigh() == 1;
    m_nSwm1 = view->SwmValue(0);
    m_nSwm2 = view->SwmValue(1);
    m_nSwm3 = view->SwmValue(2);
    m_nSwm4 = view->SwmValue(3);
    m_nSwm6 = view->SwmValue(5);
    const int v5 = view->SwmValue(4);
    // A value outside 6 to 90 counts as off, and the edit then starts at 6 so that it holds a
    // number in its range. 45 gives on with 45; 0 or 95 gives off with 6.
    const bool on = v5 != 0 && v5 >= kSwm5Low && v5 <= kSwm5High;
    m_nSwm5Mode = on ? 1 : 0;
    m_nSwm5 = on ? v5 : kSwm5Low;
    // One number holds both the mode and the list position: 0 is off, 1 to 4 are the second
    // button's positions, and from 5 on the third's. 7 gives mode 2 at position 2, and OnOK makes
    // 2 + 5 = 7 again.
    const int ext = view->ExtSetting();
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
        // The disabled controls keep their values, which OnOK still reads and stores.
        EnableDlgItem(IDC_SYS_EXPANSION, FALSE);
        EnableDlgItem(IDC_SYS_XR_BIT0, FALSE);
    }
    EnableDlgItem(IDC_SYS_DISABLED_BUTTON, FALSE);
    EnableDlgItem(IDC_SYS_SWM5_VALUE, on);
    EnableDlgItem(IDC_SYS_EXT_LIST, ext != 0);
    ShowExtPoints();
    return TRUE;
}

// Reads the controls and not the members, which stay behind until the next UpdateData(TRUE). Mode
// 1 stands for both list buttons here, since ExtendedPoints only tells 0 from the rest.
void CSystemSettingsDlg::ShowExtPoints()
{
    auto* mode1 = dynamic_cast<CButton*>(GetDlgItem(IDC_SYS_EXT_OFF));
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SYS_EXT_LIST));
    const int mode = mode1 && mode1->GetCheck() == BST_CHECKED ? 0 : 1;
    CString text;
    text.Format(RelayText(IDS_LINK_EXT_POINTS, "Extra points: %d"), ExtendedPoints(mode, list ? list->GetCurSel() : 0));
    SetDlgItemText(IDC_SYS_EXT_TEXT, text);
}

void CSystemSettingsDlg::OnSwm5On()
{
    CheckRadioButton(IDC_SYS_SWM5_OFF, IDC_SYS_SWM5_ON, IDC_SYS_SWM5_ON);
    EnableDlgItem(IDC_SYS_SWM5_VALUE, TRUE);
}

void CSystemSettingsDlg::OnSwm5Off()
{
    // The number stays in the disabled edit, but OnOK stores 0 for this mode.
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
    if (!CheckNumberFields(this) || !UpdateData(TRUE))
        return;
    CLinkView* view = View();
    // The station number changes only once the relay took it (or without a link).
    if (!view->LinkOpen())
        view->SetDocStationId(m_nStation);
    view->SetMemoryKeep(m_bMemoryKept ? 0 : 1);
    view->SetRemoteIoMode(m_nRemoteIo + 1);
    view->SetBacklight(m_bBacklight ? 1 : 0);
    view->SetSrSetting4(m_bSetting4 ? 1 : 0);
    // A list without a selection gives -1, which is stored as 0; the same holds for the lists and
    // button groups below.
    view->SetExpansionUnits(m_nExpansion < 0 ? 0 : m_nExpansion);
    view->SetXrSettingBit0(m_bIoAlarm ? 0 : 1);
    view->SetXrSettingHigh(m_bZKeys ? 1 : 0);
    view->SetSwmValue(0, m_nSwm1 < 0 ? 0 : m_nSwm1);
    view->SetSwmValue(1, m_nSwm2 < 0 ? 0 : m_nSwm2);
    view->SetSwmValue(2, m_nSwm3 < 0 ? 0 : m_nSwm3);
    // When skipped, the view's own fourth value still goes out in the SWM frame below.
    if (!m_bSwm4IsRowLayout)
        view->SetSwmValue(3, m_nSwm4 < 0 ? 0 : m_nSwm4);
    view->SetSwmValue(4, m_nSwm5Mode == 1 ? m_nSwm5 : 0);
    view->SetSwmValue(5, m_nSwm6 < 0 ? 0 : m_nSwm6);
    view->SetExtSetting(m_nExtMode == 0 ? 0 : m_nExtMode == 1 ? m_nExtPos + 1 : m_nExtPos + 5);

    if (view->LinkOpen()) {
        BYTE f[40];
        BYTE r[128];
        // The frames share one buffer and go out one at a time. A failed exchange returns with the
        // dialog open: the later frames are not sent and the counters are not cleared, while the
        // settings stored above stay in the view.
        BuildWriteIdFrame(f, 0, m_nStation);
        if (!RelayExchange(f, MCI_WRITE_ID, r))
            return;
        view->SetDocStationId(m_nStation);
        const int language = RelayLanguageValue(view->Language(), false, view->EditionMarker(), view->Firmware());
        BuildSWFrame(f, language, view->MemoryKeep(), view->RemoteIoMode(), view->Backlight(), view->SrSetting4());
        if (!RelayExchange(f, MCI_WRITE_SETTINGS, r))
            return;
        if (CompareFirmware(view->Firmware(), 2.5) > 0) {
            const int* s = view->SwmValues();
            BuildSWMFrame(f, s[0], s[1], s[2], s[3], s[4], s[5]);
            if (!RelayExchange(f, MCI_WRITE_SWM, r))
                return;
        }
        // The limit of 3.099 lets firmware 3.1 itself pass a greater-than test.
        if (CompareFirmware(view->Firmware(), 3.099) > 0) {
            BuildSWExFrame(f, 'U', language, view->LcdCharSet(), view->EditionFlag() * 16, view->ExtSetting(), 0, 0);
            if (!RelayExchange(f, MCI_WRITE_SETTINGS_EX, r))
                return;
        }
        const bool above16 = CompareFirmware(FirmwareTextValue(view->FirmwareText()), 1.6) > 0;
        // Bit 0 carries the alarm setting and bit 1 the Z keys: 1 and 1 give 3. Up to firmware 1.6
        // the second part is left out, which gives 1.
        BuildXWFrame(f, view->ExpansionUnits(), view->XrSettingBit0() + (above16 ? 2 * view->XrSettingHigh() : 0));
        RelayExchange(f, MCI_WRITE_EXTRA, r); // its result does not matter
    }
    // Reached with or without a link, but with one only after the required exchanges succeeded.
    if (view->SrSetting4() == 0)
        view->ClearCounterValues();
    EndDialog(IDOK);
}
