/*
 * Tests how the console reads numbers from text and how it picks a command for a typed line.
 * ParseNumber and ParseInteger return an empty optional for what they refuse, with or without a
 * given range. The command test registers two names that share a first word and records which
 * handler ran.
 */
#include "platform/core/console.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

TEST(ConsoleNumbers, OnlyAWholeFiniteNumberInRangeIsANumber) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    // The whole text must be the number, so a leading space or a trailing letter refuses it. 1e999
    // is too large even for a double, while 1e39 fits one but not a float.
    const Case cases[] = {
        {"0", 0.0},         {"-2.5", -2.5},        {"1e3", 1000.0},       {"3.0", 3.0},
        {"nan", {}},        {"NaN", {}},           {"inf", {}},           {"-inf", {}},
        {"infinity", {}},   {"1e999", {}},         {"1e39", {}},  // beyond a float
        {"2x", {}},         {"", {}},              {" 1", {}},            {"0x10", {}},
        {"1,5", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Console::ParseNumber(c.text), c.number) << "'" << c.text << "'";
    // Both ends of the range belong to it: 100 passes for 0 to 100, and 100.5 does not.
    EXPECT_EQ(Console::ParseNumber("100", 0, 100), 100.0);
    EXPECT_EQ(Console::ParseNumber("100.5", 0, 100), std::nullopt);
    EXPECT_EQ(Console::ParseNumber("-0.1", 0, 100), std::nullopt);
}

TEST(ConsoleNumbers, AnIntegerIsAWholeNumberInRange) {
    EXPECT_EQ(Console::ParseInteger("3"), 3);
    EXPECT_EQ(Console::ParseInteger("3.0"), 3);
    EXPECT_EQ(Console::ParseInteger("-7"), -7);
    // 1e10 is a whole number but lies beyond a 32-bit int.
    for (const char* text : {"3.5", "1e10", "nan", "inf", "two", ""}) {
        EXPECT_EQ(Console::ParseInteger(text), std::nullopt) << text;
    }
    EXPECT_EQ(Console::ParseInteger("4", 0, 4), 4);
    EXPECT_EQ(Console::ParseInteger("5", 0, 4), std::nullopt);
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

TEST(ConsoleCommands, ATwoWordNameGoesBeforeItsFirstWordsCommand) {
    Console& console = Console::Get();
    std::vector<std::string> heard;
    console.Register("fetch", "fetch thing", [&](const std::vector<std::string>& args) {
        heard.push_back("fetch:" + (args.empty() ? std::string() : args[0]));
        return args.size() == 1 ? CommandResult::Ok() : CommandResult::Fail("usage: fetch thing");
    });
    // Both words of the name are taken off first, so "fetch stick 3" hands over one argument, "3".
    console.Register("fetch stick", "fetch stick N", [&](const std::vector<std::string>& args) {
        heard.push_back("stick:" + std::to_string(args.size()));
        return CommandResult::Ok();
    });
    EXPECT_TRUE(console.Execute("fetch stick 3").ok);
    EXPECT_TRUE(console.Execute("fetch ball").ok);
    CommandResult wrong = console.Execute("fetch");
    EXPECT_EQ(heard, (std::vector<std::string>{"stick:1", "fetch:ball", "fetch:"}));
    // A failing command's message also names the usage of the longer command that begins with the
    // same word.
    EXPECT_EQ(wrong.message, "usage: fetch thing (also: fetch stick N)");
}

}  // namespace
}  // namespace mw
