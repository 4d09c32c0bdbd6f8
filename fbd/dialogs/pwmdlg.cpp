/*
 * Edits the eight period and width entries of a PWM block, or the single PN and PF pair of PPM
 * mode, which lives in entry 0 of the same arrays. The arrays are the working copy and the
 * controls show one entry at a time: ShowEntry brings an entry to the controls, StoreShownEntry
 * takes it back, and the change handlers call them in the order that keeps typed values with their
 * own entry. m_bFiltering makes the handlers return at once while code is writing to the controls.
 * OnOK stores what is shown, checks the ranges and closes only if they hold.
 */
#include "fbd/dialogs/pwmdlg.h"
#include "fbd/dialogs/blockmessage.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CPWMDlg, COperandNameDlg)
    ON_CBN_SELCHANGE(IDC_MODE, &CPWMDlg::OnModeChange)
    ON_CBN_SELCHANGE(IDC_OPTION, &CPWMDlg::OnTakeData)
    ON_CBN_SELCHANGE(IDC_ENTRY, &CPWMDlg::OnEntryChange)
    ON_CBN_SELCHANGE(IDC_PERIOD_SOURCE, &CPWMDlg::OnPeriodSourceChange)
    ON_CBN_SELCHANGE(IDC_WIDTH_SOURCE, &CPWMDlg::OnWidthSourceChange)
END_MESSAGE_MAP()

namespace {

// Captions and fields of each mode.
const UINT kPwmOnly[] = {1395, 1396, 1022, 1019, 1035, 1027, 1040, 1023, 1020, 1036, 1028, 1041, 1024, 1412, 1021};
const UINT kPpmOnly[] = {1410, 1411, 1401, 1004};

// Kinds a stored entry can name; anything else is shown as a constant.
bool IsSourceKind(int kind)
{
    return kind >= 2 && kind <= 6;
}

// The digits a source number field shows: three for a function block, else two.
constexpr int kBlockNumberDigits = 3, kOperandNumberDigits = 2;
// The highest source numbers: V and Ai 8, AT and AQ 4.
constexpr long kLastChannel = 8, kLastAnalogBlock = 4;
// The constants: a period 1 to 32767, a width 0 to 32767; in PPM mode PN 0
// to 32767 and PF 1 to 1000.
constexpr long kLargestConstant = 32767, kLargestPf = 1000;

} // namespace

// These four formats stay fixed. The two source number fields get theirs in ShowEntry, because
// their range depends on the chosen source.
CPWMDlg::CPWMDlg(CWnd* pParent)
    : COperandNameDlg(IDD, OK_P, IDC_LABEL, pParent), m_editWidth(NumberFormat::Whole(0, kLargestConstant)),
      m_editPeriod(NumberFormat::Whole(1, kLargestConstant)), m_editPN(NumberFormat::Whole(0, kLargestConstant)),
      m_editPF(NumberFormat::Whole(1, kLargestPf))
{}

CString CPWMDlg::SourceNumberText(int kind, int number)
{
    // Block numbers are decimal with three digits, the others hexadecimal with two: block 12 gives
    // "012", Ai 8 gives "08".
    CString text;
    text.Format(kind == 6 ? "%.3d" : "%.2X", number);
    return text;
}

NumberFormat CPWMDlg::SourceNumberFormat(int source, int blockLimit)
{
    // The block limit itself is excluded: a limit of 512 allows blocks 1 to 511.
    if (source == SOURCE_BLOCK)
        return NumberFormat::Whole(1, blockLimit - 1, kBlockNumberDigits);
    return NumberFormat::Hexadecimal(1, source <= 2 ? kLastChannel : kLastAnalogBlock, kOperandNumberDigits);
}

