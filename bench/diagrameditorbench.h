// The diagram editor as the window benchmarks start it: the program with its
// resource library and model catalogue from the build tree, every question
// answered OK, its main window placed and sized alike in every run, and one new
// diagram open.
#pragma once
#include "fbd/app/mainfrm.h"
#include "fbd/app/vorlopcapp.h"
#include "fbd/dialogs/fbdres.h"
#include "fbd/view/vorlopcview.h"
#include "platform/core/paths.h"
#include "platform/gui/modal.h"

#include <memory>

namespace editorbench {

// The main window's size in every diagram benchmark.
constexpr int kDiagramFrameWidth = 1400;
constexpr int kDiagramFrameHeight = 1000;

// Starts the editor into `app` and opens a new diagram; its view, or null
// when the program could not start.
inline CVorloPCView* StartDiagramEditor(std::unique_ptr<CVorloPCApp>& app)
{
    vlm::SetProgramDir(BENCH_BIN_DIR);
    vlm::SetModalHook([](vlm::ModalRequest&) { return IDOK; });
    app = std::make_unique<CVorloPCApp>();
    app->InitInstance();
    fbd::CMainFrame* frame = app->MainFrame();
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(0, 0, kDiagramFrameWidth, kDiagramFrameHeight);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_NEW_DIAGRAM, 0), 0);
    return frame->ActiveDiagramView();
}

} // namespace editorbench
