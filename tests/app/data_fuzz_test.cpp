// The loaders over damaged copies of the bundled data files: each mutant is
// either loaded or refused with a DataError that names the damaged file, and
// nothing crashes, aborts or trips a sanitizer. Mutants of scenes that load
// are also played for a few frames. The seed is fixed; MW_FUZZ_SEED and
// MW_FUZZ_MUTANTS try others.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/data_loader.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/services/analytics.h"
#include "platform/store/save_system.h"
#include "tests/app/run_helper.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The default seed, used for both the choice of files and the damage done to them.
constexpr unsigned kSeed = 20240611;
constexpr int kMutants = 400;
constexpr int kPlays = 30;  // mutants played, of those that load (a play is the slow part)
constexpr int kPlayedFrames = 3;
// Played for each damaged file that is not itself a scene.
constexpr const char* kLevelScene = "Level";

// Text that does not start with a number reads as 0, so such a value of MW_FUZZ_MUTANTS runs no
// mutants at all.
unsigned FromEnvironment(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

using test::ReadFile;

// Every value of the tree, by its JSON pointer.
void CollectPointers(const Json& json, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    // The value itself goes in before its children, so the list is never empty and starts with the
    // root's empty pointer. {"a": [1, 2]} gives "", "/a", "/a/0" and "/a/1".
    out.push_back(at);
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) CollectPointers(it.value(), at / it.key(), out);
    } else if (json.is_array()) {
        for (size_t i = 0; i < json.size(); ++i) CollectPointers(json[i], at / i, out);
    }
}

// Damages the text of one file in one of the ways a bad edit or a bad disk would.
class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    // The damaged text; `what` says what was done.
    std::string Mutate(const std::string& text, std::string& what) {
        // One mutant in five is damaged as raw text, which often breaks the syntax. The others are
        // changed as a tree and written back as valid JSON, so that they get past the parser to
        // the checks on types and ranges.
        if (Chance(5) == 0) return MutateText(text, what);
        Json json = Json::parse(text);
        std::vector<Json::json_pointer> pointers;
        CollectPointers(json, Json::json_pointer(), pointers);
        // Each value is equally likely, containers and the root included.
        Json::json_pointer at = pointers[Chance(pointers.size())];
        Json& value = json[at];
        what = "at " + at.to_string() + ": ";
        switch (Chance(4)) {
            case 0:
                // A number stays a number here, to test ranges. Anything else falls through to a
                // replacement by an odd value.
                if (value.is_number()) {
                    value = OddNumber();
                    what += "number " + value.dump();
                    break;
                }
                [[fallthrough]];
            case 1:
                value = OddValue();
                what += "value " + value.dump();
                break;
            case 2:
                // The root has no parent to be removed from, so it falls through to the last case.
                if (!at.empty()) {
                    Json& parent = json[at.parent_pointer()];
                    if (parent.is_object()) {
                        // Erasing destroys the element that value refers to, so value must not be
                        // used after this.
                        parent.erase(at.back());
                    } else {
                        // The pointer holds an array index as text, while erase on an array needs
                        // a number.
                        parent.erase(std::stoul(at.back()));
                    }
                    what += "removed";
                    break;
                }
                [[fallthrough]];
            default:
                if (value.is_string()) {
                    value = value.get<std::string>() + "x";
                    what += "text " + value.dump();
                } else if (value.is_array()) {
                    // The conditional yields a copy of the first item, so push_back never reads
                    // from an element that it may be moving. An empty array gets a 1.
                    value.push_back(value.empty() ? Json(1) : value[0]);
                    what += "one more item";
                } else {
                    // Objects, booleans and null end here as well as numbers, so an object can
                    // turn into a number whole.
                    value = OddNumber();
                    what += "number " + value.dump();
                }
        }
        return json.dump(2);
    }

private:
    // A number from 0 to n - 1. n must be at least 1, since 0 - 1 wraps round to the largest
    // size_t.
    size_t Chance(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

    // Several of these lie just past a type's range: 1e39 exceeds a float, 2147483648 and
    // -2147483649 miss a 32-bit int by one, and 4294967296 an unsigned one. Others, like 1.5, are
    // fractions where a field may want an integer.
    Json OddNumber() {
        const Json numbers[] = {1e39,  -1e39, 3.4e38, 0,    -1,     2147483648LL, -2147483649LL, 4294967296LL,
                                1.5,   1e-45, 32,     1e20, 255,    65536,        -0.0,          99999999};
        return numbers[Chance(std::size(numbers))];
    }

    // Values of many kinds, empty ones among them, so that most fields can receive a type they do
    // not expect.
    Json OddValue() {
        const Json values[] = {"text", "", nullptr, true, Json::array(), Json::object(), Json::array({1, 2, 3}),
                               Json{{"x", 1}}, 0, "Default", Json::array({"a"})};
        return values[Chance(std::size(values))];
    }

    std::string MutateText(const std::string& text, std::string& what) {
        size_t at = Chance(text.size());
        switch (Chance(3)) {
            case 0: {
                // Only the one digit is replaced and those after it stay: "250" hit at its first
                // digit becomes "1e99950". Either way the number is too large for a double.
                // Without a digit from here to the end, the text is cut instead.
                size_t digit = text.find_first_of("0123456789", at);
                if (digit != std::string::npos) {
                    what = "1e999 at byte " + std::to_string(digit);
                    return text.substr(0, digit) + "1e999" + text.substr(digit + 1);
                }
                [[fallthrough]];
            }
            case 1:
                what = "cut at byte " + std::to_string(at);
                // A cut at byte 0 leaves an empty file.
                return text.substr(0, at);
            default:
                what = "byte " + std::to_string(at) + " changed";
                std::string damaged = text;
                // The string holds ten characters, so the index never reaches its terminating
                // zero. The draw can hit the character already there, which leaves the text as it
                // was.
                damaged[at] = "{}[],:\"0a\\"[Chance(10)];
                return damaged;
        }
    }

    // Each draw advances this one generator, so a mutant depends on all the draws before it;
    // adding or reordering a draw changes every later mutant of a seed.
    std::mt19937 random_;
};