// The period, width, PN and PF fields are only attached here; their values pass through ShowEntry
// and StoreShownEntry, not through UpdateData. List positions and source numbers do travel with
// UpdateData.
void CPWMDlg::DoDataExchange(CDataExchange* pDX)
{
    COperandNameDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIDTH, m_editWidth);
    DDX_Control(pDX, IDC_PERIOD, m_editPeriod);
    DDX_Control(pDX, IDC_PN, m_editPN);
    DDX_Control(pDX, IDC_PF, m_editPF);
    DDX_Control(pDX, IDC_PERIOD_NUMBER, m_PeriodNumber);
    DDX_Control(pDX, IDC_WIDTH_NUMBER, m_WidthNumber);
    DDX_CBIndex(pDX, IDC_MODE, m_nMode);
    DDX_CBIndex(pDX, IDC_OPTION, m_nOption);
    DDX_Text(pDX, IDC_PERIOD_NUMBER, m_strPeriodNumber);
    DDX_Text(pDX, IDC_WIDTH_NUMBER, m_strWidthNumber);
    DDX_CBIndex(pDX, IDC_ENTRY, m_nEntry);
    DDX_CBIndex(pDX, IDC_PERIOD_SOURCE, m_nPeriodSource);
    DDX_CBIndex(pDX, IDC_WIDTH_SOURCE, m_nWidthSource);
}

void CPWMDlg::PutData()
{
    // The earlier state is restored instead of false, so a caller that already holds the guard
    // does not lose it here.
    const bool was = m_bFiltering;
    m_bFiltering = true;
    UpdateData(FALSE);
    m_bFiltering = was;
}

int CPWMDlg::ShownMode() const
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MODE));
    const int sel = list ? list->GetCurSel() : m_nMode;
    // No selection (-1) counts as PWM.
    return sel == 1 ? 1 : 0;
}

BOOL CPWMDlg::OnInitDialog()
{
    // The lists are filled before CDialog::OnInitDialog, whose data exchange selects positions in
    // them; an empty list would have nothing to select.
    auto fill = [this](UINT id, std::initializer_list<const char*> items) {
        if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(int(id)))) {
            list->ResetContent();
            for (const char* item : items)
                list->AddString(item);
        }
    };
    fill(IDC_MODE, {"PWM", "PPM"});
    fill(IDC_OPTION, {"1", "2", "3", "4"});
    fill(IDC_ENTRY, {"1", "2", "3", "4", "5", "6", "7", "8"});
    // The position is the source number, and a stored kind is one higher except for a constant,
    // which is 0: Ai is position 2 and kind 3.
    fill(IDC_PERIOD_SOURCE, {"Constant", "V", "Ai", "AT", "AQ", "B"});
    fill(IDC_WIDTH_SOURCE, {"Constant", "V", "Ai", "AT", "AQ", "B"});
    // An entry or mode the lists cannot show is shown as the first.
    if (m_nEntry < 0 || m_nEntry > 7)
        m_nEntry = 0;
    if (m_nMode != 1)
        m_nMode = 0;
    m_bFiltering = true;
    CDialog::OnInitDialog();
    // Remembered so that OnModeChange can tell a real change from choosing the same mode again.
    m_nShownMode = m_nMode;
    SetUpChannel();
    // Comes after SetUpChannel, which leaves the channel and source lists as they are. Constant
    // values can still be edited for this family.
    if (m_nModelFamily == 1)
        for (UINT id : {IDC_MODE, IDC_CHANNEL, IDC_PERIOD_SOURCE, IDC_WIDTH_SOURCE})
            if (CWnd* w = GetDlgItem(int(id)))
                w->EnableWindow(FALSE);
    m_bFiltering = false;
    return TRUE;
}

void CPWMDlg::FillChannels()
{
    // A name such as P03 is cut to "03"; one that already has two characters stays, so this can
    // run again on each channel change.
    if (m_strName.GetLength() > 2)
        m_strName = m_strName.Right(2);
    FillNameList(m_strOldName, true);
}

void CPWMDlg::SetUpChannel()
{
    FillChannels();
    ShowEntry();
    if (CWnd* option = GetDlgItem(IDC_OPTION))
        option->EnableWindow(FALSE);
    // Pulse-pause modulation runs on the first channel only.
    if (CWnd* mode = GetDlgItem(IDC_MODE))
        mode->EnableWindow(m_strName == "01" && m_nModelFamily != 1);
    PutData();
}

