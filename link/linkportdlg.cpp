/*
 * Runs the dialog that picks a serial port or an Ethernet link module and opens the relay link on
 * it, with two small dialogs that edit a module's address and note. The port selected in the list
 * decides the form: "TCPIP" starts a module search and shows the module section, while a serial
 * port hides it and moves the station group up. Search results live in m_Found and the notes from
 * the choice file in m_Saved; both are merged and written once a port has opened. While a view is
 * linked the choices are locked and the link can only be closed.
 */
#include "link/linkportdlg.h"

#include "link/linkdlgres.h"
#include "link/linkglobals.h"
#include "link/linkui.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// MoveGroup shifts these controls as one. A control added below the module section must be listed
// here, or it stays behind when the form shrinks.
const UINT kGroupIds[] = {IDC_LP_ID_GROUP, IDC_LP_USE_DOC_ID, IDC_LP_SEARCH_RANGE, IDC_LP_ID_FIRST,
                          IDC_LP_STATIC_1409, IDC_LP_ID_LAST, IDOK, IDC_LP_CLOSE, IDCANCEL,
                          IDC_LP_ANCHOR_COMPACT_END};
// Shown only in the full form, except IDC_LP_MODULE_ONLY, which UpdateLayout passes over.
const UINT kModuleSectionIds[] = {IDC_LP_MODULE_BUTTON, IDC_LP_SET_BY_MAC, IDC_LP_MODULES, IDC_LP_MODULE_LABEL,
                                  IDC_LP_MODULE_ONLY};

// The sort key of a port name: the text before its number and the number
// (the decimal value after "COM" in a COM name, else its trailing digits).
void PortKey(const CString& name, CString& stem, long& number)
{
    // The upper-case copy serves only to find "COM" in any spelling. "com12" gives an empty stem
    // and 12; "ttyS10" has no "COM" and gives "ttyS" and 10.
    CString upper = name;
    upper.MakeUpper();
    int com = upper.Find("COM");
    if (com >= 0) {
        stem = name.Left(com);
        number = std::atol(upper.Mid(com + 3).GetString());
        return;
    }
    int end = name.GetLength();
    int start = end;
    while (start > 0 && name.GetAt(start - 1) >= '0' && name.GetAt(start - 1) <= '9')
        --start;
    stem = name.Left(start);
    // A name without a number gets -1 and so sorts before the numbered names of the same stem.
    number = start < end ? std::atol(name.Mid(start).GetString()) : -1;
}

CString ModuleCaption(const LinkModuleInfo& m) { return m.m_strIp + "(" + m.m_strNote + ")"; }

} // namespace

BOOL ParseIpText(const CString& text, BYTE out[4])
{
    // The loop runs one step past the end and reads a dot there, so the last number is stored like
    // the others. A value of -1 means no digit since the last dot, which makes "1..2" and a
    // trailing dot fail.
    int part = 0;
    long value = -1;
    for (int i = 0; i <= text.GetLength(); ++i) {
        char c = i < text.GetLength() ? text.GetAt(i) : '.';
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            // Tested after each digit, so a long run of digits is refused before the number can
            // overflow.
            if (value > 255)
                return FALSE;
        } else if (c == '.') {
            // The test on part comes before the store, so a fifth number never lands behind
            // out[3].
            if (value < 0 || part > 3)
                return FALSE;
            out[part++] = BYTE(value);
            value = -1;
        } else {
            return FALSE;
        }
    }
    // "1.2.3" ends with part at 3 and fails, though three bytes of out are already written; use
    // out only after TRUE.
    return part == 4;
}

CString OpenFailureText(const CString& port, long error)
{
    CString text;
    if (error == EACCES || error == EPERM) {
        text.Format(RelayText(IDS_LINK_OPEN_DENIED,
                        "You may not open %s.\nAsk to be made a member of the serial-port group (dialout), "
                        "then log in again."),
            port.GetString());
    } else {
        // A positive error is a system error number with a text of its own; zero or a negative one
        // is reported as the missing library.
        text.Format(RelayText(IDS_LINK_OPEN_FAILED, "%s cannot be opened:\n%s"), port.GetString(),
            error > 0 ? std::strerror(int(error)) : "the link library is missing");
    }
    return text;
}

