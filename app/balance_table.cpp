/*
 * Turns the JSON reports of single bot runs into one summary row per level. FromReport reduces a
 * report to a Run, Add files it under its level number, and Print and Json each call Summarize
 * afresh, so both show the same figures and runs can be added between them. The levels sit in an
 * ordered map, so rows come out by rising level number whatever the order of adding.
 */
#include "app/balance_table.h"

#include <algorithm>
#include <cstdio>

namespace mw {

BalanceTable::Run BalanceTable::FromReport(const nlohmann::json& report) {
    Run run;
    if (!report.is_object()) {
        run.cause = "error";
        return run;
    }
    // A report without this path gives an empty list, and so an empty level whose verdict falls
    // back to "none". The last entry is the one that counts if the bot played several levels.
    const nlohmann::json levels = report.value("/autoplay/levels"_json_pointer, nlohmann::json::array());
    const nlohmann::json level = levels.empty() ? nlohmann::json::object() : levels.back();
    std::string verdict = level.value("verdict", "none");
    run.won = verdict == "completed";
    run.seconds = level.value("seconds", 0.0);
    run.damage = level.value("health_lost", 0.0);
    run.money = report.value("level_money", 0.0);
    run.died = report.value("rider_dead", false);
    // No verdict means that the run ended before the level did, hence a timeout. A won run keeps
    // an empty cause.
    if (!run.won) run.cause = verdict == "none" ? "timeout" : level.value("cause", "unseen");
    return run;
}

void BalanceTable::Add(int levelNumber, int skin, const Run& run) {
    // The first run of a level creates its entry. The skin is kept once per level, so the last one
    // added is the one shown.
    Level& level = levels_[levelNumber];
    level.skin = skin;
    level.runs.push_back(run);
}

// Runs with the cause "error" count too: they add no money or damage but still lower the win rate
// and both averages.
BalanceTable::Summary BalanceTable::Summarize(const Level& level) {
    Summary summary;
    std::vector<double> winSeconds;
    for (const Run& run : level.runs) {
        ++summary.runs;
        summary.money += run.money;
        summary.damage += run.damage;
        if (run.died && !run.won) ++summary.deaths;  // a rider struck down after its win lost nothing
        if (run.won) {
            ++summary.wins;
            winSeconds.push_back(run.seconds);
        } else {
            ++summary.losses[run.cause];
        }
    }
    if (summary.runs == 0) return summary;
    // The cast keeps the fraction: 3 wins in 10 runs give 0.3, where integer division would give
    // 0.
    summary.winRate = static_cast<double>(summary.wins) / summary.runs;
    // Until here money and damage hold totals; from here on they are averages per run.
    summary.money /= summary.runs;
    summary.damage /= summary.runs;
    std::sort(winSeconds.begin(), winSeconds.end());
    size_t n = winSeconds.size();
    // Wins after 20, 30, 50 and 60 seconds give (30 + 50) / 2 = 40; with three wins the middle one
    // is taken.
    if (n > 0) summary.medianSecondsToWin = n % 2 ? winSeconds[n / 2] : (winSeconds[n / 2 - 1] + winSeconds[n / 2]) / 2;
    return summary;
}

// Gives text such as "enemy 2, timeout 1", ordered by cause because the map is, or "-" when
// nothing was lost.
std::string BalanceTable::LossesText(const std::map<std::string, int>& losses) {
    std::string text;
    for (const auto& [cause, count] : losses) text += (text.empty() ? "" : ", ") + cause + " " + std::to_string(count);
    return text.empty() ? "-" : text;
}

void BalanceTable::Print(std::ostream& out) const {
    char line[256];
    std::snprintf(line, sizeof line, "%-6s %-5s %-5s %-9s %-13s %-8s %-7s %-7s %s\n", "level", "skin", "runs", "win rate",
                  "median win s", "money", "damage", "deaths", "losses");
    out << line;
    for (const auto& [number, level] : levels_) {
        Summary s = Summarize(level);
        char median[32] = "-";
        if (s.wins > 0) std::snprintf(median, sizeof median, "%.1f", s.medianSecondsToWin);
        // The widths must match those of the heading above. Adding 0.5 rounds the percentage: 2
        // wins in 3 runs give 67%. The temporary strings behind c_str() live until the call has
        // returned.
        std::snprintf(line, sizeof line, "%-6d %-5d %-5d %-9s %-13s %-8.0f %-7.1f %-7d %s\n", number, level.skin, s.runs,
                      (std::to_string(static_cast<int>(s.winRate * 100 + 0.5)) + "%").c_str(), median, s.money,
                      s.damage, s.deaths, LossesText(s.losses).c_str());
        out << line;
    }
}

nlohmann::json BalanceTable::Json() const {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& [number, level] : levels_) {
        Summary s = Summarize(level);
        nlohmann::json row;
        row["level"] = number;
        row["skin"] = level.skin;
        row["runs"] = s.runs;
        row["wins"] = s.wins;
        row["win_rate"] = s.winRate;
        // Null tells a level without wins from one that was won in 0 seconds. The win rate stays a
        // fraction from 0 to 1 here, unlike the percentage in Print.
        row["median_seconds_to_win"] = s.wins > 0 ? nlohmann::json(s.medianSecondsToWin) : nlohmann::json();
        row["money"] = s.money;
        row["damage"] = s.damage;
        row["deaths"] = s.deaths;
        row["losses"] = s.losses;
        rows.push_back(row);
    }
    return rows;
}

}  // namespace mw