void CPWMDlg::ShowEntry()
{
    const bool ppm = m_nMode == 1;
    for (UINT id : kPwmOnly)
        if (CWnd* w = GetDlgItem(int(id)))
            w->ShowWindow(ppm ? SW_HIDE : SW_SHOW);
    for (UINT id : kPpmOnly)
        if (CWnd* w = GetDlgItem(int(id)))
            w->ShowWindow(ppm ? SW_SHOW : SW_HIDE);
    if (m_nEntry < 0 || m_nEntry > 7)
        m_nEntry = 0;
    // PPM has a single pair, kept in entry 0 whatever entry the list shows. Its PN takes the place
    // of the period and its PF that of the width.
    const int e = ppm ? 0 : m_nEntry;
    CNumberField& periodEdit = ppm ? m_editPN : m_editPeriod;
    CNumberField& widthEdit = ppm ? m_editPF : m_editWidth;

    auto show = [this](int kind, int value, CNumberField& edit, CString& number, int& source, CNumberField& numberEdit,
                       const char* sourceShown) {
        // For a source the constant field is locked on a stand-by value and the number field
        // opens. Kind 6 with value 12 gives the text "012", source 5 and the format for block
        // numbers. The format is set here, before PutData writes the number into the field.
        if (IsSourceKind(kind)) {
            edit.SetWindowText(sourceShown);
            edit.EnableWindow(FALSE);
            number = SourceNumberText(kind, value);
            source = kind - 1;
            numberEdit.SetFormat(SourceNumberFormat(source, m_nBlockLimit));
            numberEdit.EnableWindow(TRUE);
        } else {
            source = SOURCE_CONSTANT;
            number.Empty();
            numberEdit.EnableWindow(FALSE);
            edit.EnableWindow(TRUE);
            edit.SetValue(value);
        }
    };
    const bool was = m_bFiltering;
    m_bFiltering = true;
    // The last argument is the text of the locked constant field. In PPM mode it is also the value
    // StoreShownEntry reads when the source goes back to Constant: 0 for PN, 1 for PF.
    show(m_nPeriodKind[e], m_nPeriod[e], periodEdit, m_strPeriodNumber, m_nPeriodSource, m_PeriodNumber,
         ppm ? "0" : "1");
    show(m_nWidthKind[e], m_nWidth[e], widthEdit, m_strWidthNumber, m_nWidthSource, m_WidthNumber, ppm ? "1" : "0");
    PutData();
    m_bFiltering = was;
    ShowPreview();
}

void CPWMDlg::ShowPreview()
{
    auto* preview = dynamic_cast<CStatic*>(GetDlgItem(IDC_PREVIEW));
    if (!preview)
        return;
    // The old bitmap has to go before the object can load another. It is a member because the
    // control goes on using its handle after this call.
    m_preview.DeleteObject();
    if (m_preview.LoadBitmap(ShownMode() == 1 ? IDB_PPM_PREVIEW : IDB_PWM_PREVIEW))
        preview->SetBitmap(m_preview);
}

void CPWMDlg::StoreShownEntry()
{
    // Relies on m_nMode, m_nEntry and both sources, so UpdateData must have run and m_nEntry must
    // name the entry whose values are in the fields.
    const bool ppm = m_nMode == 1;
    const int e = ppm ? 0 : m_nEntry;
    if (e < 0 || e > 7)
        return;
    // A field left half-typed keeps the entry's value.
    auto take = [](int source, const CNumberField& numberEdit, const CNumberField& edit, int& value, int& kind) {
        // Source 3 (AT) with number 2 is stored as value 2 and kind 4. An empty or unfinished
        // field has no value, and value_or then keeps the stored one.
        if (source > SOURCE_CONSTANT && source <= SOURCE_BLOCK) {
            value = int(numberEdit.Value().value_or(value));
            kind = source + 1;
        } else {
            value = int(edit.Value().value_or(value));
            kind = 0;
        }
    };
    take(m_nPeriodSource, m_PeriodNumber, ppm ? m_editPN : m_editPeriod, m_nPeriod[e], m_nPeriodKind[e]);
    take(m_nWidthSource, m_WidthNumber, ppm ? m_editPF : m_editWidth, m_nWidth[e], m_nWidthKind[e]);
}

