/*
 * Checks the string class on text held as GB18030 bytes: conversion to and from UTF-8, case
 * changes, formatting, cutting, searching, editing, comparing and direct buffer access. Lengths
 * and positions count bytes, not characters. Several tests edit one string step by step, so an
 * expected value depends on all the edits before it.
 */
#include "platform/core/platform.h"

#include <gtest/gtest.h>

#include <thread>

TEST(CString, Gb18030RoundTripThroughUnicode)
{
    // "置" is D6 C3 in GB2312/GB18030, U+7F6E in Unicode (E7 BD AE in UTF-8).
    CString gb("\xD6\xC3" "A");
    // Two bytes for the Chinese character and one for A.
    EXPECT_EQ(gb.GetLength(), 3);
    EXPECT_EQ(gb.ToUtf8(), "\xE7\xBD\xAE" "A");
    EXPECT_EQ(CString::FromUtf8("\xE7\xBD\xAE" "A"), gb);
    // A four-byte GB18030 character (U+20000) survives the round trip.
    std::string utf8 = "\xF0\xA0\x80\x80";
    EXPECT_EQ(CString::FromUtf8(utf8).GetLength(), 4);
    EXPECT_EQ(CString::FromUtf8(utf8).ToUtf8(), utf8);
    // A broken sequence does not stop the conversion, nor reach into the next
    // one on the same thread.
    EXPECT_EQ(CString("a\xD6").ToUtf8(), "a\xEF\xBF\xBD");
    EXPECT_EQ(CString("\xC3").ToUtf8(), "\xEF\xBF\xBD");
    // Both bytes of the cut-off sequence become a question mark of their own, whereas an
    // incomplete GB18030 character above gives one U+FFFD.
    EXPECT_EQ(CString::FromUtf8("\xE7\xBD").GetString(), std::string("??"));
    EXPECT_EQ(gb.ToUtf8(), "\xE7\xBD\xAE" "A");
    EXPECT_EQ(CString::FromUtf8("\xE7\xBD\xAE" "A"), gb);
    // Another thread converts as this one does.
    std::string other;
    // join waits for the thread to end, so other is complete before it is compared.
    std::thread([&] { other = gb.ToUtf8(); }).join();
    EXPECT_EQ(other, "\xE7\xBD\xAE" "A");
}

TEST(CString, CaseChangesLeaveDoubleByteCharactersAlone)
{
    // Taken singly as Latin-1, D6 and C3 are capital letters that lowering would turn into F6 and
    // E3; they must be recognised as one character.
    CString s("ab\xD6\xC3z");
    s.MakeUpper();
    EXPECT_EQ(s, "AB\xD6\xC3Z");
    s.MakeLower();
    EXPECT_EQ(s, "ab\xD6\xC3z");
}

TEST(CString, FormatCases)
{
    struct Case {
        CString got;
        const char* want;
    };
    // A generic lambda hands the arguments on with their own types, which Format compares with the
    // placeholders.
    auto f = [](auto... a) {
        CString s;
        s.Format(a...);
        return s;
    };
    // %hd keeps the low 16 bits: 70000 - 65536 = 4464. With %*d the width 4 comes from the
    // arguments, so 42 gets two blanks.
    Case cases[] = {
        {f("%d-%u", -5, 7u), "-5-7"},
        {f("%02X", 0xAB), "AB"},
        {f("%02X", 10), "0A"},
        {f("%04x", 0xbeef), "beef"},
        {f("%5.1f|%-4d|", 3.14159, 7), "  3.1|7   |"},
        {f("%s/%s", CString("a"), "b"), "a/b"},
        {f("%c%c", 'O', 'K'), "OK"},
        {f("%ld %lld", 123456789L, 1LL << 40), "123456789 1099511627776"},
        {f("%*d", 4, 42), "  42"},
        {f("100%%"), "100%"},
        {f("%hd", 70000), "4464"},
        {f("%I64d", (long long)-1), "-1"},
        {f("%.2f", 2.0f), "2.00"},
        // Placeholders that do not fit their arguments leave the text as it stands.
        {f("%s", 5), "%s"},
        {f("%d", "x"), "%d"},
        {f("%d %d", 1), "%d %d"},
        {f("%d", 1, 2), "%d"},
        {f("%f", 3), "%f"},
        {f("%n", 3), "%n"},
        {f("%ls", "w"), "%ls"},
        {f("tail %"), "tail %"},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.got, CString(c.want)) << c.want;
}

