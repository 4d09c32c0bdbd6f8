// How the block dialogs show a refusal ("Range over!", the link bit error):
// in the diagram editor's message dialog, which the editor installs here when
// its view is made (the dialog lives with the editor's shell). Until one is
// installed the text goes to a plain message box.
#pragma once
#include "platform/core/platform.h"

using BlockMessageFn = void (*)(UINT textId);

// Installs the function that shows a text of the resource library; null
// goes back to the plain message box.
void SetBlockMessageHandler(BlockMessageFn fn);
// Shows resource text `textId` and returns when the user closed it.
void ShowBlockMessage(UINT textId);
