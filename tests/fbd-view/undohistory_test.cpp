// The undo history on its own: a new edit after Undo drops the steps that
// Redo would have brought back; a step past either end moves nothing; the
// step an automatic layout pushed gives way to its caller's.
#include "fbd/view/undohistory.h"

#include <gtest/gtest.h>

namespace {

// A state told apart by its page count.
CDiagramSnapshot State(int pagesDown)
{
    CDiagramSnapshot s;
    s.PagesDown = pagesDown;
    return s;
}

} // namespace

TEST(UndoHistory, ANewEditAfterUndoDropsTheRedoStepsAndNoStepGoesPastAnEnd)
{
    CUndoHistory h;
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.CanRedo());
    h.Reset(State(1));
    h.Push(State(2));
    h.Push(State(3));
    EXPECT_EQ(h.Position(), 2);
    EXPECT_EQ(h.Newest(), 2);

    const CDiagramSnapshot* back = h.Step(-1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->PagesDown, 2);
    EXPECT_TRUE(h.CanRedo());

    // The edit made after Undo replaces state 3: Redo has nothing left.
    h.Push(State(4));
    EXPECT_EQ(h.StepCount(), 3u);
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.At(2).PagesDown, 4);

    // Past the newest step and before the first nothing moves.
    EXPECT_EQ(h.Step(+1), nullptr);
    EXPECT_EQ(h.Position(), 2);
    ASSERT_NE(h.Step(-2), nullptr);
    EXPECT_EQ(h.Step(-1), nullptr);
    EXPECT_EQ(h.Position(), 0);
    EXPECT_FALSE(h.CanUndo());

    // Reset keeps the one state it is given.
    h.Reset(State(7));
    EXPECT_EQ(h.StepCount(), 1u);
    EXPECT_EQ(h.Newest(), 0);
    EXPECT_EQ(h.At(0).PagesDown, 7);
}

TEST(UndoHistory, TheLayoutsOwnStepGivesWayToItsCallers)
{
    CUndoHistory h;
    h.Reset(State(1));
    h.Push(State(2)); // the layout's own step, before it lays out
    h.GiveWayOneStep();
    h.Push(State(3)); // the caller's step after the layout
    EXPECT_EQ(h.StepCount(), 2u);
    const CDiagramSnapshot* back = h.Step(-1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->PagesDown, 1);
    // Not below the first step.
    h.GiveWayOneStep();
    h.GiveWayOneStep();
    EXPECT_EQ(h.Position(), 0);
}