// ---------------------------------------------------------------- CLinkPortDlg

BEGIN_MESSAGE_MAP(CLinkPortDlg, CDialog)
    ON_BN_CLICKED(IDC_LP_CLOSE, &CLinkPortDlg::OnCloseLink)
    ON_BN_CLICKED(IDC_LP_MODULE_BUTTON, &CLinkPortDlg::OnEditModule)
    ON_BN_CLICKED(IDC_LP_SET_BY_MAC, &CLinkPortDlg::OnSetIpByMac)
    ON_CBN_SELCHANGE(IDC_LP_MODULES, &CLinkPortDlg::OnSelchangeModule)
    ON_CBN_SELCHANGE(IDC_LP_PORTS, &CLinkPortDlg::OnSelchangePort)
    ON_BN_CLICKED(IDC_LP_KIND, &CLinkPortDlg::OnKindSerial)
    ON_BN_CLICKED(IDC_LP_KIND_TCP, &CLinkPortDlg::OnKindTcpIp)
    ON_BN_CLICKED(IDC_LP_SEARCH_RANGE, &CLinkPortDlg::OnSearchRange)
    ON_BN_CLICKED(IDC_LP_USE_DOC_ID, &CLinkPortDlg::OnUseDocumentId)
END_MESSAGE_MAP()

namespace {
// The station numbers of the search range: 0 to 99.
constexpr long kLastStation = 99;
} // namespace

CLinkPortDlg::CLinkPortDlg(CWnd* pParent)
    : CRelayDialog(IDD_LINK_PORT, pParent), m_IdFirstEdit(NumberFormat::Whole(0, kLastStation)),
      m_IdLastEdit(NumberFormat::Whole(0, kLastStation))
{}

void CLinkPortDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LP_MODULE_BUTTON, m_ModuleButton);
    DDX_Control(pDX, IDC_LP_SET_BY_MAC, m_SetByMacButton);
    DDX_Control(pDX, IDC_LP_MODULES, m_ModuleCombo);
    DDX_Control(pDX, IDC_LP_PORTS, m_PortCombo);
    // UpdateData(FALSE) writes m_nPortSel back into the list, so a selection made directly in the
    // combo box must first be read with UpdateData(TRUE).
    DDX_CBIndex(pDX, IDC_LP_PORTS, m_nPortSel);
    DDX_Radio(pDX, IDC_LP_KIND, m_nLinkKind);
    DDX_Radio(pDX, IDC_LP_USE_DOC_ID, m_nIdMode);
    DDX_Control(pDX, IDC_LP_ID_FIRST, m_IdFirstEdit);
    DDX_Control(pDX, IDC_LP_ID_LAST, m_IdLastEdit);
    DDX_Number(pDX, IDC_LP_ID_FIRST, m_nIdFirst);
    DDX_Number(pDX, IDC_LP_ID_LAST, m_nIdLast);
}

void CLinkPortDlg::InsertPortSorted(std::vector<CString>& list, const CString& name)
{
    CString stem;
    long number = 0;
    PortKey(name, stem, number);
    // The list must already be in this order, by stem and then by number. Adding COM2 to COM1,
    // COM10 passes COM1 and stops at COM10, because 10 > 2, and goes in before it. An equal key
    // would stand before the first larger one, so a duplicate is met before the insertion.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name)
            return;
        CString s;
        long n = 0;
        PortKey(list[i], s, n);
        if (s == stem && n == number)
            return; // the same port under another spelling
        if (std::strcmp(s.GetString(), stem.GetString()) > 0 || (s == stem && n > number)) {
            list.insert(list.begin() + long(i), name);
            return;
        }
    }
    list.push_back(name);
}

int CLinkPortDlg::FillPortList(CComboBox& combo)
{
    combo.ResetContent();
    std::vector<CString> names;
    for (const CString& p : CLinkPort::ListSerialPorts())
        InsertPortSorted(names, p);
    // Added after the sorting so that it is the last entry: index 0 is then a serial port whenever
    // one is listed, which ChooseLinkKind relies on.
    names.push_back("TCPIP");

    LinkChoice choice;
    const bool haveSaved = ReadLinkChoice(choice) && !choice.port.IsEmpty();
    int found = -1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        combo.AddString(names[i]);
        if (haveSaved && names[i] == choice.port)
            found = int(i);
    }
    combo.SetCurSel(found >= 0 ? found : 0);
    // Returns -1 when the saved port is not listed, even though the combo box then shows its first
    // entry.
    return found;
}

int CLinkPortDlg::FillModuleList(CComboBox& combo)
{
    CWaitCursor wait;
    g_LinkPort.SearchModules(m_Found);
    combo.ResetContent();
    // The search works on the same port object as the link, so the port is closed afterwards only
    // when no view is linked; closing it regardless would cut a running link.
    const bool linked = g_pLinkView && g_pLinkView->LinkOpen();
    if (m_Found.empty()) {
        if (!linked)
            g_LinkPort.Close();
        return -1;
    }
    for (const LinkModuleInfo& m : m_Found)
        combo.AddString(m.m_strMac);
    // Must follow the search: answers carry no note, and the search has just replaced the entries
    // that had one.
    LoadModuleNotes();
    UpdateData(FALSE);
    if (!linked)
        g_LinkPort.Close();
    return int(m_Found.size());
}

void CLinkPortDlg::LoadModuleNotes()
{
    LinkChoice choice;
    if (!ReadLinkChoice(choice))
        return;
    // The module text counts only after "TCPIP"; otherwise the module chosen earlier in this
    // dialog stays.
    if (choice.port == "TCPIP" && !choice.module.IsEmpty())
        m_strChosenModule = choice.module;
    if (choice.saved.empty())
        return;
    m_Saved = choice.saved;
    for (const LinkModuleInfo& s : m_Saved)
        for (LinkModuleInfo& f : m_Found)
            if (f.m_strMac == s.m_strMac)
                f.m_strNote = s.m_strNote;
}

void CLinkPortDlg::SaveLinkChoice()
{
    // The notes kept in the file stay when this dialog never listed the
    // modules (a serial port was chosen): they are read before the file is
    // written again.
    if (m_Saved.empty()) {
        LinkChoice stored;
        if (ReadLinkChoice(stored))
            m_Saved = stored.saved;
    }
    MergeFoundModules(m_Saved, m_Found);
    LinkChoice choice;
    // The text is taken from the list, without the prefix OnOK may add, because FillPortList later
    // compares it with the listed names.
    m_PortCombo.GetWindowText(choice.port);
    if (choice.port == "TCPIP")
        m_ModuleCombo.GetWindowText(choice.module);
    choice.saved = m_Saved;
    WriteLinkChoice(choice);
}

LinkModuleInfo* CLinkPortDlg::SelectedModule()
{
    // The result points into m_Found and is valid only until the next search refills that list. It
    // is null when the shown text matches no found module, as when nothing was found.
    CString mac;
    m_ModuleCombo.GetWindowText(mac);
    for (LinkModuleInfo& m : m_Found)
        if (m.m_strMac == mac)
            return &m;
    return nullptr;
}

void CLinkPortDlg::ShowNoModule()
{
    m_ModuleButton.SetWindowText(RelayText(IDS_LINK_NO_MODULE, "No link module"));
}

void CLinkPortDlg::ShowSelectedModule()
{
    if (LinkModuleInfo* m = SelectedModule())
        m_ModuleButton.SetWindowText(ModuleCaption(*m));
    else
        ShowNoModule();
}

void CLinkPortDlg::SelectChosenModule()
{
    // The first module is the fallback when the chosen one did not answer this time.
    // FillModuleList must have run before, since it loads the chosen module's MAC text.
    m_ModuleCombo.SetCurSel(0);
    if (!m_strChosenModule.IsEmpty()) {
        int k = m_ModuleCombo.FindStringExact(-1, m_strChosenModule);
        if (k >= 0)
            m_ModuleCombo.SetCurSel(k);
    }
}

