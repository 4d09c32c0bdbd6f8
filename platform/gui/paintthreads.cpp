// Where Qt's paint helpers run their pieces of work.
//
// Qt's raster paint engine and its picture conversions split a large piece
// of work (a fill of more than 95 spans: a scroll bar's groove or gradient, a
// tall rectangle in a colour with alpha, a picture blended into a window)
// into pieces, hand the pieces to QThreadPool::globalInstance() with this
// overload of start() and wait until all of them are done. From the GUI
// thread that starts a pool thread at the first such fill and then, at every
// one, wakes it on another core and puts the GUI thread to sleep until it has
// finished. A program here paints window-sized pictures at most: the pieces
// take microseconds, the two wake-ups each way far longer (on a virtual
// machine each waits for the host to run the other core; the first paint of
// an editor with its program spent about 6 ms in them).
//
// Qt's paint helpers are the only callers of this overload in these programs
// (libQt6Gui's drawing and picture code), and each waits for its pieces
// before it returns. So a piece the GUI thread hands to the global pool runs
// at once, where it was asked for, as Qt runs it on a thread of the pool
// itself; any other thread, and any other pool, keeps the pool as Qt's own
// overload gives it. The programs' executables define this member, so Qt's
// libraries call it in place of their own.
#include "platform/gui/paintthreads.h"

#include <QCoreApplication>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <functional>
#include <utility>

namespace {
// Threads the pool may use for work handed over by threads other than the
// GUI thread.
constexpr int kPoolWorkers = 1;
} // namespace

void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    if (!functionToRun)
        return;
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread() && this == globalInstance()) {
        functionToRun();
        return;
    }
    start(QRunnable::create(std::move(functionToRun)), priority);
}

namespace vlm {

void SetUpPaintThreads()
{
    QThreadPool::globalInstance()->setMaxThreadCount(kPoolWorkers);
}

} // namespace vlm
