// Drives a validating edit over a plain string model with a small script:
// characters are typed as they stand; {DEL}, {LEFT}, {RIGHT}, {UP}, {DOWN},
// {BS} are keys, {CUT} and {CLEAR} the clipboard commands, {PASTE:text}
// a paste of text, {SEL:a,b} selects a..b.
#pragma once

#include "controls/editmodel.h"
#include "platform/core/winconst.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

inline void RunScript(CFilterEdit& edit, CEditModel& model, const std::string& script)
{
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            edit.DoChar(static_cast<unsigned char>(script[i]));
            continue;
        }
        std::size_t close = script.find('}', i);
        ASSERT_NE(close, std::string::npos) << script;
        std::string cmd = script.substr(i + 1, close - i - 1);
        i = close;
        if (cmd == "DEL")
            edit.DoKeyDown(VK_DELETE);
        else if (cmd == "LEFT")
            edit.DoKeyDown(VK_LEFT);
        else if (cmd == "RIGHT")
            edit.DoKeyDown(VK_RIGHT);
        else if (cmd == "UP")
            edit.DoKeyDown(VK_UP);
        else if (cmd == "DOWN")
            edit.DoKeyDown(VK_DOWN);
        else if (cmd == "BS")
            edit.DoChar(0x08);
        else if (cmd == "CUT")
            edit.DoCut();
        else if (cmd == "CLEAR")
            edit.DoClear();
        else if (cmd.rfind("PASTE:", 0) == 0) {
            model.m_clipboard = cmd.substr(6).c_str();
            edit.DoPaste();
        } else if (cmd.rfind("SEL:", 0) == 0) {
            int a = std::atoi(cmd.c_str() + 4);
            int b = std::atoi(cmd.c_str() + cmd.find(',') + 1);
            model.SetSel(a, b);
        } else {
            FAIL() << "unknown step {" << cmd << "}";
        }
    }
}

// One row of a typing table: starting text and selection, the script, and
// the text and selection it must leave.
struct TypingCase {
    const char* text;
    int start, end;
    const char* script;
    const char* wantText;
    int wantStart, wantEnd;
};

template <class MakeEdit>
void CheckTable(MakeEdit make, const TypingCase* cases, std::size_t n)
{
    for (std::size_t k = 0; k < n; ++k) {
        const TypingCase& c = cases[k];
        auto edit = make();
        CEditModel model(c.text, c.start, c.end);
        edit->AttachSurface(&model);
        RunScript(*edit, model, c.script);
        int s, e;
        model.GetSel(s, e);
        EXPECT_EQ(std::string(model.GetText()), std::string(c.wantText))
            << "row " << k << ": \"" << c.text << "\" [" << c.start << "," << c.end << "] script \"" << c.script << "\"";
        if (c.wantStart >= 0) {
            EXPECT_EQ(s, c.wantStart) << "row " << k << " selection start, script \"" << c.script << "\"";
            EXPECT_EQ(e, c.wantEnd) << "row " << k << " selection end, script \"" << c.script << "\"";
        }
        edit->AttachSurface(nullptr);
    }
}
