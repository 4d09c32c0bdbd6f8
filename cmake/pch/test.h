// Precompiled for the test programs: the platform layer and GoogleTest. No Qt
// header: Qt's keywords (slots, signals, emit) would reach tests that use
// these words as names.
#pragma once
#include "gui.h"
#ifdef __cplusplus
#include <gtest/gtest.h>
#endif
