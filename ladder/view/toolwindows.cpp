#include "ladder/view/toolwindows.h"

#include "ladder/editors/operandtabledlg.h"
#include "ladder/view/checklistdlg.h"
#include "ladder/view/finddlg.h"
#include "ladder/view/hsinputsetupdlg.h"
#include "ladder/view/replacedlg.h"
#include "shell/simpanels/datalinkpanel.h"
#include "shell/simpanels/inputpanels.h"

CLadderToolWindows::CLadderToolWindows() = default;

CLadderToolWindows::~CLadderToolWindows()
{
    Destroy();
    if (m_OperandTable && m_OperandTable->GetSafeHwnd())
        m_OperandTable->DestroyWindow();
}

void CLadderToolWindows::Create(CSimPanelHost* host)
{
    m_Find = std::make_unique<CFindDlg>();
    m_Replace = std::make_unique<CReplaceDlg>();
    m_CheckList = std::make_unique<CCheckListDlg>();
    m_InputSwitches = std::make_unique<CInputSwitchPanel>(true);
    m_AnalogInputs = std::make_unique<CAnalogInputPanel>(true);
    m_Temperatures = std::make_unique<CTempSimPanel>(true);
    m_AnalogSim = std::make_unique<CAnalogSimPanel>(false);
    m_InputSwitches->m_pHost = m_AnalogInputs->m_pHost = m_Temperatures->m_pHost = m_AnalogSim->m_pHost = host;
    m_DataLink = std::make_unique<CDataLinkPanel>();
    m_DataLink->m_pHost = host;
    m_HSInputs = std::make_unique<lad::CHSInputSetupDlg>();
    m_AnalogInputOpen = 1;
    m_AnalogInputCreations = 0;
}

void CLadderToolWindows::Destroy()
{
    auto drop = [](auto& p) {
        if (p && p->GetSafeHwnd())
            p->DestroyWindow();
        p.reset();
    };
    drop(m_Find);
    drop(m_Replace);
    drop(m_CheckList);
    drop(m_InputSwitches);
    drop(m_AnalogInputs);
    drop(m_Temperatures);
    drop(m_DataLink);
    drop(m_AnalogSim);
    drop(m_HSInputs);
}

COperandTableDlg& CLadderToolWindows::RenewOperandTable()
{
    if (m_OperandTable && m_OperandTable->GetSafeHwnd())
        m_OperandTable->DestroyWindow();
    m_OperandTable = std::make_unique<COperandTableDlg>();
    return *m_OperandTable;
}
