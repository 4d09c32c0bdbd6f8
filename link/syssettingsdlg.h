// CSystemSettingsDlg (template 579): the relay's station number and system
// settings (memory keep, remote I/O mode, backlight, the counters kept, the
// expansion units, the I/O alarm and the Z keys, the six "SWM" values and the
// extended setting). Each box means what the relay's own SET page shows under
// its name (M KEEP, I/O ALARM, Z SET): ticked where the relay shows its mark.
// The values live in the document and the view; with the link open, OK also
// sends them to the relay. The station number (0 to 99) and the fifth value
// (6 to 90) are number fields; OK refuses a half-typed one with its range.
#pragma once
#include "controls/numberfield.h"
#include "link/relaydlg.h"

class CSystemSettingsDlg : public CRelayDialog {
public:
    explicit CSystemSettingsDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnSwm5On();
    void OnSwm5Off();
    void OnExtOff();
    void OnExtList();
    void OnSelchangeExtList();

    int m_nStation = 0;       // 1004 (1305 shows it)
    int m_bMemoryKept = 0;    // 1314, ticked = memory keep 0 (kept)
    int m_nRemoteIo = 0;      // 1306: mode - 1
    int m_bBacklight = 0;     // 1328
    int m_bSetting4 = 0;      // 1329
    int m_nExpansion = 0;     // 1331
    int m_bIoAlarm = 0;       // 1330, ticked = the "XW" bit 0 clear (alarm on)
    int m_bZKeys = 0;         // 1339: the arrow keys are the key inputs Z01-Z04
    int m_nSwm1 = 0;          // 1235
    int m_nSwm2 = 0;          // 1237
    int m_nSwm3 = 0;          // 1011
    int m_nSwm4 = 0;          // 1241
    int m_nSwm5Mode = 0;      // 1294 (0 off) / 1267 (1 on)
    int m_nSwm5 = 6;          // 1242, 6 to 90
    int m_nSwm6 = 0;          // 1244
    int m_nExtMode = 0;       // 1324 / 1109 / 1299
    int m_nExtPos = 0;        // 1327
    // The ladder editor's fourth "SWM" value is the program's row layout,
    // which this dialog does not edit: it goes back as the view holds it,
    // whatever the fourth setting's buttons show.
    bool m_bSwm4IsRowLayout = false;

protected:
    void ShowExtPoints();

    CNumberField m_StationEdit, m_Swm5Edit;
    DECLARE_MESSAGE_MAP()
};

// The number of extra points shown for an extended setting list position.
int ExtendedPoints(int mode, int listPosition);
