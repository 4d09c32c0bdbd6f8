// The ladder panel without a window: a program, its operand states and live
// values, a simulation for the analog values, and a host answering the
// panel's three services, whose modes, clock and firmware the test sets.
#pragma once
#include "ladder/panel/ladderpanel.h"
#include "ladder/view/rq7ladderview.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace paneltest {

inline CLadderProgramContext Context(const char* header = "KAV LAD Ver:26")
{
    CLadderProgramContext ctx;
    ctx.EditionWord = "KAV";
    ctx.ProgramHeader = header;
    return ctx;
}

struct FakeSimHost : LadderSimHost {
    void SetSimTimer(unsigned, unsigned) override {}
    void KillSimTimer(unsigned) override {}
    LadderSimTime LocalTime() override { return {}; }
    double Milliseconds() override { return 0; }
};

struct FakePanelHost : CLadderPanelWindow, CLadderPanelLink, CLadderPanelDocument {
    int Model = 0;
    BOOL Simulating = FALSE, Online = FALSE, LinkOpen = FALSE;
    float Firmware = 3.0f;
    CString FirmwareText = "3.1";
    LadderSimTime Now;
    CLadderSimulation* Sim = nullptr;
    int Units = 0, RelayUnits = 0;
    int PanelModelCode() const override { return Model; }
    BOOL PanelSimulating() const override { return Simulating; }
    BOOL PanelOnline() const override { return Online; }
    BOOL PanelLinkOpen() const override { return LinkOpen; }
    float PanelFirmware() const override { return Firmware; }
    CString PanelFirmwareText() const override { return FirmwareText; }
    CLadderSimulation* PanelSimulation() override { return Sim; }
    LadderSimTime PanelLocalTime() const override { return Now; }
    CString PanelFormatParamValue(const BYTE* v, int digits, int encoding) const override
    {
        return CRQ7LADDERView::FormatParamValue(v, digits, encoding);
    }
    int PanelExpansionUnits() const override { return Units; }
    int PanelRelayExpansionUnits() const override { return RelayUnits; }
    int Station = 0;
    int PanelStationId() const override { return Station; }
    // What the value entry and the program edits on the LCD asked for.
    int ProgramChanges = 0;
    std::vector<std::pair<CString, int>> CoilForces;
    std::vector<std::pair<char, int>> ParamWrites;
    void PanelProgramEdited(bool) override { ++ProgramChanges; }
    // The repaints the panel asked for: of the whole, and of areas.
    int WholeRedraws = 0;
    std::vector<CRect> RedrawnAreas;
    void PanelRedraw() override { ++WholeRedraws; }
    void PanelRedrawRect(const CRect& area) override { RedrawnAreas.push_back(area); }
    void PanelSendCoilForce(const CString& operand, int on) override { CoilForces.emplace_back(operand, on); }
    void PanelSendElementParameters(char kind, int n) override { ParamWrites.emplace_back(kind, n); }
};

// The text of LCD row r: ASCII glyphs as their characters, other codes as
// {code}.
inline std::string RowText(const int* cells, int r)
{
    std::string s;
    for (int c = 0; c < 16; ++c) {
        const int g = cells[16 * r + c];
        if (g >= 279 && g <= 369)
            s += char(g - 247);
        else
            s += "{" + std::to_string(g) + "}";
    }
    return s;
}

struct PanelFixture : ::testing::Test {
    CLadderProgram program{Context()};
    LadderOperandStates states;
    LadderLiveValues live;
    LadderClock clock;
    FakeSimHost simHost;
    CLadderSimulation sim{program, states, live, simHost};
    FakePanelHost host;
    CLadderPanel panel{program, states, live, clock, host, host, host};

    PanelFixture()
    {
        program.ApplyRowLayout();
        host.Sim = &sim;
        // Wednesday 2026-12-09 14:07 on the PC.
        host.Now.Year = 2026, host.Now.Month = 12, host.Now.Day = 9, host.Now.Weekday = 3;
        host.Now.Hour = 14, host.Now.Minute = 7;
    }
    std::string Row(int r) const { return RowText(panel.Display().Cells(), r); }
    std::string ComposedRow(int screen, int r) const { return RowText(panel.TextScreens().Cells(screen), r); }
    // Text screen n's row r from a string of up to 16 bytes (the rest blank).
    void ScreenRow(int n, int r, const std::string& bytes)
    {
        BYTE* row = program.TextScreens[n] + 16 * r;
        std::memset(row, ' ', 16);
        std::memcpy(row, bytes.data(), std::min<std::size_t>(16, bytes.size()));
    }
    BYTE* Rec(ParamTable t, int n) { return program.Params.Record(t, n); }
};

} // namespace paneltest
