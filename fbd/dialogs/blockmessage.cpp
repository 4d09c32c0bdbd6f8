/*
 * Routes message ids through one process-wide function pointer, falling back to a plain message
 * box.
 */
#include "fbd/dialogs/blockmessage.h"
#include "platform/gui/modal.h"

namespace {
BlockMessageFn g_pfnShow = nullptr;
} // namespace

void SetBlockMessageHandler(BlockMessageFn fn)
{
    g_pfnShow = fn;
}

void ShowBlockMessage(UINT textId)
{
    if (g_pfnShow)
        g_pfnShow(textId);
    else
        AfxMessageBox(textId, MB_OK);
}
