// F1 in the ladder editor's dialogs: each dialog opens its help page. An
// element's editor opens the page of the element it shows; every other
// dialog the page of the command that opened it, by its help id (its
// template id).
#include "ladder/app/ladmainfrm.h"
#include "ladder/app/rq7ladderapp.h"

#include "ladder/editors/blockpageres.h"
#include "ladder/editors/contactdlg.h"
#include "ladder/editors/editorres.h"
#include "ladder/hmi/hmires.h"
#include "ladder/print/ladprintdlgs.h"
#include "ladder/view/hsinputsetupdlg.h"
#include "ladder/view/ladres.h"
#include "ladder/view/ladtools.h"
#include "ladder/view/viewtoolres.h"
#include "link/linkdlgres.h"
#include "platform/gui/print.h"
#include "shell/entrytabledlg.h"
#include "shell/hmi/chartabledlg.h"
#include "shell/shelldlg.h"
#include "shell/simpanels/datalinkpanel.h"
#include "shell/simpanels/inputpanels.h"

namespace {

// Maps a dialog's help id to a page and anchor inside the compiled help file, and opens that page.
// ShowDialogHelp first asks a contact editor for its chosen letter and looks that up among the
// element keys; failing that, it searches this table through LadHelpTopicOfDialog. The result goes
// to LadOpenHelpTopic, which appends it directly to the help file's path, so each topic must begin
// with "::/". For example, IDD_PAGE_T yields "::/FunctionBlock.htm#T". Several ids may share one
// topic, but an id should stand here once, since the search stops at its first match.
const struct {
    UINT helpId;
    const char* topic;
} kDialogTopics[] = {
    // The element editors: a page per element kind.
    {IDD_LAD_CONTACT, "::/LadderToolsBar.htm"},
    {IDD_LAD_COIL, "::/LadderToolsBar.htm"},
    {IDD_PAGE_Q, "::/LadderToolsBar.htm#Q"},
    {IDD_PAGE_Y, "::/LadderToolsBar.htm#Y"},
    {IDD_PAGE_M, "::/LadderToolsBar.htm#M"},
    {IDD_PAGE_N, "::/LadderToolsBar.htm#N"},
    {IDD_PAGE_T, "::/FunctionBlock.htm#T"},
    {IDD_PAGE_C, "::/FunctionBlock.htm#C"},
    {IDD_PAGE_R, "::/FunctionBlock.htm#R"},
    {IDD_PAGE_G, "::/FunctionBlock.htm#G"},
    {IDD_PAGE_H, "::/FunctionBlock.htm#HMI"},
    {IDD_PAGE_P, "::/FunctionBlock.htm#PWM"},
    {IDD_PAGE_L, "::/FunctionBlock.htm#link"},
    {IDD_PAGE_AS, "::/FunctionBlock.htm#AS"},
    {IDD_PAGE_MD, "::/FunctionBlock.htm#MD"},
    {IDD_PAGE_PI, "::/FunctionBlock.htm#PID"},
    {IDD_PAGE_MX, "::/FunctionBlock.htm#MX"},
    {IDD_PAGE_AR, "::/FunctionBlock.htm#AR"},
    {IDD_PAGE_SHIFT, "::/FunctionBlock.htm#shift"},
    {IDD_PAGE_DR, "::/FunctionBlock.htm#DR"},
    {IDD_PAGE_MU, "::/FunctionBlock.htm#MU"},
    {IDD_A_PICKER, "::/FunctionBlock.htm#values"},
    {IDD_ATAQ_PICKER, "::/FunctionBlock.htm#values"},
    {IDD_LAD_COMMENT, "::/editing.htm#comments"},
    {IDD_LAD_ROW_COMMENT, "::/editing.htm#comments"},
    {IDD_LAD_OPERAND_TABLE, "::/editing.htm#operands"},
    {IDD_LAD_FIND, "::/editing.htm#find"},
    {IDD_LAD_REPLACE, "::/editing.htm#find"},
    {IDD_LAD_SELECT_MODEL, "::/editing.htm#model"},
    // Printing.
    {IDD_LAD_PRINT_OPTIONS, "::/editing.htm#print"},
    {IDD_LAD_TITLE_BLOCK, "::/editing.htm#print"},
    {vlm::kPrintSetupDialogId, "::/editing.htm#print"},
    {vlm::kPrintDialogHelpId, "::/editing.htm#print"},
    // The Tools menu.
    {IDD_LAD_DATA_REGISTERS, "::/tools.htm#registers"},
    {IDD_LAD_ANALOG_OUTPUTS, "::/tools.htm#outputs"},
    {IDD_LAD_MENU_MASK, "::/panel.htm#status"},
    {CEntryTableDlg::IDD, "::/tools.htm#entries"},
    {CEntryPage::IDD, "::/tools.htm#entries"},
    {IDD_LAD_HMI_TEXT, "::/FunctionBlock.htm#HMI"},
    {CCharTableDlg::IDD_LADDER, "::/FunctionBlock.htm#HMI"},
    {CHmiLineDlg::IDD, "::/FunctionBlock.htm#HMI"},
    // The simulation's windows.
    {IDD_INPUT_SWITCH_PANEL, "::/editing.htm#simulation"},
    {IDD_ANALOG_SIM_PANEL, "::/editing.htm#simulation"},
    {IDD_TEMP_SIM_PANEL, "::/editing.htm#simulation"},
    {IDD_ANALOG_INPUT_PANEL, "::/editing.htm#simulation"},
    {CDataLinkPanel::IDD, "::/editing.htm#simulation"},
    {IDD_LAD_HS_INPUT_SETUP, "::/editing.htm#simulation"},
    // The relay.
    {IDD_LINK_PORT, "::/online.htm#link"},
    {IDD_IP_ADDRESS, "::/online.htm#link"},
    {IDD_IP_TEXT, "::/online.htm#link"},
    {IDD_ID_SEARCH, "::/online.htm#link"},
    {IDD_TRANSFER_PROGRESS, "::/online.htm#write"},
    {IDD_LAD_CHECK_LIST, "::/online.htm#write"},
    {IDD_PASSWORD_PROMPT, "::/online.htm#settings"},
    {IDD_PASSWORD_CHANGE, "::/online.htm#settings"},
    {IDD_PASSWORD_SET, "::/online.htm#settings"},
    {IDD_SET_RTC, "::/online.htm#settings"},
    {IDD_MODULE_LANGUAGE, "::/online.htm#settings"},
    {IDD_SYSTEM_SETTINGS, "::/online.htm#settings"},
    {IDD_SET_ANALOG, "::/online.htm#analog"},
    // Messages, questions and the program's name: the contents.
    {IDD_LAD_MESSAGE, "::/index.html"},
    {IDD_LAD_CONFIRM, "::/index.html"},
    {IDD_LAD_ABOUTBOX, "::/index.html"},
};

} // namespace

