// Qt's paint helpers on the GUI thread run their pieces of work there, with no
// thread of the pool; other threads and other pools still hand their work to
// a pool thread.
#include "platform/gui/paintthreads.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>

#include <fstream>
#include <string>
#include <thread>

namespace {

// The threads this process runs now.
int ThreadCount()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return -1;
}

// A window-sized fill in a colour with alpha: Qt's raster engine splits one
// of this many rows into pieces for the pool.
TEST(PaintThreadsTest, ALargeFillOnTheGuiThreadStartsNoThread)
{
    vlm::SetUpPaintThreads();
    QImage picture(800, 600, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    const int before = ThreadCount();
    ASSERT_GT(before, 0);
    {
        QPainter p(&picture);
        p.fillRect(picture.rect(), QColor(255, 0, 0, 128));
        p.drawLine(0, 300, 799, 300);
    }
    EXPECT_EQ(ThreadCount(), before);
    // The fill is done whole, at the top and at the bottom.
    for (int y : {0, 599}) {
        const QColor c = picture.pixelColor(400, y);
        EXPECT_EQ(c.red(), 255);
        EXPECT_NEAR(c.green(), 127, 1);
        EXPECT_NEAR(c.blue(), 127, 1);
    }
}

// Work from another thread, and work for a pool of its own, runs on a
// thread of the pool as Qt gives it.
TEST(PaintThreadsTest, WorkFromAnotherThreadOrForAnotherPoolGoesToAPoolThread)
{
    vlm::SetUpPaintThreads();
    std::thread::id caller, runner;
    std::thread worker([&] {
        caller = std::this_thread::get_id();
        QSemaphore done;
        QThreadPool::globalInstance()->start([&] {
            runner = std::this_thread::get_id();
            done.release();
        });
        done.acquire();
    });
    worker.join();
    EXPECT_NE(runner, std::thread::id());
    EXPECT_NE(runner, caller);

    QThreadPool own;
    std::thread::id ownRunner;
    QSemaphore done;
    own.start([&] {
        ownRunner = std::this_thread::get_id();
        done.release();
    });
    done.acquire();
    EXPECT_NE(ownRunner, std::this_thread::get_id());
}

} // namespace
