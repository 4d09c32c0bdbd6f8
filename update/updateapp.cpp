#include "update/updateapp.h"

#include "platform/gui/modal.h"
#include "platform/core/paths.h"
#include "platform/core/resourcelib.h"
#include "update/updatedlg.h"

#include <cstdio>

const char kUpdateResourceLibrary[] = "VLMV3_UpDate.dll";

CUpdateApp::CUpdateApp() : CWinApp("VLMV3_UpDate") {}

BOOL CUpdateApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControls();
    // The dialogs and the icon live in the program's own resource library,
    // beside the program.
    HINSTANCE resources = LoadLibrary(vlm::JoinPath(vlm::ProgramDir(), kUpdateResourceLibrary));
    if (!resources) {
        const char text[] = "VLMV3_UpDate: the resource library VLMV3_UpDate cannot be loaded";
        std::fprintf(stderr, "%s: %s\n", text, vlm::LastLoadLibraryError().c_str());
        AfxMessageBox(text);
        return FALSE;
    }
    AfxSetResourceHandle(resources);
    {
        CUpdateDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }
    m_bDialogRan = TRUE;
    AfxSetResourceHandle(nullptr);
    FreeLibrary(resources);
    // The program ends with the dialog: no message loop of its own.
    return FALSE;
}
