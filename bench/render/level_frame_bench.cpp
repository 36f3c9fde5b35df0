// The level scene drawn offscreen at a phone's and a laptop's window size and at each quality level,
// frame by frame beside a bare OpenGL loop drawing the same number of triangles at the same size
// and multisampling, so machine load hits both alike. Each frame waits for the GPU (glFinish); on
// Mesa's llvmpipe LP_NUM_THREADS sets how many threads rasterise (shown as lp_threads).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_services.h"
#include "platform/core/engine.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

struct FrameSize {
    int width, height;
};
// Indexed by the benchmark's first argument, so a size added here also needs its index in the
// ArgsProduct list at the end.
constexpr FrameSize kSizes[] = {{540, 960}, {1280, 720}};
constexpr int kLevelScene = 2;
constexpr int kSettleFrames = 60;  // the level's first second: fonts baked, meshes uploaded
// Fixed, as the samples are kept for a median and loading the level again for more iterations
// would be slow.
constexpr int kFrames = 24;

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The game's level scene with its interface, drawn into an offscreen surface of the given size.
class LevelFrame {
public:
    // Leaves renderer_ null on any failure, which is what valid() reports; Draw() and stats()
    // dereference it and may be called only when valid() is true. The process id in the folder
    // name keeps benchmarks running at once out of each other's saves.
    explicit LevelFrame(FrameSize size)
        : folder_(fs::temp_directory_path() / ("mw-level-render-bench-" + std::to_string(getpid()))) {
        // The zero means a value already in the environment wins, so a caller can choose another
        // video driver. Both variables are set before the services and the renderer are created.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("MONOWHEEL_NAV_CACHE", "", 0);  // nothing written beside the data
        // Clears what an earlier process with the same id may have left, so the level starts
        // without old saves.
        fs::remove_all(folder_);
        LaunchOptions options;
        options.headless = true;
        options.saveDir = folder_.string();
        if (!GameServices::Install(engine_, options)) return;
        renderer_ = RenderSystem::Create(RenderConfig{size.width, size.height, true, false}, engine_);
        if (!renderer_ || !engine_.LoadSceneNow(kLevelScene)) {
            // A renderer without the level is no use here, so both failures end in the same null
            // state.
            renderer_ = nullptr;
            return;
        }
        renderer_->AddOverlay(&UiSystem::Get().drawList());
        // Draw() renders without calling engine_.Frame(), so the samples show the scene as these
        // frames leave it.
        for (int i = 0; i < kSettleFrames; ++i) engine_.Frame();
    }
    ~LevelFrame() {
        // The scene goes first, while the engine is still alive, so that a file written during its
        // teardown is removed with the folder.
        engine_.ResetScene();
        fs::remove_all(folder_);
    }

    bool valid() const { return renderer_ != nullptr; }
    double Draw() {
        auto start = std::chrono::steady_clock::now();
        renderer_->RenderFrame();
        // Waiting inside the timed span counts the GPU's work; without it the time would cover
        // little more than issuing the commands.
        renderer_->Finish();
        return Milliseconds(std::chrono::steady_clock::now() - start);
    }
    // Describes the last rendered frame, so Draw() has to run before the numbers mean anything.
    const SceneRenderer::Stats& stats() const { return renderer_->lastFrameStats(); }

private:
    fs::path folder_;
    Engine engine_{EngineConfig{1.0 / 60.0, false, 0, MW_BENCH_ASSET_DIR}};
    RenderSystem* renderer_ = nullptr;
};

// The #version directive must come first in the source, hence no line break after the opening
// parenthesis. The constant depth of 0.5 lies inside the clip volume and in front of the cleared
// depth.
const char* kBareVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.5, 1.0); }
)";
const char* kBareFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(0.4, 0.7, 0.3, 1.0); }
)";

// The least a frame of that many triangles can cost: one pass of a grid of front-facing triangles
// covering the view once, a constant colour, depth tested, multisampled and resolved like the game's.
class BareGlLoop {
public:
    // Needs a current OpenGL context, which the renderer in LevelFrame provides, so one must exist
    // before this is built and outlive it. The sample count is settled before MakeTargets() uses
    // it: asking for 8 where the driver allows 4 gives 4.
    BareGlLoop(FrameSize size, int samples, int64_t triangles) : size_(size) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples_ = std::min(samples, static_cast<int>(maxSamples));
        MakeTargets();
        MakeProgram();
        MakeGrid(triangles);
    }
    ~BareGlLoop() {
        glDeleteFramebuffers(2, framebuffers_);
        glDeleteRenderbuffers(3, renderbuffers_);
        glDeleteBuffers(1, &buffer_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(program_);
    }

    double Draw() {
        auto start = std::chrono::steady_clock::now();
        // The game's renderer draws between two calls and leaves its own state in the shared
        // context, so the state this pass depends on is set again each time.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[0]);
        glViewport(0, 0, size_.width, size_.height);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Has to precede the clear, because glClear skips the depth buffer while depth writes are
        // off.
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program_);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
        // With no multisampling the image is already final and the second framebuffer goes unused.
        // A resolving blit needs source and destination rectangles of the same size.
        if (samples_ > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers_[0]);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers_[1]);
            glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, size_.width, size_.height, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glFinish();
        return Milliseconds(std::chrono::steady_clock::now() - start);
    }