BOOL CLinkPortDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Taken before any resizing, because UpdateLayout derives the size of both forms from it.
    GetWindowRect(&m_rcFull);
    {
        // How far the station group moves up in the compact form.
        CRect full, compact;
        if (CWnd* a = GetDlgItem(IDC_LP_ANCHOR_FULL))
            a->GetWindowRect(&full);
        if (CWnd* a = GetDlgItem(IDC_LP_ANCHOR_COMPACT))
            a->GetWindowRect(&compact);
        // Anchors at 300 and 180, for example, give a shift of 120. A negative difference is set
        // to 0, so the compact form is never taller than the full one.
        m_nCompactShift = full.top - compact.top;
        if (m_nCompactShift < 0)
            m_nCompactShift = 0;
    }
    EnableDlgItem(IDC_LP_ID_FIRST, FALSE);
    EnableDlgItem(IDC_LP_ID_LAST, FALSE);

    CLinkView* view = View();
    const bool linked = view->LinkOpen() != 0;
    m_nPortSel = FillPortList(m_PortCombo);
    // Reads the shown selection back: m_nPortSel may be -1 while the list shows entry 0, and the
    // UpdateData(FALSE) further down would then clear it.
    UpdateData(TRUE);

    if (!m_ToolTip.GetSafeHwnd())
        m_ToolTip.Create(this);
    m_ToolTip.Activate(TRUE);
    m_ToolTip.AddTool(&m_ModuleButton, m_strTip.IsEmpty() ? " " : m_strTip.GetString());

    CString portText;
    m_PortCombo.GetWindowText(portText);
    const bool tcp = portText == "TCPIP";
    int modules = -1;
    // While linked no search is made. The module comes from the choice file and its address from
    // the open port, whose address bytes 4 to 7 hold the IPv4 address.
    if (linked) {
        LoadModuleNotes();
        if (view->TcpIpLink()) {
            m_nLinkKind = 1;
            m_ModuleCombo.ResetContent();
            m_ModuleCombo.AddString(m_strChosenModule);
            m_ModuleCombo.SetCurSel(0);
            BYTE a[CSerial::MODULE_ADDR_SIZE];
            g_LinkPort.GetModuleAddress(a);
            CString ip;
            ip.Format("%u.%u.%u.%u", a[4], a[5], a[6], a[7]);
            m_ModuleButton.SetWindowText(ip);
        } else {
            ShowNoModule();
            EnableDlgItem(IDC_LP_MODULE_ONLY, FALSE);
        }
        m_ModuleCombo.EnableWindow(FALSE);
        EnableDlgItem(IDC_LP_KIND, FALSE);
        EnableDlgItem(IDC_LP_KIND_TCP, FALSE);
        m_ModuleButton.EnableWindow(FALSE);
        m_SetByMacButton.EnableWindow(FALSE);
    } else if (!tcp) {
        ShowNoModule();
        m_ModuleCombo.EnableWindow(FALSE);
        EnableDlgItem(IDC_LP_MODULE_ONLY, FALSE);
        m_ModuleButton.EnableWindow(FALSE);
    } else {
        modules = FillModuleList(m_ModuleCombo);
        if (modules < 0) {
            m_ModuleCombo.EnableWindow(FALSE);
            EnableDlgItem(IDC_LP_MODULE_ONLY, FALSE);
            ShowNoModule();
        } else {
            SelectChosenModule();
            ShowSelectedModule();
            m_ModuleCombo.EnableWindow(TRUE);
        }
        EnableDlgItem(IDC_LP_KIND, TRUE);
        EnableDlgItem(IDC_LP_KIND_TCP, TRUE);
    }

    // Sets the form from the port text. The kind is set here before UpdateData(FALSE) sends it to
    // the radio buttons.
    if (!tcp) {
        m_nLinkKind = 0;
        m_bExpanded = 0;
        m_ModuleCombo.EnableWindow(FALSE);
    } else {
        m_nLinkKind = 1;
        m_bExpanded = 1;
        // While linked, the controls locked above must stay locked.
        if (!linked) {
            m_ModuleCombo.EnableWindow(modules > 0);
            if (modules <= 0)
                m_ModuleButton.EnableWindow(FALSE);
        }
    }

    CString caption;
    m_ModuleButton.GetWindowText(caption);
    UpdateData(FALSE);
    m_ToolTip.UpdateTipText(caption, &m_ModuleButton);
    // Just one of the two actions is offered: closing while linked, opening otherwise.
    if (linked) {
        EnableDlgItem(IDOK, FALSE);
        m_PortCombo.EnableWindow(FALSE);
    } else {
        EnableDlgItem(IDC_LP_CLOSE, FALSE);
    }
    UpdateLayout();
    return TRUE;
}

