// The yardstick of the start-up measurement (startup.py): a bare Qt main
// window with a menu bar and a status bar, built beside the programs. With
// VLM_QUIT_WHEN_SHOWN set it ends as the programs do (platform/gui/app.cpp):
// once its first paint is done, with _Exit, so no teardown is counted.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <cstdlib>

namespace {

class Window : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* e) override
    {
        QMainWindow::paintEvent(e);
        if (std::getenv("VLM_QUIT_WHEN_SHOWN") && !m_quitting) {
            m_quitting = true;
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
    }

private:
    bool m_quitting = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window w;
    w.setWindowTitle("Bare window");
    w.menuBar()->addMenu("&File")->addAction("E&xit", &app, &QApplication::quit);
    w.statusBar()->showMessage("Ready");
    w.resize(800, 600); // startup.py gives the offscreen screen this size
    w.show();
    return app.exec();
}