private:
    void Storage(unsigned renderbuffer, GLenum format, int samples) {
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        if (samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size_.width, size_.height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, size_.width, size_.height);
    }
    void MakeTargets() {
        glGenFramebuffers(2, framebuffers_);
        glGenRenderbuffers(3, renderbuffers_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[0]);
        // Colour and depth take the same sample count, since a framebuffer with mixed counts is
        // incomplete; the resolve target is single-sampled.
        Storage(renderbuffers_[0], GL_RGBA8, samples_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
        Storage(renderbuffers_[1], GL_DEPTH_COMPONENT24, samples_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[1]);
        Storage(renderbuffers_[2], GL_RGBA8, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[2]);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    static unsigned Compile(GLenum type, const char* source) {
        unsigned shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }
    void MakeProgram() {
        unsigned vertex = Compile(GL_VERTEX_SHADER, kBareVertex), fragment = Compile(GL_FRAGMENT_SHADER, kBareFragment);
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
        // Attached shaders are merely marked here and live until the program is deleted, so no
        // handles need keeping.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
    }
    // Two triangles a cell, the cells tiling the view in about square pixels.
    void MakeGrid(int64_t triangles) {
        // An odd count rounds up to a whole cell, and zero still gives one: 20,001 triangles
        // become 10,001 cells.
        int64_t cells = std::max<int64_t>(1, (triangles + 1) / 2);
        double aspect = static_cast<double>(size_.width) / size_.height;
        // Columns over rows should match the view's aspect, which makes columns the root of cells
        // times aspect. For 20,000 triangles at 1280 by 720: 10,000 cells, root of 17,778 rounded
        // up to 134 columns, then 75 rows, so a cell is about 9.6 pixels each way. The last row
        // holds the remaining 84 cells.
        int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cells) * aspect))));
        int rows = static_cast<int>((cells + columns - 1) / columns);
        std::vector<float> vertices;
        for (int64_t i = 0; i < cells; ++i) {
            float x0 = -1.0f + 2.0f * static_cast<float>(i % columns) / columns, x1 = x0 + 2.0f / columns;
            float y0 = -1.0f + 2.0f * static_cast<float>(i / columns) / rows, y1 = y0 + 2.0f / rows;
            // Both triangles run counter-clockwise, matching glFrontFace(GL_CCW); the other
            // winding would be culled and nothing drawn.
            const float quad[12] = {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1};
            vertices.insert(vertices.end(), quad, quad + 12);
        }
        // Two floats make a vertex: 10,000 cells of 12 floats give 60,000 vertices, or 20,000
        // triangles.
        vertexCount_ = static_cast<GLsizei>(vertices.size() / 2);
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &buffer_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // The vertex array records the buffer bound at this moment, so Draw() has to bind just the
        // array. Index 0 matches the location in the vertex shader.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindVertexArray(0);
    }

    FrameSize size_;
    int samples_ = 0;
    unsigned framebuffers_[2] = {};   // drawn into, resolved into
    unsigned renderbuffers_[3] = {};  // colour, depth, resolved colour
    unsigned program_ = 0, vao_ = 0, buffer_ = 0;
    GLsizei vertexCount_ = 0;
};

// Takes a copy because nth_element reorders it, and needs at least one value. An even count gives
// the upper of the two middle values: of 24 samples, the 13th smallest.
double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Arguments: the size's index in kSizes, the quality level. The time is the level frame's median.
void LevelFrameAgainstBareLoop(benchmark::State& state) {
    FrameSize size = kSizes[state.range(0)];
    LevelFrame level(size);
    if (!level.valid()) {
        state.SkipWithError("no OpenGL 3.3 context or no level scene");
        return;
    }
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(1)));
    level.Draw();  // shadow map and targets made at this level
    // Comes after the level's first draw because it takes that frame's triangle count, and after
    // the quality level is set because antiAliasing() is read from it. Declared after level, it is
    // also destroyed first, while the context still exists.
    BareGlLoop bare(size, QualitySettings::antiAliasing(), level.stats().triangles);
    // An untimed first draw, so the driver's one-off work for the new program and buffers stays
    // out of the samples.
    bare.Draw();
    std::vector<double> levelMs, bareMs;
    for (auto _ : state) {
        levelMs.push_back(level.Draw());
        bareMs.push_back(bare.Draw());
        // The library expects seconds, so 16 ms is passed as 0.016. The bare loop's time is left
        // out and shows up in the counters alone.
        state.SetIterationTime(levelMs.back() / 1000.0);
    }
    double levelMedian = Median(levelMs), bareMedian = Median(bareMs);
    state.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                   QualitySettings::names()[static_cast<size_t>(QualitySettings::GetQualityLevel())]);
    state.counters["level_ms"] = levelMedian;
    state.counters["bare_ms"] = bareMedian;
    // How many times the cheapest frame the level costs: 12 ms against 3 ms gives 4.
    state.counters["ratio"] = levelMedian / bareMedian;
    state.counters["triangles"] = static_cast<double>(level.stats().triangles);
    state.counters["draw_calls"] = level.stats().drawCalls;
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.counters["lp_threads"] = threads ? std::atoi(threads) : -1;  // -1: llvmpipe's default, one per core
}
// Two sizes by three quality levels make six runs, each loading the level afresh. The fixed
// iteration count spares the library's trial runs, which would load it several times more.
BENCHMARK(LevelFrameAgainstBareLoop)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw
