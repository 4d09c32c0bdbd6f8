// Help: each program's help is a folder of HTML pages beside the program. A
// help file name as the code builds it ("<dir>\DUD.chm", optionally with
// "::/topic.htm#anchor") names the folder "<dir>/DUD/" and a page in it
// ("index.html" when none is given); the page opens in the desktop's browser,
// or, where the desktop has none, in the program's own help window
// (helpwindow.h). Tests install a recorder that receives the address instead.
#pragma once
#include "platform/gui/wnd.h"

#include <functional>

enum : UINT { HH_DISPLAY_TOPIC = 0x0000, HH_HELP_FINDER = 0x0000, HH_DISPLAY_TOC = 0x0001,
    HH_DISPLAY_INDEX = 0x0002, HH_HELP_CONTEXT = 0x000F, HH_CLOSE_ALL = 0x0012 };
enum : int { SE_ERR_FNF = 2, SE_ERR_NOASSOC = 31 };

// Opens a help page: pszFile as above; for HH_DISPLAY_TOPIC a non-zero
// dwData is a page name ("topic.htm#anchor") in the folder. Null when the page
// does not exist.
HWND HtmlHelp(HWND hwndCaller, const char* pszFile, UINT uCommand, std::uintptr_t dwData);
// Opens a document with the desktop ("open"): a ".chm" name opens its help
// folder. Returns a value above 32 on success, SE_ERR_FNF when the file (or
// help folder) is missing.
HINSTANCE ShellExecute(HWND hwnd, const char* lpOperation, const char* lpFile, const char* lpParameters,
                       const char* lpDirectory, int nShowCmd);

namespace vlm {
// While set, every opened address goes to the recorder, not to the desktop.
using UrlRecorder = std::function<void(const CString& url)>;
UrlRecorder SetUrlRecorder(UrlRecorder recorder);
// While set, asked instead of the desktop to open an address; FALSE stands
// for a desktop that cannot (a local page then shows in the help window).
using DesktopOpener = std::function<BOOL(const CString& url)>;
DesktopOpener SetDesktopOpener(DesktopOpener opener);
} // namespace vlm
