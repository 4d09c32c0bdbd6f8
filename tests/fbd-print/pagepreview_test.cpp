// The print preview window as the user sees it: its pages show the blocks
// as they print, blue figures in a yellow body with their texts.
#include "tests/fbd-print/print_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>

using namespace printtest;

// The preview window itself, as the user sees it: its first page shows the
// blocks as blue figures in a yellow body, as on paper.
TEST_F(PrintTest, ThePreviewWindowShowsTheBlocksAsTheyPrint)
{
    BuildDiagram();
    QImage shot;
    bool sawWindow = false;
    QElapsedTimer waited;
    waited.start();
    constexpr int kGiveUpMs = 20000;
    // The look goes on while the command runs, and not a moment after.
    auto running = std::make_shared<bool>(true);
    std::function<void()> look = [&, running] {
        if (!*running)
            return;
        QPrintPreviewDialog* dlg = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QPrintPreviewDialog*>(w); p && p->isVisible())
                dlg = p;
        if (dlg) {
            sawWindow = true;
            dlg->resize(1000, 760);
            shot = dlg->grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (Count(shot, shot.rect(), Blue) > 0 || waited.elapsed() > kGiveUpMs) {
                dlg->reject();
                return;
            }
        } else if (waited.elapsed() > kGiveUpMs) {
            return;
        }
        QTimer::singleShot(50, [look] { look(); });
    };
    // The print dialog's question is left to the program: the window opens.
    vlm::SetModalHook([this](vlm::ModalRequest& r) { return r.kind == vlm::ModalRequest::PrintDialog ? -1 : Answer(r); });
    // A window closed by anything but the look (a stray timer of an
    // earlier test) is opened again.
    constexpr int kTries = 3;
    for (int i = 0; i < kTries && shot.isNull(); ++i) {
        vlm::PumpMessages(0);
        QTimer::singleShot(0, [look] { look(); });
        Command(ID_FILE_PRINT_PREVIEW);
    }
    *running = false;
    vlm::SetModalHook([this](vlm::ModalRequest& r) { return Answer(r); });
    ASSERT_TRUE(sawWindow) << ::testing::PrintToString(TakeTexts());
    ASSERT_FALSE(shot.isNull());
    if (const char* dir = getenv("VLM_SHOT_DIR"))
        shot.save(QString::fromStdString(std::string(dir) + "/print-preview.png"));
    EXPECT_GT(Count(shot, shot.rect(), Blue), 50);
    EXPECT_GT(Count(shot, shot.rect(), Yellow), 50);
}
