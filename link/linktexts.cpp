/*
 * Supplies the wording of link messages from the resource library, with English text compiled in
 * as the fallback. LinkText does the lookup, and the other functions pair an id from the caller's
 * LinkTextIds with its fallback.
 */
#include "link/linktexts.h"

const char* const kModuleErrorTexts[MODULE_ERROR_TEXT_COUNT] = {
    "Frame error ( no STX, EXT, CSM error, CMD error)",
    "Run mode and command disable",
    "Secret mode and command disable",
    "Data value over range",
    "VLM system ROM error",
    "VLM RTC not exist, can't operate RTC",
    "VLM the other error ",
    "Commands do not match VLM edit mode",
    "ID Number error",
    "Brand ID error",
};

const char kLinkCommErrorText[] = "Communication Error!!!";
const char kLinkReplaceIdText[] = "Do you want to replace PC software ID with the Module ID?";

CString LinkText(UINT id, const char* fallback)
{
    CString text;
    // A string that loads but is empty counts as lacking.
    if (text.LoadString(id) && !text.IsEmpty())
        return text;
    return CString(fallback);
}

CString ModuleErrorText(const LinkTextIds& ids, int entry)
{
    // The library's ids must be consecutive: entry 3 loads firstModuleError + 3.
    return LinkText(ids.firstModuleError + UINT(entry), kModuleErrorTexts[entry]);
}

CString LinkCommErrorText(const LinkTextIds& ids) { return LinkText(ids.commError, kLinkCommErrorText); }

CString LinkReplaceIdText(const LinkTextIds& ids) { return LinkText(ids.replaceId, kLinkReplaceIdText); }
