// CDiagramHolder: a window that shows a diagram. The document finds the
// diagram of its view through it, without knowing the view's class.
#pragma once

class CDiagramModel;

class CDiagramHolder {
public:
    virtual ~CDiagramHolder() = default;
    // The diagram the window shows and edits.
    virtual CDiagramModel& Diagram() = 0;
    virtual const CDiagramModel& Diagram() const = 0;
};
