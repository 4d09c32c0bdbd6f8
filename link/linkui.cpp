/*
 * Keeps the link's user interface behind one atomic pointer, with a default that prints to
 * standard error and declines questions. ShowLinkMessage counts a message, then shows it or posts
 * a heap copy. CLinkReportMark compares that count with the one it saved.
 */
#include "link/linkui.h"

#include "link/linkglobals.h"
#include "platform/core/threads.h"

#include <atomic>
#include <cstdio>

namespace {

CLinkUi& DefaultUi()
{
    static CLinkUi ui;
    return ui;
}

std::atomic<CLinkUi*> g_ui{nullptr};

// The link messages shown or posted so far, on any thread.
std::atomic<unsigned long long> g_linkMessages{0};

} // namespace

bool CLinkUi::IsUiThread() const { return vlm::IsUiThread(); }

void CLinkUi::ShowMessage(const CString& text) { std::fprintf(stderr, "%s\n", text.ToUtf8().c_str()); }

void CLinkUi::MessageBox(const CString& text) { ShowMessage(text); }

bool CLinkUi::Confirm(const CString&) { return false; }

bool CLinkUi::RunIdSearch(int, int, int*) { return false; }

PasswordAnswer CLinkUi::PromptPassword(int, int*) { return PasswordAnswer::Cancelled; }

CLinkView* CLinkUi::ActiveView() { return g_pLinkView; }

void CLinkUi::PostMainMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_SHOW_LINK_MESSAGE && wParam) {
        CString* text = reinterpret_cast<CString*>(wParam);
        std::fprintf(stderr, "%s\n", text->ToUtf8().c_str());
        delete text;
    }
}

void ShowLinkMessage(const CString& text, bool onUiThread)
{
    // Counted first, so the failure is already reported while its dialog is open or its post is
    // waiting.
    ++g_linkMessages;
    if (onUiThread)
        LinkUi().ShowMessage(text);
    else
        LinkUi().PostMainMessage(WM_SHOW_LINK_MESSAGE, reinterpret_cast<WPARAM>(new CString(text)), 0);
}

CLinkReportMark::CLinkReportMark() : m_count(g_linkMessages.load()) {}

bool CLinkReportMark::Reported() const { return g_linkMessages.load() != m_count; }

// Calls ShowMessage directly, so this text does not raise the count.
void CLinkReportMark::ShowUnlessReported(const CString& text) const
{
    if (!Reported())
        LinkUi().ShowMessage(text);
}

CLinkUi& LinkUi()
{
    CLinkUi* ui = g_ui.load();
    return ui ? *ui : DefaultUi();
}

// Stores the pointer without taking ownership; the object must stay alive until another is set.
void SetLinkUi(CLinkUi* ui) { g_ui.store(ui); }
