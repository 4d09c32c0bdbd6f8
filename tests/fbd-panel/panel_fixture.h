// A front panel without a window: the hooks answered by the test, the
// resource library of the diagram editor loaded, and a diagram to find the
// input blocks in. Records every key handler the mouse reached.
#pragma once
#include "fbd/model/diagrammodel.h"
#include "platform/gui/dc.h"
#include "fbd/panel/frontpanel.h"
#include "platform/core/resourcelib.h"
#include "tests/harness/testenv.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace paneltest {

class TestPanel : public CPanelWindow, public CPanelLink, public CPanelDocument, public CFrontPanel {
public:
    TestPanel() : CFrontPanel(*this, *this, *this) {}
    int code = 0;
    BOOL sim = FALSE, online = FALSE, linkOpen = FALSE;
    float firmware = 3.0f;
    CString version = "KAV Ver:3.6";
    int displayWidth = 1024;
    CDiagramModel diagram;
    std::vector<int> keys;     // handlers reached, in order
    std::vector<UINT> cursors; // cursors set, in order
    int redraws = 0, modified = 0;
    BYTE user[60][32] = {};

    int PanelModelCode() const override { return code; }
    BOOL PanelSimulating() const override { return sim; }
    BOOL PanelOnline() const override { return online; }
    BOOL PanelLinkOpen() const override { return linkOpen; }
    float PanelFirmware() const override { return firmware; }
    CString PanelVersionText() const override { return version; }
    int PanelDisplayWidth() const override { return displayWidth; }
    CItemBase* PanelFindBlock(const CString& name) const override { return diagram.GetBlock(name); }
    CAnalogChannels& PanelAnalogChannels() override { return diagram.Analog(); }
    const BYTE* PanelUserGlyph(int n) const override { return user[n]; }
    void PanelSetCursor(UINT id) override { cursors.push_back(id); }
    void PanelRedraw() override { ++redraws; }
    void PanelDocModified() override { ++modified; }
    void OnPanelKeyTopLeft(UINT, CPoint) override { keys.push_back(0); }
    void OnPanelKeyTopRight(UINT, CPoint) override { keys.push_back(1); }
    void OnPanelKeyBottomLeft() override { keys.push_back(2); }
    void OnPanelKeyBottomRight(UINT, CPoint) override { keys.push_back(3); }
    void OnPanelKeyUp(UINT, CPoint) override { keys.push_back(4); }
    void OnPanelKeyDown(UINT, CPoint) override { keys.push_back(5); }
    void OnPanelKeyLeft(UINT, CPoint) override { keys.push_back(6); }
    void OnPanelKeyRight(UINT, CPoint) override { keys.push_back(7); }

    // A block of that type and name in the diagram.
    CItemBase* AddBlock(int type, const char* name)
    {
        CItemBase* b = diagram.CreateBlock(type);
        b->m_strName = name;
        diagram.AddBlockWithPins(b);
        return b;
    }
    // Clicks at a canvas point (no scrolling here).
    void Click(CPoint p, UINT flags = MK_LBUTTON)
    {
        OnPanelLButtonDown(flags, p);
        OnPanelLButtonUp(0, p);
    }
    // The painted panel as a picture.
    QImage Paint()
    {
        QImage img(Picture().Width() + 1, Picture().Height() + 40, QImage::Format_RGB32);
        img.fill(Qt::gray);
        CDC dc;
        dc.CreateDeviceDC(&img, FALSE);
        DrawPanelView(&dc);
        dc.DeleteDC();
        return img;
    }
};

// A point inside key k's region: the centre of its points, moved a little
// towards the first point for the triangles' sake.
inline CPoint InsideKey(const CFrontPanel& p, int key)
{
    CRect box;
    p.Picture().KeyRegion(key).GetRgnBox(&box);
    for (int dy = 0; dy < box.Height(); ++dy)
        for (int dx = 0; dx < box.Width(); ++dx) {
            // Search outward from the box's centre for a point of this key alone.
            int x = box.left + box.Width() / 2 + ((dx & 1) ? -(dx / 2) : dx / 2);
            int y = box.top + box.Height() / 2 + ((dy & 1) ? -(dy / 2) : dy / 2);
            if (p.HitTestPanelKey(x, y) == key)
                return CPoint(x, y);
        }
    return CPoint(-1, -1);
}

class PanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!s_lib) {
            s_lib = LoadLibrary((testenv::BinDir() + "/BlkRes.res").c_str());
            ASSERT_NE(s_lib, nullptr);
        }
        AfxSetResourceHandle(s_lib);
    }
    void SetUp() override
    {
        AfxSetResourceHandle(s_lib);
        panel.LoadPanelBitmaps();
    }
    TestPanel panel;
    static inline HMODULE s_lib = nullptr;
};

// Where pictures of the tests go: the build tree, kept for looking at.
inline std::string ShotDir()
{
    std::string dir = testenv::OutputSubdir("panel-shots");
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace paneltest