TEST(CString, SubstringsClampLikeTheClassLibrary)
{
    CString s("Hello");
    EXPECT_EQ(s.Mid(1, 3), "ell");
    EXPECT_EQ(s.Mid(3), "lo");
    EXPECT_EQ(s.Mid(10), "");
    // The negative start moves to 0 and the count of 2 stays whole, which gives "He" and not an
    // empty string.
    EXPECT_EQ(s.Mid(-2, 2), "He");
    EXPECT_EQ(s.Mid(4, 10), "o");
    EXPECT_EQ(s.Left(9), "Hello");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(2), "lo");
    EXPECT_EQ(s.Right(20), "Hello");
    EXPECT_EQ(s.GetAt(99), '\0');
    s.SetAt(99, 'x');
    EXPECT_EQ(s, "Hello");
}

TEST(CString, SearchAndEdit)
{
    CString s("a,b,,c");
    EXPECT_EQ(s.Find(','), 1);
    EXPECT_EQ(s.Find(',', 2), 3);
    EXPECT_EQ(s.Find(",,"), 3);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.Find(',', 100), -1);
    EXPECT_EQ(s.ReverseFind(','), 4);
    // Finds the earliest position of either character: b at 2 comes before c at 5, whatever their
    // order in the set.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    EXPECT_EQ(s.Replace(",,", ";"), 1);
    EXPECT_EQ(s, "a,b;c");
    EXPECT_EQ(s.Replace(',', '.'), 1);
    EXPECT_EQ(s.Remove('.'), 1);
    EXPECT_EQ(s, "ab;c");
    // Insert and Delete return the new length, while Replace and Remove return how many matches
    // they handled.
    EXPECT_EQ(s.Insert(0, 'X'), 5);
    EXPECT_EQ(s.Insert(99, "END"), 8);
    EXPECT_EQ(s, "Xab;cEND");
    EXPECT_EQ(s.Delete(1, 2), 6);
    // Four characters stay before position 4; the count of 50 is cut to the two that follow.
    EXPECT_EQ(s.Delete(4, 50), 4);
    EXPECT_EQ(s, "X;cE");

    CString t("  \t x y \r\n");
    t.Trim();
    EXPECT_EQ(t, "x y");
    CString u("xxabxx");
    u.TrimLeft('x');
    EXPECT_EQ(u, "abxx");
    // The argument is a set of characters, not a suffix: x, x and b go in turn until a stops it.
    u.TrimRight("bx");
    EXPECT_EQ(u, "a");
}

TEST(CString, CompareAndOperators)
{
    CString a("abc");
    EXPECT_EQ(a.Compare("abd"), -1);
    EXPECT_EQ(a.Compare("abc"), 0);
    EXPECT_EQ(a.CompareNoCase("ABC"), 0);
    EXPECT_TRUE(a == "abc");
    EXPECT_TRUE("abc" == a);
    EXPECT_TRUE(a != CString("ABC"));
    EXPECT_EQ(a + "d" + 'e', "abcde");
    a += 'x';
    EXPECT_EQ(a, "abcx");
    EXPECT_EQ(a[1], 'b');
}

TEST(CString, Buffers)
{
    CString s;
    char* p = s.GetBuffer(10);
    // GetBuffer(10) gives room for ten characters and the terminator, hence the 11. ReleaseBuffer
    // without a length then takes the text up to the zero.
    std::snprintf(p, 11, "%s", "hi");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hi");
    p = s.GetBufferSetLength(4);
    p[2] = 'y';
    p[3] = 'o';
    // The explicit length is needed because p[2] has overwritten the zero that ended "hi".
    s.ReleaseBuffer(4);
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(CString("ab\0cd", 5).GetLength(), 5);
}
