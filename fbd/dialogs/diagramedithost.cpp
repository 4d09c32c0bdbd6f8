/*
 * A main window that is absent or no CActiveDiagramSource gives null.
 */
#include "fbd/dialogs/diagramedithost.h"

CDiagramEditHost* ActiveEditHost()
{
    auto* source = dynamic_cast<CActiveDiagramSource*>(AfxGetMainWnd());
    return source ? source->ActiveEditHost() : nullptr;
}