// Searches the table from the top and hands back a pointer to a string literal, which stays valid
// for the program's whole run and must not be freed.
const char* LadHelpTopicOfDialog(UINT helpId)
{
    for (const auto& t : kDialogTopics)
        if (t.helpId == helpId)
            return t.topic;
    // Null is an ordinary result: LadOpenHelpTopic answers it by opening the help file at its
    // start page, so a dialog without a row still gets help.
    return nullptr;
}

// The letter lookup has to come before the table, because the table's row for the contact editor
// names only the page, without an anchor. With 'X' chosen the topic is "::/LadderToolsBar.htm#X";
// from the table it would be "::/LadderToolsBar.htm".
BOOL CRQ7LADDERApp::ShowDialogHelp(CWnd* dialog, UINT helpId)
{
    // Stays null for a null dialog, for other kinds of dialog, for a zero letter and for a letter
    // that is no element key. Keys are compared by case, so a lower-case letter finds none.
    const char* topic = nullptr;
    // The contact editor shows the page of the contact kind chosen on its tab.
    if (const auto* contact = dynamic_cast<const CContactDlg*>(dialog))
        if (const char letter = contact->ShownLetter())
            topic = LadHelpTopicOfKey(CString(letter));
    if (!topic)
        topic = LadHelpTopicOfDialog(helpId);
    // The main window serves as owner only when the start page is opened; a topic is displayed
    // without an owner.
    LadOpenHelpTopic(m_pMainWnd, topic);
    // TRUE is returned whether or not a topic was found.
    return TRUE;
}
