#include "platform/core/console.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

TEST(ConsoleNumbers, OnlyAWholeFiniteNumberInRangeIsANumber) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"0", 0.0},         {"-2.5", -2.5},        {"1e3", 1000.0},       {"3.0", 3.0},
        {"nan", {}},        {"NaN", {}},           {"inf", {}},           {"-inf", {}},
        {"infinity", {}},   {"1e999", {}},         {"1e39", {}},  // beyond a float
        {"2x", {}},         {"", {}},              {" 1", {}},            {"0x10", {}},
        {"1,5", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Console::ParseNumber(c.text), c.number) << "'" << c.text << "'";
    EXPECT_EQ(Console::ParseNumber("100", 0, 100), 100.0);
    EXPECT_EQ(Console::ParseNumber("100.5", 0, 100), std::nullopt);
    EXPECT_EQ(Console::ParseNumber("-0.1", 0, 100), std::nullopt);
}

TEST(ConsoleNumbers, AnIntegerIsAWholeNumberInRange) {
    EXPECT_EQ(Console::ParseInteger("3"), 3);
    EXPECT_EQ(Console::ParseInteger("3.0"), 3);
    EXPECT_EQ(Console::ParseInteger("-7"), -7);
    for (const char* text : {"3.5", "1e10", "nan", "inf", "two", ""}) {
        EXPECT_EQ(Console::ParseInteger(text), std::nullopt) << text;
    }
    EXPECT_EQ(Console::ParseInteger("4", 0, 4), 4);
    EXPECT_EQ(Console::ParseInteger("5", 0, 4), std::nullopt);
}

}  // namespace
}  // namespace mw
