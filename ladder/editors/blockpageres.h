// Resource ids of the function-block pages for add/subtract, multiply/divide,
// PID, multiplexer, analog ramp and data register (templates and texts in
// RngLib, resources/RngLib/elempages3.vrc).
#pragma once
#include "platform/core/platform.h"

constexpr UINT IDD_PAGE_AS = 235;
constexpr UINT IDD_PAGE_MD = 5774;
constexpr UINT IDD_PAGE_PI = 5775;
constexpr UINT IDD_PAGE_MX = 5776;
constexpr UINT IDD_PAGE_AR = 5777;
constexpr UINT IDD_PAGE_DR = 5781;

// The texts of the modes 0-3 (PID, multiplexer) and of the ramp's selector.
constexpr UINT IDS_BLOCK_MODE0 = 61659;
// The ramp's labels and descriptions.
constexpr UINT IDS_AR_LEVEL = 61777;
constexpr UINT IDS_AR_START = 61730;
constexpr UINT IDS_AR_LIMIT = 61731;
constexpr UINT IDS_AR_RATE = 61732;
constexpr UINT IDS_AR_GAIN = 61733;
constexpr UINT IDS_AR_GAIN2 = 61735;
constexpr UINT IDS_AR_MODE1 = 61738;
constexpr UINT IDS_AR_MODE2 = 61739;