// Works on a private copy of the assets, made when the fixture is built and removed with it, so
// the damage never reaches the bundled files.
class DataFuzz : public ::testing::Test {
protected:
    DataFuzz() {
        fs::create_directories(root);
        fs::copy(MW_TEST_ASSET_DIR, assets, fs::copy_options::recursive);
        fs::create_directories(save);
        for (const auto& entry : fs::recursive_directory_iterator(assets)) {
            if (entry.path().extension() == ".json") files.push_back(fs::relative(entry.path(), assets));
        }
        // Directory iteration has no fixed order; without sorting, the same seed could pick
        // different files on another machine.
        std::sort(files.begin(), files.end());
    }
    ~DataFuzz() override { fs::remove_all(root); }

    // Loads the damaged file the way the game does and, for the first few that
    // load, plays the scene it belongs to (the level for templates and data
    // assets) for a few frames; returns the refusal, if any.
    std::string LoadAndPlay(const fs::path& file) {
        // The engine is built inside the try, so a refusal thrown during its construction is
        // returned like any other.
        try {
            Engine engine{EngineConfig{1.0 / 60.0, false, 0, assets.string()}};
            Resources& resources = engine.resources();
            std::string stem = file.stem().string();
            // The first part of the relative path. For a file at the top, such as project.json, it
            // is the file name, which matches no folder below, so the file is tested only by
            // playing the level.
            std::string folder = file.begin()->string();
            std::string scene = kLevelScene;
            if (folder == "data") resources.LoadAssetOrThrow(stem);
            if (folder == "templates") DataLoader::CheckTemplate(resources, stem);
            if (folder == "scenes") {
                if (engine.SceneIndexOf(stem) < 0) return "";  // not in the build: never loaded
                DataLoader::CheckScene(resources, (assets / file).string());
                scene = stem;
            }
            // The limit comes after the checks above, so later mutants of data, templates and
            // scenes are still loaded or checked, just not played.
            if (plays >= kPlays) return "";
            ++plays;
            // Saves and analytics go to the temporary folder, away from a player's own.
            engine.AddSystem<SaveSystem>(save);
            Analytics::SetFolder(save.string());
            // A scene can also be refused without an exception: the load returns false and the
            // message is taken from the engine.
            if (!engine.LoadSceneNow(engine.SceneIndexOf(scene))) return engine.lastSceneError();
            for (int frame = 0; frame < kPlayedFrames; ++frame) engine.Frame();
        } catch (const DataError& refusal) {
            return refusal.what();
        } catch (const std::exception& escaped) {
            ADD_FAILURE() << "an exception that is not a DataError escaped: " << escaped.what();
        }
        return "";
    }

    // The process id keeps test processes running at the same time out of each other's folders.
    // root must stay declared before assets and save, which are built from it.
    const fs::path root = fs::temp_directory_path() / ("mw-data-fuzz-" + std::to_string(getpid()));
    const fs::path assets = root / "assets";
    const fs::path save = root / "save";
    std::vector<fs::path> files;
    // Counts over all the mutants of the test, not per file.
    int plays = 0;
};

TEST_F(DataFuzz, EveryMutantOfTheBundledFilesLoadsOrIsRefusedNamingItsFile) {
    unsigned seed = FromEnvironment("MW_FUZZ_SEED", kSeed);
    unsigned mutants = FromEnvironment("MW_FUZZ_MUTANTS", kMutants);
    std::cout << "seed " << seed << ", " << mutants << " mutants\n";
    Mutator mutator(seed);
    // A generator apart from the mutator's, so the sequence of files does not shift with the
    // number of draws a mutation takes.
    std::mt19937 pick(seed);
    int refused = 0;
    for (unsigned i = 0; i < mutants; ++i) {
        const fs::path& file = files[std::uniform_int_distribution<size_t>(0, files.size() - 1)(pick)];
        std::string original = ReadFile(assets / file);
        std::string what;
        std::string damaged = mutator.Mutate(original, what);
        // std::endl flushes, so after a crash the last line printed still tells which mutant
        // caused it.
        std::cout << "mutant " << i << ": " << file.string() << " " << what << std::endl;
        // The temporary stream closes at the end of the statement, so the damaged text is on disk
        // before the loading starts.
        std::ofstream(assets / file, std::ios::binary | std::ios::trunc) << damaged;
        LogCapture quiet;
        Log::SetQuiet(true);
        std::string refusal = LoadAndPlay(file);
        Log::SetQuiet(false);
        if (!refusal.empty()) {
            ++refused;
            // The path relative to the assets is required, not just the file name. Loading without
            // a refusal is equally accepted.
            EXPECT_NE(refusal.find(file.string()), std::string::npos)
                << "mutant " << i << " (" << file.string() << " " << what << ") refused without naming its file: "
                << refusal;
        }
        // The file is restored before the next mutant; otherwise damage would pile up, and a later
        // refusal could name a file other than the one just changed.
        std::ofstream(assets / file, std::ios::binary | std::ios::trunc) << original;
    }
    std::cout << refused << " of " << mutants << " mutants refused\n";
}

}  // namespace
}  // namespace mw
