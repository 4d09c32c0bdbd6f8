// What both editors' high-speed input settings windows share: the two values
// in edits 1003 and 1007, number fields of minimum to 1000 (Apply refuses a
// half-typed value with the range and takes nothing); Escape does not close
// the window, Enter applies and then moves the focus to another control.
#pragma once
#include "controls/numberfield.h"
#include "platform/gui/dialog.h"

#include <functional>

constexpr UINT IDC_HS_FIRST_VALUE = 1003;
constexpr UINT IDC_HS_SECOND_VALUE = 1007;

// The two values between their edits (made number fields of minimum to 1000
// in `fields`) and the members.
void DDX_HSInputValues(CDataExchange* pDX, CNumberFieldSet& fields, int& first, int& second, int minimum);
// Apply's exchange: both values whole, then taken. FALSE, with the range
// message and the field focused, when one is half-typed.
BOOL TakeHSInputValues(CWnd* window);
// The window's keys: TRUE when `pMsg` was Escape (swallowed) or Enter (`apply`
// runs, the focus goes to control `focusId`).
BOOL HSInputSetupKey(CWnd* window, const MSG* pMsg, UINT focusId, const std::function<void()>& apply);
