#pragma once
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mw {

// The balance report: the runs of the bot on each level, summed up per level.
class BalanceTable {
public:
    // One run as its report tells it; cause is set for a run that was not won.
    struct Run {
        bool won = false;
        double seconds = 0.0;   // game seconds to the verdict
        double money = 0.0;     // level money at the end
        double damage = 0.0;    // health lost
        bool died = false;      // the rider was dead at the end (a death counts only in a loss)
        std::string cause;      // "enemy", "unseen", "timeout", "error"
    };

    // Reads a run from its report (null: the run wrote none).
    static Run FromReport(const nlohmann::json& report);

    void Add(int levelNumber, int skin, const Run& run);
    void Print(std::ostream& out) const;
    nlohmann::json Json() const;

private:
    struct Level {
        int skin = 0;
        std::vector<Run> runs;
    };
    struct Summary {
        int runs = 0, wins = 0, deaths = 0;
        double winRate = 0.0, medianSecondsToWin = 0.0, money = 0.0, damage = 0.0;
        std::map<std::string, int> losses;
    };
    static Summary Summarize(const Level& level);
    static std::string LossesText(const std::map<std::string, int>& losses);

    std::map<int, Level> levels_;
};

}  // namespace mw
