/*
 * Checks the string array and string list, the creation of objects by class name, and the
 * rectangle arithmetic. The container test is one running sequence in which each step builds on
 * the content left by the one before, so a step added in the middle changes the values expected
 * later.
 */
#include "platform/core/platform.h"

#include <gtest/gtest.h>

TEST(Collections, ArrayAndListBasics)
{
    CStringArray a;
    a.Add("x");
    a.Add("y");
    a.InsertAt(1, "m");
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.GetAt(1), "m");
    EXPECT_EQ(a.GetAt(7), "");  // out of range reads a default, never past the end
    // Five are asked for and three exist: the count is cut to what is there.
    a.RemoveAt(0, 5);
    EXPECT_EQ(a.GetSize(), 0);
    // Growing an empty array to index 2 also creates elements 0 and 1, hence the size of 3.
    a.SetAtGrow(2, "z");
    EXPECT_EQ(a.GetSize(), 3);

    CStringList l;
    l.AddTail("b");
    l.AddHead("a");
    POSITION pc = l.AddTail("c");
    l.InsertBefore(pc, "bb");
    std::string seen;
    // GetNext returns the element at p and moves p on; it becomes null after the tail.
    for (POSITION p = l.GetHeadPosition(); p;)
        seen += l.GetNext(p).GetString();
    EXPECT_EQ(seen, "abbbc");
    l.RemoveAt(l.Find("bb"));
    EXPECT_EQ(l.GetCount(), 3);
    EXPECT_EQ(l.RemoveTail(), "c");
    EXPECT_EQ(l.GetAt(l.FindIndex(1)), "b");
    CStringList copy(l);
    l.RemoveAll();
    EXPECT_EQ(copy.GetCount(), 2);
}

class CShape : public CObject {
    DECLARE_DYNCREATE(CShape)
};
IMPLEMENT_DYNCREATE(CShape, CObject)
class CBox : public CShape {
    DECLARE_DYNCREATE(CBox)
};
IMPLEMENT_DYNCREATE(CBox, CShape)

TEST(Collections, RuntimeClassesCreateByName)
{
    CObject* o = CRuntimeClass::CreateObject("CBox");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_STREQ(o->GetRuntimeClass()->m_lpszClassName, "CBox");
    // The caller owns the created object.
    delete o;
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
}

TEST(Geometry, RectEdgesAndIntersections)
{
    CRect r(10, 10, 20, 20);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 10)));
    EXPECT_FALSE(r.PtInRect(CPoint(20, 15)));  // right edge excluded
    EXPECT_FALSE(r.PtInRect(CPoint(15, 20)));  // bottom edge excluded
    CRect i;
    EXPECT_TRUE(i.IntersectRect(r, CRect(15, 0, 30, 12)));
    EXPECT_EQ(i, CRect(15, 10, 20, 12));
    // The rectangles merely touch at x = 20, which r excludes, so nothing is shared and the result
    // is reset to null.
    EXPECT_FALSE(i.IntersectRect(r, CRect(20, 10, 30, 20)));
    EXPECT_TRUE(i.IsRectNull());
    CRect n(5, 8, 1, 2);
    n.NormalizeRect();
    EXPECT_EQ(n, CRect(1, 2, 5, 8));
}