void CPWMDlg::OnSelChangeNameCombo()
{
    if (m_bFiltering)
        return;
    m_bFiltering = true;
    UpdateData(TRUE);
    m_nNameIndex = m_cbName.GetCurSel();
    if (m_nNameIndex >= 0)
        m_cbName.GetLBText(m_nNameIndex, m_strName);
    if (m_nMode == 1) {
        // Only P01 pulse-pause modulates: another channel is a PWM channel
        // with entry 0 back to its start.
        m_nMode = 0;
        m_nShownMode = 0;
        // A PN of 0 would not be a valid period, so entry 0 gets the smallest period and a width
        // of 0, both constants.
        m_nPeriod[0] = 1;
        m_nWidth[0] = 0;
        m_nPeriodKind[0] = 0;
        m_nWidthKind[0] = 0;
    }
    SetUpChannel();
    m_bFiltering = false;
}

void CPWMDlg::OnModeChange()
{
    if (m_bFiltering)
        return;
    m_bFiltering = true;
    UpdateData(TRUE);
    // Choosing the mode already shown keeps the entries. A real change resets all eight, since a
    // period and width mean something else than PN and PF.
    if (m_nMode != m_nShownMode) {
        for (int i = 0; i < 8; ++i) {
            m_nPeriod[i] = 1;
            m_nWidth[i] = 0;
            m_nPeriodKind[i] = 0;
            m_nWidthKind[i] = 0;
        }
        if (m_nMode == 1) {
            // Both starting values lie within the PPM ranges, PN from 0 and PF from 1 to 1000.
            m_nPeriod[0] = 0;  // PN
            m_nWidth[0] = 100; // PF
        }
        m_nShownMode = m_nMode;
    }
    ShowEntry();
    m_bFiltering = false;
}

void CPWMDlg::OnEntryChange()
{
    if (m_bFiltering)
        return;
    // Until UpdateData runs, m_nEntry still names the entry whose values are in the fields.
    const int shown = m_nEntry;
    // A half-typed value of the shown entry is no value to store: the
    // switch is refused as OK refuses it, the entry stays shown.
    if (CNumberField* halfTyped = FirstHalfTypedField(this)) {
        if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ENTRY)))
            list->SetCurSel(shown);
        halfTyped->CheckWhole();
        return;
    }
    m_bFiltering = true;
    UpdateData(TRUE);
    if (m_nEntry != shown && m_nEntry >= 0) {
        const int chosen = m_nEntry;
        // The fields still hold the old entry, so m_nEntry goes back to it for the store. Going
        // from position 0 to 2 saves the fields into entry 0, then shows entry 2.
        m_nEntry = shown;
        StoreShownEntry();
        m_nEntry = chosen;
        ShowEntry();
    }
    m_bFiltering = false;
}

void CPWMDlg::OnPeriodSourceChange()
{
    if (m_bFiltering)
        return;
    const int before = m_nPeriodSource;
    m_bFiltering = true;
    UpdateData(TRUE);
    if (m_nPeriodSource != before) {
        // The source is already the new one here. The call saves the width typed so far and, in
        // PPM mode, sets the new kind of the period; in PWM mode the period's value and kind are
        // replaced just below.
        StoreShownEntry();
        const int s = m_nPeriodSource;
        if (m_nMode == 0) {
            // 1 is the lowest valid value both for a constant period and for a source number.
            m_nPeriod[m_nEntry] = 1;
            m_nPeriodKind[m_nEntry] = s == SOURCE_CONSTANT ? 0 : s + 1;
        } else if (s != SOURCE_CONSTANT) {
            // Only a source needs a starting number; a constant PN keeps the value StoreShownEntry
            // has just read.
            m_nPeriod[0] = 1;
        }
        ShowEntry();
    }
    m_bFiltering = false;
}

