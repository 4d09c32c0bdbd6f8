// The control id of the label field most block dialogs share. A dialog whose
// label field has another id names it in its own class.
#pragma once
#include "platform/core/platform.h"

constexpr UINT IDC_LABEL = 1093;
