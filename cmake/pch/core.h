// Precompiled for the targets that use the platform layer without windows.
#pragma once
#include "cmake/pch/std.h"
#ifdef __cplusplus
#include "platform/core/platform.h"
#endif
