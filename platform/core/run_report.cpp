/*
 * Collects field providers and calls them only when Fill runs; for a repeated field name the last
 * non-null value stays.
 */
#include "platform/core/run_report.h"

namespace mw {

// Built on first use, so static registrations can reach it whatever order they run in.
RunReport& RunReport::Get() {
    static RunReport report;
    return report;
}

void RunReport::Add(const std::string& field, Provider provider) { providers_.emplace_back(field, std::move(provider)); }

void RunReport::Fill(nlohmann::json& report) const {
    for (const auto& [field, provider] : providers_) {
        nlohmann::json value = provider();
        if (!value.is_null()) report[field] = std::move(value);
    }
}

}  // namespace mw