void CLinkPortDlg::OnSelchangePort()
{
    // Takes over the new selection first; otherwise the UpdateData(FALSE) at the end, or the one
    // in UpdateLayout, would put the old one back.
    UpdateData(TRUE);
    if (View()->LinkOpen())
        return;
    const int sel = m_PortCombo.GetCurSel();
    if (sel < 0)
        return;
    CString portText;
    m_PortCombo.GetLBText(sel, portText);
    int modules = -1;
    if (portText != "TCPIP") {
        m_nLinkKind = 0;
        if (m_bExpanded) {
            m_bExpanded = 0;
            UpdateLayout();
        }
        m_ModuleCombo.EnableWindow(FALSE);
    } else {
        m_nLinkKind = 1;
        if (!m_bExpanded) {
            m_bExpanded = 1;
            UpdateLayout();
        }
        m_ModuleButton.EnableWindow(TRUE);
        // Every change to "TCPIP" searches again, so m_Found holds what answers now and not what
        // an earlier search found.
        modules = FillModuleList(m_ModuleCombo);
        if (modules < 0) {
            ShowNoModule();
            m_ModuleCombo.EnableWindow(FALSE);
            EnableDlgItem(IDC_LP_MODULE_ONLY, FALSE);
            m_ModuleButton.EnableWindow(FALSE);
        } else {
            SelectChosenModule();
            ShowSelectedModule();
            m_ModuleCombo.EnableWindow(TRUE);
            EnableDlgItem(IDC_LP_MODULE_ONLY, TRUE);
        }
        const bool any = m_ModuleCombo.GetCount() > 0 || modules > 0;
        m_ModuleCombo.EnableWindow(any);
        if (!any)
            m_ModuleButton.EnableWindow(FALSE);
    }
    UpdateData(FALSE);
}

void CLinkPortDlg::OnSelchangeModule() { ShowSelectedModule(); }

void CLinkPortDlg::OnKindSerial() { ChooseLinkKind(0); }

void CLinkPortDlg::OnKindTcpIp() { ChooseLinkKind(1); }

void CLinkPortDlg::ChooseLinkKind(int kind)
{
    if (View()->LinkOpen())
        return;
    const int tcpip = m_PortCombo.FindStringExact(-1, "TCPIP");
    const int sel = m_PortCombo.GetCurSel();
    // Both sides are true for TCP/IP wanted and shown, both false for serial wanted and shown;
    // either way there is nothing to switch. Without a selection the list counts as serial.
    if ((kind == 1) == (sel >= 0 && sel == tcpip))
        return; // the port list shows that kind already
    int next = tcpip;
    if (kind == 0) {
        // The serial port chosen before TCP/IP, else the first one; with no
        // serial port listed the link stays TCP/IP.
        next = m_nSerialPortSel >= 0 && m_nSerialPortSel != tcpip ? m_nSerialPortSel : (tcpip != 0 ? 0 : -1);
    } else if (sel >= 0) {
        // Remembered for the way back: with COM1, COM3, TCPIP and COM3 selected, this keeps 1, and
        // a later click on serial selects COM3 again.
        m_nSerialPortSel = sel;
    }
    // The click has already moved the radio button, so it is set back to the kind the port list
    // still shows.
    if (next < 0 || next >= m_PortCombo.GetCount()) {
        UpdateData(TRUE);
        m_nLinkKind = sel >= 0 && sel == tcpip ? 1 : 0;
        UpdateData(FALSE);
        return;
    }
    m_PortCombo.SetCurSel(next);
    // Setting the selection from code sends no change notice, so the handler is called directly.
    OnSelchangePort();
}

