#include <cstdio>
#include <string>
#include <vector>

#include "app/common/GameBoot.hpp"
#include "app/common/GameOptions.hpp"
#include "platform/Engine.hpp"
#include "platform/headless/HeadlessBackend.hpp"

namespace {

int RunHeadless(const qy::GameOptions& options) {
    qy::Engine engine;
    qy::HeadlessBackend backend(engine);
    qy::GameBoot::StartScenes(engine, options);
    const float dt = 1.0f / static_cast<float>(engine.targetFrameRate());
    backend.RunFrames(options.frames.value_or(60), dt);
    engine.NotifyQuit();
    std::printf("ran %ld frames of %s\n", engine.clock().frameCount, engine.activeScene().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = qy::GameOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "quillamy: %s\n%s", error.c_str(), qy::GameOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(qy::GameOptions::Usage(), stdout);
        return 0;
    }
    qy::GameBoot::Prepare(*options);
    if (options->headless) {
        int rc = RunHeadless(*options);
        qy::GameBoot::Shutdown();
        return rc;
    }
    std::fputs("quillamy: the window backend is not built yet; use --headless\n", stderr);
    return 1;
}
