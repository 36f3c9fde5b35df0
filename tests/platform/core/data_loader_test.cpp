/*
 * Tests how JSON files become scenes, assets and project settings, and what is said when they are
 * wrong. The small types at the top declare their fields and methods in Reflect, which is what
 * lets the loader and Invoke find them by name. Scene tests load by index from a folder of test
 * assets and look at the finished objects, while refusal tests feed one bad value at a time and
 * compare part of the message. The last tests run frames to see an asynchronous load and a delayed
 * call take effect.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/async_operation.h"
#include "platform/core/data_loader.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/serializer.h"

namespace mw {
namespace {

// A plain record nested in TestSettings, so that errors inside it can be checked for their full
// path, as in 'range.lo'.
struct TestRange {
    float low = 0.0f;
    float high = 1.0f;
    template <class R>
    static void Reflect(R& r) {
        r.Field("low", &TestRange::low).Field("high", &TestRange::high);
    }
};

// Covers one field of each kind the refusal cases need: a number, a curve, a list and a nested
// record.
class TestSettings : public DataAsset {
    MW_TYPE(TestSettings)
public:
    float speed = 1.0f;
    AnimationCurve curve;
    std::vector<int> levels;
    TestRange range;
    template <class R>
    static void Reflect(R& r) {
        r.Field("speed", &TestSettings::speed).Field("curve", &TestSettings::curve).Field("levels", &TestSettings::levels);
        r.Field("range", &TestSettings::range);
    }
};
MW_REGISTER_TYPE(TestSettings);

class TestLabel : public Component {
    MW_TYPE(TestLabel)
public:
    std::string text;
    Color color = Color::white();
    // In a template this points at the template's own object, which shows whether each copy gets a
    // reference to itself.
    Ref<GameObject> self;
    int pressed = 0;
    void Press() { ++pressed; }
    // Takes an argument, unlike Press, and is therefore looked up with FindMethodWithArgument and
    // given its value as JSON.
    void Add(int amount) { pressed += amount; }
    template <class R>
    static void Reflect(R& r) {
        r.Field("text", &TestLabel::text).Field("color", &TestLabel::color).Field("self", &TestLabel::self);
        r.Method("Press", &TestLabel::Press).Method("Add", &TestLabel::Add);
    }
};
MW_REGISTER_TYPE(TestLabel);

class TestSpawner : public Component {
    MW_TYPE(TestSpawner)
public:
    Prefab prefab;
    // The asset is shared and not owned here: it is the same object that Resources::Load returns
    // for its name.
    TestSettings* settings = nullptr;
    Ref<TestLabel> target;
    std::string seenInAwake;
    // Keeps what the reference gives at this moment. "none" would mean that Awake ran before the
    // references were set; a check after loading could not tell.
    void Awake() override { seenInAwake = target ? target->text : "none"; }
    template <class R>
    static void Reflect(R& r) {
        r.Field("prefab", &TestSpawner::prefab).Field("settings", &TestSpawner::settings).Field("target", &TestSpawner::target);
    }
};
MW_REGISTER_TYPE(TestSpawner);

class DataLoaderTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_CORE_TEST_ASSETS}};
};

TEST_F(DataLoaderTest, SceneFieldsReferencesAndAssetsAreSetBeforeAwake) {
    ASSERT_TRUE(engine.LoadSceneNow(0));
    Scene& scene = engine.activeScene();
    EXPECT_EQ(scene.name(), "First");
    auto* spawner = scene.FindObjectOfType<TestSpawner>();
    ASSERT_NE(spawner, nullptr);
    // "Go" is the text of the target label, so both the reference and the other object's own field
    // were set before this Awake ran.
    EXPECT_EQ(spawner->seenInAwake, "Go");
    ASSERT_NE(spawner->settings, nullptr);
    EXPECT_FLOAT_EQ(spawner->settings->speed, 2.5f);
    EXPECT_FLOAT_EQ(spawner->settings->curve.Evaluate(0.5f), 5.0f);
    EXPECT_EQ(spawner->settings->levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(spawner->settings, Resources::Load<TestSettings>("Easy"));  // loaded once
    EXPECT_TRUE(spawner->target->color == Color::FromBytes(255, 128, 0));
    GameObject* button = scene.Find("Canvas/Panel/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->transform()->position() == Vector3(1, 2, 3));
    EXPECT_EQ(scene.Find("Canvas")->layer(), 8);
}

TEST_F(DataLoaderTest, TemplateInstancesAreFreshCopiesWithTheirOwnReferences) {
    ASSERT_TRUE(engine.LoadSceneNow(0));
    auto* spawner = engine.activeScene().FindObjectOfType<TestSpawner>();
    GameObject* a = Instantiate(spawner->prefab, Vector3(5, 0, 0), Quaternion::identity());
    GameObject* b = Instantiate(spawner->prefab);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Each copy's reference must lead to that copy, not to the template or to the other instance.
    EXPECT_EQ(a->GetComponent<TestLabel>()->self.get(), a);
    EXPECT_EQ(b->GetComponent<TestLabel>()->self.get(), b);
    EXPECT_TRUE(a->CompareTag("Obstacle"));
    EXPECT_TRUE(a->transform()->Find("Lid")->lossyScale() == Vector3(2, 2, 2));
    EXPECT_TRUE(a->transform()->position() == Vector3(5, 0, 0));
}

TEST_F(DataLoaderTest, BrokenSceneNamesFileObjectAndFieldAndLeavesNothingBuilt) {
    LogCapture log;
    EXPECT_FALSE(engine.LoadSceneNow(2));
    EXPECT_NE(engine.lastSceneError().find("Broken.json"), std::string::npos);
    EXPECT_NE(engine.lastSceneError().find("Canvas/Label"), std::string::npos);
    // "txet" is the misspelled field the message must quote, next to the file and the path of the
    // object that holds it.
    EXPECT_NE(engine.lastSceneError().find("txet"), std::string::npos);
    // The whole scene is given up for one bad field, and the failure is logged once rather than
    // once for each level it passes through.
    EXPECT_EQ(engine.activeScene().objectCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(DataLoaderTest, BadFieldValuesAreRefusedWithTheirPlace) {
    Resources& resources = engine.resources();
    struct Case {
        const char* json;
        const char* message;
    };
    // List positions count from 0, so 'levels.[1]' is the second element. 3000000000 is whole but
    // above the largest int, 2147483647, and 1e39 is above the largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"speed": "fast"})", "field 'speed': expected a number"},
        {R"({"curve": [[0]]})", "field 'curve'"},
        {R"({"levels": [1, "two"]})", "field 'levels.[1]': expected an integer"},
        {R"({"colour": 1})", "TestSettings has no such field"},
        {R"({"speed": 1e39})", "field 'speed': expected a finite number within float range, got 1e+39"},
        {R"({"speed": null})", "field 'speed': expected a number, got null"},
        {R"({"curve": [[0, -1e39]]})", "field 'curve': expected a finite number"},
        {R"({"levels": [1, 3000000000]})", "field 'levels.[1]': expected an integer from -2147483648 to 2147483647"},
        {R"({"levels": [2.5]})", "field 'levels.[0]': expected an integer, got 2.5"},
        {R"({"levels": {"a": 1}})", "field 'levels': expected a list"},
        {R"({"range": {"lo": 1}})", "field 'range.lo': TestRange has no such field"},
        {R"({"range": 3})", "field 'range': expected an object of TestRange fields, got 3"},
    };
    for (const Case& c : cases) {
        // Fresh settings for each case, so values read before a refusal do not carry over into the
        // next one.
        TestSettings settings;
        LoadContext context("inline.json", &resources);
        try {
            // Reading throws at the first bad field, so getting past this line is the failure.
            ReadRecord(&settings, settings.type(), Json::parse(c.json), context);
            ADD_FAILURE() << c.json;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// One object of a scene file, written to a file of its own.
class ObjectKeysTest : public DataLoaderTest {
protected:
    ~ObjectKeysTest() override { std::filesystem::remove(path); }
    // The message of the refusal, or empty when the object loaded.
    std::string Load(const std::string& object) {
        // Wraps the object in a scene file. The stream is a temporary that closes at the end of
        // this statement, so the file is complete before it is loaded.
        std::ofstream(path) << R"({"objects": [)" << object << "]}";
        try {
            // Each load goes into a newly reset scene, so objects from an earlier case are not in
            // the way.
            DataLoader::LoadScene(engine.ResetScene(), engine.resources(), path);
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }
    // The process id keeps test processes that run at the same time from writing to one another's
    // file.
    const std::string path = (std::filesystem::temp_directory_path() / ("mw-object-" + std::to_string(getpid()) + ".json")).string();
};

TEST_F(ObjectKeysTest, BadObjectKeysAreRefusedNamingFileObjectAndField) {
    struct Case {
        const char* object;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": 7})", "\"name\" must be a text"},
        {R"({"name": "Box", "layer": 32})", "object 'Box': field 'layer': expected an integer from 0 to 31, got 32"},
        {R"({"name": "Box", "layer": -1})", "field 'layer': expected an integer from 0 to 31"},
        {R"({"name": "Box", "layer": 1.5})", "field 'layer': expected an integer"},
        {R"({"name": "Box", "layer": "NoSuchLayer"})", "field 'layer': unknown layer \"NoSuchLayer\" (the layers are named in " MW_CORE_TEST_ASSETS "/project.json)"},
        {R"({"name": "Box", "position": [0, 1e39, 0]})", "object 'Box': field 'position': expected a finite number"},
        {R"({"name": "Box", "active": 1})", "field 'active': expected true or false"},
        {R"({"name": "Box", "components": [{"type": "TestLabel", "text": 5}]})",
         "object 'Box': field 'TestLabel.text': expected a text, got 5"},
    };
    for (const Case& c : cases) {
        std::string message = Load(c.object);
        // Searching backwards from position 0 can match only there, so this asks that the message
        // begins with the path.
        EXPECT_EQ(message.rfind(path, 0), 0u) << c.object << ": " << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.object << ": " << message;
    }
    // The counterpart that loads: a layer may be given by its name, and 3.4e38 lies just inside
    // the range of a float.
    EXPECT_EQ(Load(R"({"name": "Box", "layer": "Player", "position": [0, 3.4e38, 0]})"), "");
}

TEST(ProjectFile, BadLayersScenesTagsAndLayerPairsAreRefusedNamingTheField) {
    struct Case {
        const char* project;
        const char* message;
    };
    // Most cases are valid JSON with a wrong value and are reported by field. 1e999 already fails
    // in parsing and is reported by place: column 13, counted from 1, is where the number starts.
    const Case cases[] = {
        {R"({"layers": {"40": "Far"}})", "field 'layers.40': a layer number is 0 to 31, got \"40\""},
        {R"({"layers": {"eight": "Player"}})", "field 'layers.eight': a layer number is 0 to 31"},
        {R"({"layers": {"8": 8}})", "field 'layers.8': expected a text"},
        {R"({"layers": ["Default"]})", "field 'layers': expected {"},
        {R"({"scenes": ["Loading", 1]})", "field 'scenes.[1]': expected a text"},
        {R"({"tags": "Player"})", "field 'tags': expected a list"},
        {R"({"scenes": [1e999]})", "line 1, column 13: malformed JSON: number overflow parsing '1e999'"},
        {R"({"ignoredLayerCollisions": {"Enemy": "Enemy"}})", "field 'ignoredLayerCollisions': expected [["},
        {R"({"layers": {"9": "Enemy"}, "ignoredLayerCollisions": [["Enemy"]]})",
         "field 'ignoredLayerCollisions': expected a pair of layer names, got [\"Enemy\"]"},
        {R"({"layers": {"9": "Enemy"}, "ignoredLayerCollisions": [["Enemy", "Ghost"]]})",
         "field 'ignoredLayerCollisions': unknown layer \"Ghost\""},
    };
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("mw-project-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        std::ofstream(dir / "project.json") << c.project;
        try {
            // The constructor itself reads project.json from the folder, so a bad file is refused
            // before there is any Resources object.
            Resources resources(dir.string());
            ADD_FAILURE() << c.project;
        } catch (const DataError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find((dir / "project.json").string() + ": "), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.project << ": " << message;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST_F(DataLoaderTest, AsyncLoadReplacesTheSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(engine.LoadSceneNow(0));
    // The load is only requested here: the operation is not done and the first scene stays active
    // until a frame has run.
    AsyncOperation* op = engine.LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.activeScene().name(), "First");
    engine.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.activeScene().name(), "Second");
    // Index 7 names no scene, and the call says so by returning false.
    EXPECT_FALSE(engine.LoadScene(7));
}

TEST_F(DataLoaderTest, InvokeCallsARegisteredMethodAfterItsDelay) {
    ASSERT_TRUE(engine.LoadSceneNow(1));
    auto* label = engine.activeScene().FindObjectOfType<TestLabel>();
    label->Invoke("Press", 0.5f);
    EXPECT_TRUE(label->IsInvoking("Press"));
    // At 1/60 s a frame, 0.5 s is 30 frames: after 29 the call is not yet due, and the next frame
    // makes it.
    for (int i = 0; i < 29; ++i) engine.Frame();
    EXPECT_EQ(label->pressed, 0);
    engine.Frame();
    EXPECT_EQ(label->pressed, 1);
    LogCapture log;
    // An unknown name is reported by Invoke at once, without waiting for a frame or for the delay.
    label->Invoke("Missing", 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Missing"), 1);
    const auto* add = label->type().FindMethodWithArgument("Add");
    ASSERT_NE(add, nullptr);
    LoadContext context("button", &engine.resources());
    (*add)(label, Json(5), context);
    // The JSON 5 was turned into the int that Add takes: 1 from Press and 5 make 6.
    EXPECT_EQ(label->pressed, 6);
}

}  // namespace
}  // namespace mw