void CLinkPortDlg::OnOK()
{
    // A number field that fails the check keeps the dialog open, with no port touched.
    if (!CheckNumberFields(this))
        return;
    UpdateData(TRUE);
    CString name;
    m_PortCombo.GetWindowText(name);
    name.TrimLeft();
    name.TrimRight();
    // Windows opens ports above COM9 only under their device path: COM10 has five characters and
    // gets the prefix, COM9 has four and does not. "TCPIP" also has five but is no device name.
    if (name.GetLength() > 4 && name != "TCPIP")
        name = "\\\\.\\" + name;
    if (m_nLinkKind == 1 || name == "TCPIP") {
        name = "TCPIP";
        // A module must have been found and chosen: "TCPIP" is never opened
        // towards whatever address a previous link left behind.
        LinkModuleInfo* m = m_Found.empty() ? nullptr : SelectedModule();
        if (!m) {
            LinkUi().MessageBox("no kx07!");
            EndDialog(IDOK);
            return;
        }
        // Must come before Open, which is given only the name "TCPIP" and not the module.
        g_LinkPort.SetModuleAddress(m->m_addr);
    }
    g_LinkPort.m_nLinkParam1 = 1;
    g_LinkPort.m_nLinkParam2 = 3;
    const long r = g_LinkPort.Open(name, 19200, 2048, 2048);
    if (r == 0) {
        m_bOpened = 1;
        UpdateData(TRUE);
        CWaitCursor wait;
        // Line settings, handshaking and the read timer are applied only once the port is open.
        g_LinkPort.Setup(19200, 8, 0, 0);
        g_LinkPort.SetupHandshaking(2);
        g_LinkPort.SetupReadTimer(19200, g_LinkPort.m_nReadTimeMs);
        // Saved only after a successful opening, so a port that failed does not replace the stored
        // choice.
        SaveLinkChoice();
        m_ModuleCombo.GetWindowText(m_strChosenModule);
    } else if (r == CSerial::OPEN_ALREADY_OPEN) {
        LinkUi().ShowMessage(RelayText(IDS_LINK_PORT_OPEN, "the port opened already!"));
    } else {
        CString port;
        m_PortCombo.GetWindowText(port);
        LinkUi().ShowMessage(OpenFailureText(port, r));
    }
    // The dialog ends with IDOK after a failure too, so the result does not tell whether the port
    // opened; a success is marked by m_bOpened set to 1.
    EndDialog(IDOK);
}

void CLinkPortDlg::OnCloseLink()
{
    CLinkView* view = View();
    if (view->LinkOpen()) {
        // The view's open flag is cleared only when the port reports a clean close; after any
        // other result the view still counts as linked.
        if (g_LinkPort.Close() == 0) {
            view->ClearLinkOpen();
            m_bOpened = 0;
        }
    }
    EndDialog(IDCANCEL);
}

void CLinkPortDlg::ShowModulesAgain(const CString& mac)
{
    if (FillModuleList(m_ModuleCombo) < 0) {
        ShowNoModule();
    } else {
        // The module is looked up by its MAC text because its address may just have changed and
        // its place in the list depends on which module answers first.
        int k = m_ModuleCombo.FindStringExact(-1, mac);
        m_ModuleCombo.SetCurSel(k >= 0 ? k : 0);
        ShowSelectedModule();
    }
    UpdateData(FALSE);
}

