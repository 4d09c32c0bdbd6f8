// Internal to the windowing layer: F1 in a dialog of Qt's own (Print Setup,
// the print dialog) opens the program's help for it, as F1 does in the
// dialogs built from templates (CDialog::OnHelpKey).
#pragma once
#include "platform/core/vlmtypes.h"

class QWidget;

namespace vlm {

// While `dialog` lives, F1 anywhere in it asks the application for the help
// of `helpId` (CWinApp::ShowDialogHelp, with no dialog of its own).
void TakeHelpKey(QWidget* dialog, UINT helpId);

} // namespace vlm
