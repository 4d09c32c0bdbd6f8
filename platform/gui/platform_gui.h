// The windowing half of the platform layer: everything a program's windows,
// documents and drawing code use.
#pragma once
#include "platform.h"
#include "wintypes.h"
#include "cmdtarget.h"
#include "wnd.h"
#include "gdi.h"
#include "dc.h"
#include "cursor.h"
#include "menu.h"
#include "modal.h"
#include "frame.h"
#include "bars.h"
#include "view.h"
#include "doc.h"
#include "app.h"
#include "tooltip.h"