void CPWMDlg::OnWidthSourceChange()
{
    if (m_bFiltering)
        return;
    const int before = m_nWidthSource;
    m_bFiltering = true;
    UpdateData(TRUE);
    if (m_nWidthSource != before) {
        StoreShownEntry();
        const int s = m_nWidthSource;
        if (m_nMode == 0) {
            // Unlike a period, a constant width may be 0, while source numbers start at 1.
            m_nWidth[m_nEntry] = s == SOURCE_CONSTANT ? 0 : 1;
            m_nWidthKind[m_nEntry] = s == SOURCE_CONSTANT ? 0 : s + 1;
        } else if (s != SOURCE_CONSTANT) {
            m_nWidth[0] = 1;
        }
        ShowEntry();
    }
    m_bFiltering = false;
}

void CPWMDlg::Refuse(UINT textId, CNumberField& edit)
{
    ShowBlockMessage(textId);
    GotoDlgCtrl(&edit);
    // Selects the whole text, so that typing replaces the refused value.
    edit.SetSel(0, -1);
}

void CPWMDlg::OnOK()
{
    if (!CheckNumberFields(this))
        return;
    TakeChosenName();
    if (!UpdateData(TRUE))
        return;
    if (m_nMode == 1) {
        // The source handlers keep the stored kinds up to date, so they decide which of the two
        // fields holds the value.
        const bool pnSource = IsSourceKind(m_nPeriodKind[0]);
        const bool pfSource = IsSourceKind(m_nWidthKind[0]);
        m_nPeriod[0] = int((pnSource ? m_PeriodNumber : m_editPN).Value().value_or(m_nPeriod[0]));
        m_nWidth[0] = int((pfSource ? m_WidthNumber : m_editPF).Value().value_or(m_nWidth[0]));
        // Only constants are held to these ranges; a source number has its limits in its field's
        // format.
        if (!pfSource && (m_nWidth[0] < 1 || m_nWidth[0] > 1000)) {
            Refuse(IDS_PPM_RANGE, m_editPF);
            return;
        }
        if (!pnSource && m_nPeriod[0] > 32767) {
            Refuse(IDS_PPM_RANGE, m_editPN);
            return;
        }
        EndDialog(IDOK);
        return;
    }

    // The other entries were stored when the user switched away from them; the one on screen still
    // has to be.
    StoreShownEntry();
    int bad = -1;
    CNumberField* focus = nullptr;
    // All eight entries are checked, including those not shown. The loop does not stop at a bad
    // one, so the last one found is the one presented.
    for (int i = 0; i < 8; ++i) {
        const bool periodConstant = m_nPeriodKind[i] == 0;
        const bool widthConstant = m_nWidthKind[i] == 0;
        if (periodConstant && (m_nPeriod[i] < 1 || m_nPeriod[i] > 32767)) {
            bad = i;
            focus = &m_editPeriod;
        }
        if (widthConstant && m_nWidth[i] > 32767) {
            bad = i;
            focus = &m_editWidth;
        }
        // Can be compared only when both are constants. A period of 100 with a width of 150 is
        // refused, while a width of 100 passes.
        if (periodConstant && widthConstant && m_nPeriod[i] < m_nWidth[i]) {
            bad = i;
            focus = &m_editPeriod;
        }
    }
    if (bad >= 0) {
        ShowBlockMessage(IDS_PWM_RANGE);
        // The entry must be shown before its field gets the focus, since ShowEntry fills and
        // enables the fields for it.
        m_nEntry = bad;
        ShowEntry();
        GotoDlgCtrl(focus);
        focus->SetSel(0, -1);
        return;
    }
    EndDialog(IDOK);
}
