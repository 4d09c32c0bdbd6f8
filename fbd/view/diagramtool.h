// One editing tool of the diagram view as the mouse meets it: what a
// left-button press, a pointer move and the button's release do with the
// select, connect, cutter, block and comments tools. The view's mouse
// handlers convert the point, deal with what is no tool (the front panel,
// the page indicator, the simulation, monitoring) and hand the rest to the
// tool CEditTool::Active() names. Each tool is a class of its own in
// fbd/view/tools, made by the functions at the end.
#pragma once
#include "platform/core/platform.h"
#include "platform/core/geometry.h"

#include <memory>

class CVorloPCView;

// Where the pointer is, in the measures the tools use.
struct ToolPointer {
    UINT Flags = 0; // the message's key-state flags (MK_LBUTTON, MK_SHIFT, ...)
    CPoint Client;  // client pixels
    CPoint Logical; // logical pixels: the client point plus the scroll position
    CPoint Unit;    // diagram units
    CPoint Scroll;  // the scroll position
    int Pin = 0;    // an armed tool's move: the pin under the pointer (id; 0 or less none)
};

class CDiagramTool {
public:
    explicit CDiagramTool(CVorloPCView& view) : m_view(view) {}
    virtual ~CDiagramTool() = default;
    CDiagramTool(const CDiagramTool&) = delete;
    CDiagramTool& operator=(const CDiagramTool&) = delete;

    // The left button went down at the pointer.
    virtual void Press(const ToolPointer& at) = 0;
    // The pointer moved, with or without buttons held.
    virtual void Move(const ToolPointer& at) = 0;
    // The left button came up; the view repaints and restarts the rubber
    // band after it.
    virtual void Release(const ToolPointer& at) { (void)at; }

protected:
    // The Comments, Connect and Cuter cursors show this far inside the
    // pages' right and bottom edges (logical pixels).
    static constexpr int kCursorMarginRight = 15;
    static constexpr int kCursorMarginBottom = 10;

    CVorloPCView& View() const { return m_view; }
    // What ends every press the tool does not cut short: the selection
    // rectangle starts at the pressed point.
    void EndPress(const ToolPointer& at) const;
    // Whether the pointer lies in the pages' area less `right` pixels at its
    // right edge and `bottom` pixels at its bottom edge.
    bool InPages(const ToolPointer& at, int right, int bottom) const;
    // The whole view repaints and shows cursor `id` (0 the arrow).
    void RedrawWithCursor(UINT id) const;

private:
    CVorloPCView& m_view;
};

// The tools, each in its file of fbd/view/tools.
std::unique_ptr<CDiagramTool> MakeSelectTool(CVorloPCView& view);
std::unique_ptr<CDiagramTool> MakeCuterTool(CVorloPCView& view);
std::unique_ptr<CDiagramTool> MakeBlockTool(CVorloPCView& view);
std::unique_ptr<CDiagramTool> MakeCommentsTool(CVorloPCView& view);
std::unique_ptr<CDiagramTool> MakeConnectTool(CVorloPCView& view);
