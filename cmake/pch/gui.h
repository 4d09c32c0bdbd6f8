// Precompiled for the programs' libraries: the whole platform layer's public
// headers (which include no Qt header).
#pragma once
#include "cmake/pch/core.h"
#ifdef __cplusplus
#include "platform/gui/platform_gui.h"
#endif
