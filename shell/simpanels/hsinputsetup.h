// What both editors' high-speed input settings windows share: the two values
// in edits 1003 and 1007, each checked by the exchange against its range
// (the framework's range message refuses the pair); Escape does not close the
// window, Enter applies and then moves the focus to another control.
#pragma once
#include "platform/gui/dialog.h"

#include <functional>

constexpr UINT IDC_HS_FIRST_VALUE = 1003;
constexpr UINT IDC_HS_SECOND_VALUE = 1007;

// The two values between their edits and the members, each within minimum..1000.
void DDX_HSInputValues(CDataExchange* pDX, int& first, int& second, int minimum);
// The window's keys: TRUE when `pMsg` was Escape (swallowed) or Enter (`apply`
// runs, the focus goes to control `focusId`).
BOOL HSInputSetupKey(CWnd* window, const MSG* pMsg, UINT focusId, const std::function<void()>& apply);