void CLinkPortDlg::OnEditModule()
{
    UpdateData(TRUE);
    LinkModuleInfo* m = SelectedModule();
    CIPAddressDlg dlg;
    if (m) {
        dlg.m_strIp = m->m_strIp;
        dlg.m_strNote = m->m_strNote;
        dlg.m_strMac = m->m_strMac;
    }
    if (dlg.DoModal() != IDOK)
        return;
    CString oldMac;
    m_ModuleCombo.GetWindowText(oldMac);
    // The module is contacted only when the address differs; a change of the note alone needs no
    // network access.
    if (m && dlg.m_strIp != m->m_strIp) {
        CWaitCursor wait;
        if (g_LinkPort.setIPAddress(dlg.m_strIp, oldMac)) {
            ShowModulesAgain(oldMac);
        } else {
            LinkUi().MessageBox("set IP address failed!");
        }
        if (!(g_pLinkView && g_pLinkView->LinkOpen()))
            g_LinkPort.Close();
    }
    // Looked up again because ShowModulesAgain may have refilled m_Found, which leaves m pointing
    // at a removed entry. The note is set after that, as the refill brings back the one from the
    // file. It is written out by SaveLinkChoice when a port opens.
    if (LinkModuleInfo* sel = SelectedModule()) {
        sel->m_strNote = dlg.m_strNote;
        ShowSelectedModule();
    }
}

void CLinkPortDlg::OnSetIpByMac()
{
    CIPTextDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    // The user sees which module takes the address before it is changed.
    CString where = "?";
    for (const LinkModuleInfo& m : m_Found)
    {
        // Copies are compared in upper case, since found MAC texts are lower case and the user may
        // type either.
        CString a = m.m_strMac, b = dlg.m_strMac;
        a.MakeUpper();
        b.MakeUpper();
        if (a == b)
            where = m.m_strIp;
    }
    CString question;
    question.Format(RelayText(IDS_LINK_READDRESS, "Give the link module %s (now at %s) the address %s?"),
        dlg.m_strMac.GetString(),
        where.GetString(), dlg.m_strIp.GetString());
    if (!LinkUi().Confirm(question))
        return;
    {
        CWaitCursor wait;
        if (g_LinkPort.setIPAddress(dlg.m_strIp, dlg.m_strMac)) {
            // The pause comes before the new search, which could otherwise run before the module
            // answers under its new address.
            std::this_thread::sleep_for(std::chrono::milliseconds(m_nSettleMs));
            ShowModulesAgain(dlg.m_strMac);
            EnableDlgItem(IDC_LP_KIND, TRUE);
            EnableDlgItem(IDC_LP_KIND_TCP, TRUE);
        } else {
            LinkUi().MessageBox("set IP address failed!");
        }
    }
    if (!(g_pLinkView && g_pLinkView->LinkOpen()))
        g_LinkPort.Close();
}

void CLinkPortDlg::OnSearchRange()
{
    // The two range fields can be edited only while the range search is selected; OnUseDocumentId
    // locks them again.
    EnableDlgItem(IDC_LP_ID_FIRST, TRUE);
    EnableDlgItem(IDC_LP_ID_LAST, TRUE);
}

void CLinkPortDlg::OnUseDocumentId()
{
    EnableDlgItem(IDC_LP_ID_FIRST, FALSE);
    EnableDlgItem(IDC_LP_ID_LAST, FALSE);
}

void CLinkPortDlg::MoveGroup(int dy)
{
    for (UINT id : kGroupIds) {
        CWnd* w = GetDlgItem(int(id));
        if (!w)
            continue;
        CRect r;
        w->GetWindowRect(&r);
        // GetWindowRect gives screen coordinates, but MoveWindow expects those of the dialog's
        // client area; without the conversion the controls would jump by the dialog's position.
        ScreenToClient(&r);
        w->MoveWindow(r.left, r.top + dy, r.Width(), r.Height());
    }
}

