// Precompiled for the targets that use the platform layer without windows.
#pragma once
#include "std.h"
#ifdef __cplusplus
#include "platform.h"
#endif
