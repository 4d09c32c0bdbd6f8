// Locale settings for a test, put back afterwards.
#pragma once

#include "platform/core/platform.h"

#include <gtest/gtest.h>

// Gives a test month-first or day-first number and date settings through a global call. Nothing is
// set until the test calls one of the two helpers. TearDown restores the defaults and the test
// clock, so the next test does not inherit them.
class LocaleTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        vlm::ResetLocaleSettings();
        vlm::TestClock::Reset();
    }
    static void MonthFirst()
    {
        vlm::LocaleSettings s;
        s.decimal = ".";
        s.group = ",";
        s.negativeSign = "-";
        s.dateSeparator = "/";
        s.dateOrder = vlm::DateOrder::MonthFirst;
        s.shortDate = "M/d/yyyy";
        vlm::SetLocaleSettings(s);
    }
    static void DayFirst()
    {
        vlm::LocaleSettings s;
        s.decimal = ",";
        s.group = ".";
        s.negativeSign = "-";
        s.dateSeparator = ".";
        s.dateOrder = vlm::DateOrder::DayFirst;
        s.shortDate = "dd.MM.yyyy";
        vlm::SetLocaleSettings(s);
    }
};
