// The relay's error texts and the link's messages: one table for both
// editors. Each editor keeps these texts in its own resource library under
// its own ids (LinkTextIds); the English texts here stand in when the
// library lacks one.
#pragma once

#include "platform/core/cstring.h"

// The error codes of a refusal: entry k for code '1' + k, MODULE_ERROR_EDITION
// for code 'A'.
enum {
    MODULE_ERROR_TEXT_COUNT = 10,
    MODULE_ERROR_EDITION = 9, // "Brand ID error"
};
extern const char* const kModuleErrorTexts[MODULE_ERROR_TEXT_COUNT];
extern const char kLinkCommErrorText[];  // "Communication Error!!!"
extern const char kLinkReplaceIdText[];  // the question before taking the relay's station number

// Where one editor's resource library keeps the link texts.
struct LinkTextIds {
    UINT firstModuleError; // the ten error texts follow in the order of kModuleErrorTexts
    UINT commError;
    UINT replaceId;
};

// The text of a resource string, or `fallback` when the library lacks it.
CString LinkText(UINT id, const char* fallback);
// The error text of entry 0 .. MODULE_ERROR_TEXT_COUNT - 1.
CString ModuleErrorText(const LinkTextIds& ids, int entry);
CString LinkCommErrorText(const LinkTextIds& ids);
CString LinkReplaceIdText(const LinkTextIds& ids);
