// A test sets up the diagram it needs as a document and shows it: the
// diagram the view shows, taken out of it, changed by `change`, and shown in
// the view again.
#pragma once
#include "fbd/model/diagrammodel.h"
#include "fbd/view/vorlopcview.h"

template <class Change>
void ShowChangedDiagram(CVorloPCView& view, Change change)
{
    CDiagramModel diagram;
    view.ShowDiagram(diagram);
    change(diagram);
    view.ShowDiagram(diagram);
}
