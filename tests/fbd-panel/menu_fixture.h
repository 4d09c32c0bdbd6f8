// A front panel whose keys run the relay's own menus: the hooks answered by
// the test (model, modes, link, the commands the pages run), keys pressed with
// the mouse on the laid-out panel, and the LCD read back as text.
#pragma once
#include "tests/fbd-panel/panel_fixture.h"

#include "link/modprotocol.h"

#include <string>

namespace paneltest {

// One object is both the panel and everything the panel asks: hook calls come back to the fields
// below, which a test sets beforehand as answers or reads afterwards as counts and logs.
class MenuPanel : public CPanelWindow, public CPanelLink, public CPanelDocument, public CFrontPanel {
public:
    // The three hook bases are listed before CFrontPanel, so they exist when it receives
    // references to them. The fields of MenuPanel are built only after that, so the CFrontPanel
    // constructor must not call a hook.
    MenuPanel() : CFrontPanel(*this, *this, *this) {}
    int code = 0;
    BOOL sim = FALSE, online = FALSE, linkOpen = FALSE;
    float firmware = 3.0f;
    CString firmwareText = "3.0";
    int station = 1;
    int redraws = 0, modified = 0, settingsChanged = 0;
    int runs = 0, stops = 0, writes = 0, reads = 0, clears = 0;
    std::vector<UINT> messages;
    std::vector<UINT> timersSet, timersKilled;
    int menuMask = 0;
    OperandCapacities caps;
    CModuleProtocol protocol;
    CDiagramModel diagram;
    // A fixed local time: Saturday 2026-12-12 18:34.
    int localYear = 2026, localMonth = 12, localDay = 12, localWeekday = 6, localHour = 18, localMinute = 34;

    int PanelModelCode() const override { return code; }
    BOOL PanelSimulating() const override { return sim; }
    BOOL PanelOnline() const override { return online; }
    BOOL PanelLinkOpen() const override { return linkOpen; }
    float PanelFirmware() const override { return firmware; }
    CString PanelFirmwareText() const override { return firmwareText; }
    CItemBase* PanelFindBlock(const CString&) const override { return nullptr; }
    void PanelRedraw() override { ++redraws; }
    CAnalogChannels& PanelAnalogChannels() override { return diagram.Analog(); }
    const CDiagramModel* PanelDiagram() const override { return &diagram; }
    CDiagramModel* PanelEditDiagram() override { return &diagram; }
    void PanelDocModified() override { ++modified; }
    void PanelSettingsChanged() override { ++settingsChanged; }
    // The protocol is handed out only while linkOpen is set, which keeps this answer in step with
    // PanelLinkOpen.
    CModuleProtocol* PanelProtocol() override { return linkOpen ? &protocol : nullptr; }
    int PanelStationNumber() const override { return station; }
    void PanelSetStationNumber(int n) override { station = n; }
    // Run and stop also switch the menus' running state at once, as if the module had obeyed;
    // write, read and clear are only counted.
    void PanelRun() override { ++runs, Menus().SetRunning(1); }
    void PanelStop() override { ++stops, Menus().SetRunning(0); }
    void PanelWriteProgram() override { ++writes; }
    void PanelReadProgram() override { ++reads; }
    void PanelClearProgram() override { ++clears; }
    void PanelShowMessage(UINT id) override { messages.push_back(id); }
    // Only the id is logged and no timer is started, so a test that needs a tick has to bring it
    // about itself.
    void PanelSetTimer(UINT id, UINT) override { timersSet.push_back(id); }
    void PanelKillTimer(UINT id) override { timersKilled.push_back(id); }
    int PanelMenuMask() const override { return menuMask; }
    OperandCapacities PanelModelCapacities() const override { return caps; }
    void PanelLocalTime(int& y, int& mo, int& d, int& w, int& h, int& mi) const override
    {
        y = localYear, mo = localMonth, d = localDay, w = localWeekday, h = localHour, mi = localMinute;
    }

    // Row r of the LCD buffer as text (glyphs without a character read blank).
    std::string Row(int r) const
    {
        std::string s;
        for (int c = 0; c < 16; ++c) {
            // Glyph codes of plain characters are the character code plus 247: 315 - 247 = 68 is
            // 'D'. This reads the buffer, not the picture, so rows outside the visible window can
            // be checked too.
            const int g = Lcd().Cell(16 * r + c) - 247;
            s += (g > 32 && g < 127) ? char(g) : ' ';
        }
        // Trailing blanks are dropped so that expected texts need no padding to 16 characters;
        // leading blanks stay.
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
    void Click(CPoint p)
    {
        OnPanelLButtonDown(MK_LBUTTON, p);
        OnPanelLButtonUp(0, p);
    }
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

class MenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The handle is shared by all suites built on this fixture, so the library is loaded just
        // once however often this runs.
        if (!s_lib) {
            s_lib = LoadLibrary((testenv::BinDir() + "/BlkRes.res").c_str());
            ASSERT_NE(s_lib, nullptr);
        }
        AfxSetResourceHandle(s_lib);
    }
    void SetUp() override
    {
        // The resource handle is set before the bitmaps are loaded from it, and again for each
        // test in case another fixture changed it. The layout has to exist before Press can find a
        // key, and OpenEntry counts on starting from the status screen.
        AfxSetResourceHandle(s_lib);
        panel.LoadPanelBitmaps();
        panel.LayoutPanel();
        panel.BuildStatusScreen();
    }
    // One click on a key, as the user makes it.
    void Press(int key, int times = 1)
    {
        // A negative x means that no point of the key was found. The ASSERT leaves only Press, not
        // the test that called it.
        const CPoint p = InsideKey(panel, key);
        ASSERT_GE(p.x, 0);
        for (int i = 0; i < times; ++i)
            panel.Click(p);
    }
    void Select() { Press(PANEL_KEY_BOTTOM_RIGHT); }
    void Back() { Press(PANEL_KEY_BOTTOM_LEFT); }
    void Edit() { Press(PANEL_KEY_TOP_RIGHT); }
    void Up(int n = 1) { Press(PANEL_KEY_UP, n); }
    void Down(int n = 1) { Press(PANEL_KEY_DOWN, n); }
    // From the status screen into the main menu and onto entry `entry`.
    void OpenEntry(int entry)
    {
        // The first press opens the main menu with the cursor expected on entry 0; each Down then
        // moves it one row of 16 cells, so entry 3 puts it at cell 48. Called with the cursor left
        // on another entry, the check below fails before Select can open the wrong page.
        Back();
        ASSERT_EQ(panel.Menus().Mode(), 2);
        Down(entry);
        ASSERT_EQ(panel.Lcd().Cursor(), 16 * entry);
        Select();
    }
    void Shot(const char* name)
    {
        panel.Paint(); // the cursor's glyph goes into its cell for the next paint
        panel.Paint().save(QString::fromStdString(ShotDir() + "/" + name + ".png"));
    }
    MenuPanel panel;
    static inline HMODULE s_lib = nullptr;
};

} // namespace paneltest