void CLinkPortDlg::UpdateLayout()
{
    // The group sits below the module section in the full form and right
    // below the port row in the compact one.
    const int wanted = m_bExpanded ? 0 : m_nCompactShift;
    int& applied = m_nAppliedShift;
    // The shift already applied is remembered, so repeated calls move nothing twice. With a shift
    // of 120, going compact moves the group by 0 - 120 = -120, and going back by 120 - 0 = 120.
    if (wanted != applied) {
        MoveGroup(applied - wanted);
        applied = wanted;
    }
    for (UINT id : kModuleSectionIds)
        if (id != IDC_LP_MODULE_ONLY)
            ShowDlgItem(int(id), m_bExpanded ? SW_SHOW : SW_HIDE);
    CRect now;
    GetWindowRect(&now);
    // The size comes from the full rectangle and not the current one, so switching back and forth
    // does not add up: a height of 400 becomes 280 and then 400 again.
    MoveWindow(now.left, now.top, m_rcFull.Width(), m_rcFull.Height() - wanted);
    UpdateData(FALSE);
    Invalidate(TRUE);
}

BOOL CLinkPortDlg::PreTranslateMessage(MSG* pMsg)
{
    // Messages can pass through here before the tooltip and the button have windows, so both are
    // tested.
    if (m_ToolTip.GetSafeHwnd() && m_ModuleButton.GetSafeHwnd()) {
        // The tip is copied from the button's caption at each message, so code that changes the
        // caption need not update the tip.
        m_ModuleButton.GetWindowText(m_strTip);
        m_ToolTip.UpdateTipText(m_strTip, &m_ModuleButton);
        m_ToolTip.RelayEvent(pMsg);
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- CIPAddressDlg

CIPAddressDlg::CIPAddressDlg(CWnd* pParent) : CDialog(IDD_IP_ADDRESS, pParent) {}

void CIPAddressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_IP_NOTE, m_strNote);
    DDV_MaxChars(pDX, m_strNote, 26);
}

BOOL CIPAddressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* ip = dynamic_cast<CIPAddressCtrl*>(GetDlgItem(IDC_IP_ADDRESS))) {
        BYTE b[4];
        // Without a selected module the address text is empty and does not parse, so the control
        // is left as it is.
        if (ParseIpText(m_strIp, b))
            ip->SetAddress(b[0], b[1], b[2], b[3]);
    }
    if (auto* note = dynamic_cast<CEdit*>(GetDlgItem(IDC_IP_NOTE)))
        note->SetLimitText(26);
    CString who;
    who.Format("MAC %s, now at %s", m_strMac.GetString(), m_strIp.GetString());
    SetDlgItemText(IDC_IP_MAC, who);
    return TRUE;
}

namespace {
// The dotted text of a dialog's IP address control.
CString IpControlText(CWnd* dlg)
{
    CString text;
    if (auto* ip = dynamic_cast<CIPAddressCtrl*>(dlg->GetDlgItem(IDC_IP_ADDRESS))) {
        BYTE b[4] = {};
        ip->GetAddress(b[0], b[1], b[2], b[3]);
        text.Format("%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    }
    return text;
}
} // namespace

void CIPAddressDlg::OnOK()
{
    // The address is not part of DoDataExchange, so it is read here, before the base class ends
    // the dialog; the caller compares it with the module's present address.
    m_strIp = IpControlText(this);
    CDialog::OnOK();
}

// ---------------------------------------------------------------- CIPTextDlg

CIPTextDlg::CIPTextDlg(CWnd* pParent) : CDialog(IDD_IP_TEXT, pParent) {}

void CIPTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_IP_MAC, m_strMac);
    // A MAC text has six pairs of digits and five dashes: 6 * 2 + 5 = 17 characters.
    DDV_MaxChars(pDX, m_strMac, 17);
}

BOOL CIPTextDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* mac = dynamic_cast<CEdit*>(GetDlgItem(IDC_IP_MAC)))
        mac->SetLimitText(17);
    return TRUE;
}

void CIPTextDlg::OnOK()
{
    // Read separately as in CIPAddressDlg, because the data exchange covers only the MAC text.
    m_strIp = IpControlText(this);
    CDialog::OnOK();
}
