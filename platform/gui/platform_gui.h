// The windowing half of the platform layer: everything a program's windows,
// documents and drawing code use.
#pragma once
#include "platform/core/platform.h"
#include "platform/gui/wintypes.h"
#include "platform/gui/cmdtarget.h"
#include "platform/gui/wnd.h"
#include "platform/gui/gdi.h"
#include "platform/gui/dc.h"
#include "platform/gui/cursor.h"
#include "platform/gui/menu.h"
#include "platform/gui/modal.h"
#include "platform/gui/frame.h"
#include "platform/gui/bars.h"
#include "platform/gui/view.h"
#include "platform/gui/doc.h"
#include "platform/gui/app.h"
#include "platform/gui/tooltip.h"
