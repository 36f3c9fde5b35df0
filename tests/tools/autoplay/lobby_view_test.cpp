// What the bot reads off the lobby's labels.
#include <gtest/gtest.h>

#include "tools/autoplay/lobby_view.h"

namespace mw {
namespace {

TEST(LobbyViewTest, ReadsAmountsAsTheMoneyBarShortensThem) {
    struct Case {
        const char* text;
        std::optional<long> amount;
    };
    // The suffix sets the factor: 1.01K is 1.01 × 1000 = 1010 and 2.15B is 2.15 × 1000000000.
    // Labels that are no plain amount give nullopt, which stays distinct from a real 0.
    for (Case c : {Case{"0", 0}, Case{"20", 20}, Case{"999", 999}, Case{"1.01K", 1010}, Case{"1000K", 1000000},
                   Case{"2.15B", 2150000000L}, Case{"MAX", std::nullopt}, Case{"", std::nullopt}, Case{"12Q", std::nullopt},
                   Case{"-5", std::nullopt}})
        EXPECT_EQ(LobbyView::ReadAmount(c.text), c.amount) << c.text;
}

}  // namespace
}  // namespace mw
