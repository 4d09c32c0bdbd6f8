// A test sets up the program it needs as a document and shows it: a copy of
// the program the view shows, changed by `change`, handed back to the view.
#pragma once
#include "ladder/model/ladderprogram.h"
#include "ladder/view/rq7ladderview.h"

template <class Change>
void ShowChangedProgram(CRQ7LADDERView& view, Change change)
{
    CLadderProgram program = view.Program();
    change(program);
    view.ShowProgram(program);
}
