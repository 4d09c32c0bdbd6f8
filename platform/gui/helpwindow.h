// The program's own help window, for a desktop that cannot open a help page
// itself (no browser registered for local pages): a text browser showing the
// page at its anchor, with its pictures, following its links, with Back,
// Forward and Home. One window per program, reused by every later request.
#pragma once
#include "platform/core/cstring.h"

class QWidget;

namespace vlm {

// Shows the local page of `url` ("file:///.../page.htm#anchor") in the help
// window and brings it to the front. FALSE when the address is no local file
// that exists.
BOOL ShowHelpWindow(const CString& url);
// The help window, null until it was first shown (tests look into it).
QWidget* HelpWindow();

} // namespace vlm
