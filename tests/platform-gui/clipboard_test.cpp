// The desktop clipboard for a program's own data: bytes of a private type
// come back whole (zero bytes included), another type is not there, and the
// change counter moves with every change.
#include "platform/gui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

TEST(DesktopClipboard, BytesOfAPrivateTypeComeBackWhole)
{
    const std::string data("VLM\0data\xff", 9);
    const unsigned before = vlm::ClipboardSerial();
    vlm::SetClipboardBytes("application/x-vlm-test", data);
    EXPECT_NE(vlm::ClipboardSerial(), before);
    std::string back;
    ASSERT_TRUE(vlm::GetClipboardBytes("application/x-vlm-test", back));
    EXPECT_EQ(back, data);
    EXPECT_FALSE(vlm::GetClipboardBytes("application/x-vlm-other", back));
    // Text put there by another program replaces the data.
    const unsigned serial = vlm::ClipboardSerial();
    QGuiApplication::clipboard()->setText("plain text");
    EXPECT_NE(vlm::ClipboardSerial(), serial);
    EXPECT_FALSE(vlm::GetClipboardBytes("application/x-vlm-test", back));
}
