// What every element page of the coil and function-block editor shares: the
// number list with hex-digit typing, the working and reference copies of the
// kind's parameter table, the number fields of operand numbers and constants
// (the one number field of both editors), the comment button with its tool
// tip, and Enter and Esc handed on to the editor. Also the comment dialog,
// which the contact editor uses as well.
#pragma once
#include "ladder/editors/editorres.h"
#include "controls/numberfield.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialog.h"
#include "platform/gui/platform_gui.h"
#include "platform/gui/tooltip.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class CLadderPageHost;
class COperandCombo;

// The comment of one element: an edit of at most 12 characters.
class CCommentDlg : public CDialog {
public:
    explicit CCommentDlg(CWnd* pParent = nullptr);
    CString m_strComment;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The hex-digit typing into a closed or open number list, shared by the
// pages and the contact editor. `lastKey` keeps the first digit's key
// between the two presses. TRUE when the key was taken (the selection may
// or may not have changed).
BOOL TypeHexIntoList(CComboBox* list, int key, int limit, int& lastKey);

class CElementPage : public CDialog {
public:
    CElementPage(UINT idTemplate, int kind);

    // Shows record index + 1 (the page's own fields come from FillFields).
    void LoadRecord(int index);
    // The editor hands the page the view's table of its kind (both copies).
    void SetTable(const BYTE* table, int bytes);
    const std::vector<BYTE>& WorkingCopy() const { return m_Work; }
    // The record of the number shown in the working copy (null without a table).
    BYTE* CurrentRecord();
    int RecordBytes() const;

    int Kind() const { return m_nKind; }
    UINT TemplateId() const { return m_nTemplate; }
    // The highest number of the number list, the limit of hex typing.
    virtual int NumberLimit() const;
    // The coil mode (bit coil pages) or the timer pair selection.
    virtual void SetMode(int mode) { m_nMode = mode; }
    int Mode() const { return m_nMode; }

    CString m_strComment;
    int m_nNumberIndex = 0;
    // The number of the element shown (1-based), by which the view keeps
    // the elements' live values.
    int LiveNumber() const { return m_nNumberIndex + 1; }
    int m_nLastKey = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override;
    void OnNumberChange();
    void OnComment();
    // Fills list 1013 with "%.2X" of 1 .. NumberLimit() (pages whose
    // template holds no entries).
    void FillNumberList();
    // Shows the numbers the page takes beside list 1013: "(01-0F)" up to
    // NumberLimit(), "(01)" when there is one.
    void ShowNumberRange();
    // The page's own fields from the working copy, and their locking while
    // the view runs.
    virtual void FillFields() {}
    virtual void LockFields(BOOL /*locked*/) {}
    bool IsLive() const;
    // The view's program is of the small model variant (shorter lists).
    bool SmallModel() const;
    // Makes edit `id` a number field of `format`.
    CNumberField& NumberField(UINT id, const NumberFormat& format);
    // An operand number edit: two hexadecimal digits from 01 to the number
    // `last` gives at each key (a contact's letter, a kind chosen beside it).
    CNumberField& OperandNumberField(UINT id, std::function<int()> last);
    // The number edit of a value beside kind list `listId`: the numbers of
    // the list's entry (OperandEntryRange; list 1229 counts from V).
    CNumberField& EntryNumberField(UINT id, UINT listId);
    // The value typed into number field `id`: nothing while its text is
    // half-typed (OK refuses such a text), or while a record is shown.
    std::optional<long> TypedValue(UINT id) const;
    // EN_CHANGE of a value's number edit: the number typed goes into
    // `numberByte` of the working copy.
    void OnEntryNumberChange(UINT editId, BYTE* numberByte);
    // EN_CHANGE of a constant edit (a field of -32768 to 32767, or the
    // page's own range): the value typed is written into the three bytes
    // `value` (encoding 2).
    void OnConstantChange(UINT editId, BYTE* value);
    // The kind lists and constant edits of the page's operand values, set by
    // the page's constructor: the base attaches them by id in every data
    // exchange and numbers the kind lists as fields 1, 2, ... in the order
    // given. A kind list tells its selection (WM_USER + 49 + field) and its
    // picker's choice (WM_USER + 36 + field) with messages of its field,
    // which reach OnKindField and OnPickerField.
    void SetValueControls(std::initializer_list<std::pair<UINT, COperandCombo*>> kindLists,
                          std::initializer_list<std::pair<UINT, CWnd*>> constants);
    virtual int KindFieldCount() const { return int(m_KindLists.size()); }
    virtual void OnKindField(int /*field*/) {}
    virtual void OnPickerField(int /*field*/) {}
    // TRUE while LoadRecord puts a record into the controls: no user edit.
    bool m_bShowing = false;
    CComboBox* NumberList() { return static_cast<CComboBox*>(GetDlgItem(int(IDC_PAGE_NUMBER))); }

    CLadderPageHost* m_pView = nullptr;
    std::vector<std::pair<UINT, COperandCombo*>> m_KindLists;
    std::vector<std::pair<UINT, CWnd*>> m_ValueEdits;
    CToolTipCtrl m_ToolTip;
    CNumberFieldSet m_NumberFields;
    std::vector<BYTE> m_Work;
    std::vector<BYTE> m_Ref;
    int m_nKind;
    UINT m_nTemplate;
    int m_nMode = 0;

    DECLARE_MESSAGE_MAP()
};

// The number range of an entry of a kind list: V, A 01-08; T, C, AS, MD
// 01-1F (01-0F with `smallLimits`); AT, AQ 01-04; DR 01-F0; PI, MX, AR
// 01-0F; a constant or any other entry any number (01-FF).
void OperandEntryRange(int entry, bool smallLimits, int& low, int& high);
// The number field of an operand number of low .. high: two hexadecimal digits.
NumberFormat OperandNumberFormat(int low, int high);
// The number field of the operand of a value's kind code (the high nibble
// of encoding 2: 2 V .. 13 AR, kind list entry code - 1).
NumberFormat ValueKindNumberFormat(int code);
// The constants of the value fields: five digits, -32768 to 32767.
inline constexpr int kConstantDigits = 5;
inline const NumberFormat kConstantFormat = NumberFormat::Whole(-32768, 32767, kConstantDigits);
