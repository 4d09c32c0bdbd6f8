// What the editor window benchmarks share: one editor, made by the first
// benchmark that needs it and closed by main() while the application object
// still stands (its windows need it); an off-screen image of a view's client
// area as the target of each paint; and a main() that keeps the editor's
// settings in a scratch folder, not the user's own.
//
// An editor type names its application `app` (a std::unique_ptr) and its
// view `view` (null when the program could not start with its document).
#pragma once
#include "platform/gui/dc.h"
#include "platform/gui/gdi.h"
#include "platform/gui/modal.h"
#include "platform/gui/wnd.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace editorbench {

// Closes the application's documents and main window, then ends it.
template <class App>
void CloseEditorApp(std::unique_ptr<App>& app)
{
    if (app && app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd()) {
        app->CloseAllDocuments(TRUE);
        app->m_pMainWnd->DestroyWindow();
    }
    vlm::PumpMessages(0);
    if (app)
        app->ExitInstance();
    vlm::SetModalHook({});
}

// The editor the benchmarks share.
template <class Editor>
std::unique_ptr<Editor>& SharedEditor()
{
    static std::unique_ptr<Editor> editor;
    return editor;
}

// The shared editor's view, or null (the benchmark then reports `missing`)
// when the program could not start with its document.
template <class Editor>
auto* SharedView(benchmark::State& state, const char* missing)
{
    auto& editor = SharedEditor<Editor>();
    if (!editor)
        editor = std::make_unique<Editor>();
    if (!editor->view)
        state.SkipWithError(missing);
    return editor->view;
}

// An off-screen image of the view's client size, `margin` pixels wider and
// higher.
struct OffScreen {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    explicit OffScreen(CWnd* view, int margin = 0)
    {
        CClientDC screen(view);
        CRect rc;
        view->GetClientRect(&rc);
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, rc.Width() + margin, rc.Height() + margin);
        old = dc.SelectObject(&bitmap);
    }
    ~OffScreen() { dc.SelectObject(old); }
    OffScreen(const OffScreen&) = delete;
    OffScreen& operator=(const OffScreen&) = delete;
};

// Widgets need the application object first; the editor's settings go to a
// scratch folder. Runs the benchmarks, then closes the shared editor.
template <class Editor>
int RunEditorBenchmarks(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char scratch[] = "/tmp/vlm-bench-XXXXXX";
    if (mkdtemp(scratch)) {
        setenv("HOME", scratch, 1);
        setenv("XDG_CONFIG_HOME", scratch, 1);
        setenv("XDG_RUNTIME_DIR", scratch, 1);
    }
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedEditor<Editor>().reset();
    return 0;
}

} // namespace editorbench
