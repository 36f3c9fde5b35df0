#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mw {

// Fields of the JSON report the executable writes at exit. Libraries add fields at
// start-up with MW_REPORT_FIELD; a provider returns null to leave its field out.
class RunReport {
public:
    using Provider = std::function<nlohmann::json()>;
    static RunReport& Get();
    void Add(const std::string& field, Provider provider);
    // Adds every provided field to the report.
    void Fill(nlohmann::json& report) const;

private:
    std::vector<std::pair<std::string, Provider>> providers_;
};

struct ReportFieldRegistration {
    ReportFieldRegistration(const char* field, RunReport::Provider provider) {
        RunReport::Get().Add(field, std::move(provider));
    }
};

}  // namespace mw

#define MW_REPORT_CONCAT_INNER(a, b) a##b
#define MW_REPORT_CONCAT(a, b) MW_REPORT_CONCAT_INNER(a, b)
#define MW_REPORT_FIELD(field, provider) \
    static const ::mw::ReportFieldRegistration MW_REPORT_CONCAT(mwReportField, __LINE__)(field, provider)
