// Commands given with --exec act as the same line at time 0 of a --script does.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/run_helper.h"

namespace mw {
namespace {

nlohmann::json Report(const test::RunResult& run) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    size_t start = run.out.find('{');
    return nlohmann::json::parse(start == std::string::npos ? std::string() : run.out.substr(start), nullptr, false);
}

TEST(ExecCommandTest, CarcontrolBeforeTheFirstFrameDrivesTheCarAsTheSameScriptLineDoes) {
    std::string dir = test::MakeTempDir("exec-carcontrol");
    std::string drive = "--headless --scene 4 --seconds 3 --report - ";
    nlohmann::json exec = Report(test::RunGame(drive + "--save-dir '" + dir + "/a' --exec 'carcontrol 1 0 0 0'"));
    std::ofstream(dir + "/script.txt") << "0 carcontrol 1 0 0 0\n";
    nlohmann::json script = Report(test::RunGame(drive + "--save-dir '" + dir + "/b' --script '" + dir + "/script.txt'"));
    ASSERT_TRUE(exec.contains("car_speed") && script.contains("car_speed"));
    EXPECT_GT(exec["car_speed"].get<double>(), 15.0);  // km/h after 3 s at full throttle
    EXPECT_EQ(exec["car_speed"], script["car_speed"]);
    EXPECT_EQ(exec["car_gear"], script["car_gear"]);
}

}  // namespace
}  // namespace mw
