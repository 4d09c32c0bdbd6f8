// The style's standard icons, handed out undecoded: a program's frame with
// its bars and a maximised document loads no picture format plug-in, and an
// icon drawn is the one the style beneath draws.
#include "tests/platform-gui/demo_fixture.h"
#include "platform/gui/standardicons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QMdiSubWindow>
#include <QProxyStyle>
#include <QStyleOption>

#include <fstream>
#include <string>

namespace standardiconstest {
namespace {

using namespace demotest;

// Whether a picture format plug-in of Qt's is loaded in this process.
bool PictureFormatPlugInLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/imageformats/") != std::string::npos)
            return true;
    return false;
}

class StandardIconsTest : public DemoTest {
protected:
    void SetUp() override
    {
        vlm::DeferStandardIcons();
        DemoTest::SetUp();
    }
};

TEST_F(StandardIconsTest, AFrameWithItsBarsAndAMaximisedDocumentLoadsNoPictureFormatPlugIn)
{
    ASSERT_NE(NewDoc(), nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(frame->MDIGetActive()->GetWidget());
    ASSERT_NE(sub, nullptr);
    sub->showMaximized();
    frame->GetWidget()->repaint();
    vlm::PumpMessages(0);
    EXPECT_FALSE(PictureFormatPlugInLoaded());
}

TEST_F(StandardIconsTest, AnIconIsTheStyleBeneathsOwnWhenItIsDrawn)
{
    auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    QStyle* beneath = style->baseStyle();
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    const struct {
        QStyle::StandardPixmap which;
        const QStyleOption* option;
    } cases[] = {
        {QStyle::SP_ToolBarHorizontalExtensionButton, nullptr},
        {QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft}, // the arrow turns
        {QStyle::SP_TitleBarMenuButton, nullptr},
        {QStyle::SP_MessageBoxWarning, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.which));
        const QIcon deferred = style->standardIcon(c.which, c.option);
        const QIcon own = beneath->standardIcon(c.which, c.option);
        EXPECT_EQ(deferred.isNull(), own.isNull());
        EXPECT_EQ(deferred.availableSizes(), own.availableSizes());
        EXPECT_EQ(deferred.pixmap(QSize(16, 16)).toImage(), own.pixmap(QSize(16, 16)).toImage());
    }
}

} // namespace
} // namespace standardiconstest
