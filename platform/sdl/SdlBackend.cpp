#include "platform/sdl/SdlBackend.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/ClipBaker.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/BannerStrip.hpp"
#include "platform/render/FrameBuilder.hpp"
#include "platform/render/GameViewport.hpp"
#include "platform/render/PerfOverlay.hpp"
#include "platform/sdl/SdlAudioDevice.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace qy {
namespace {

// Start of the program, near enough: statics are set up right after the libraries load.
const auto kLaunch = std::chrono::steady_clock::now();

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Memory the program has let go of stays with it while it sits in free blocks between blocks
// still in use: glibc hands back only the top of its heaps by itself. A new screen makes and
// drops hundreds of small pictures (a popup growing in, the screen before), which left 2 to 4
// MB of such pages at the map. Every few drawn frames the free total is looked at (a few
// microseconds), and once it has grown by a megabyte since the last hand-back the whole
// free pages are given back (about 0.2 ms).
class FreedMemory {
  public:
    void AfterDrawnFrame() {
#ifdef __GLIBC__
        if (++frames_ % kEveryFrames != 0) return;
        const std::size_t free = mallinfo2().fordblks;
        // Free blocks taken again are in use, so the count starts from there.
        baseline_ = std::min(baseline_, free);
        if (free < baseline_ + kGrowth) return;
        malloc_trim(0);
        baseline_ = free;
#endif
    }

  private:
    static constexpr long kEveryFrames = 4;
    static constexpr std::size_t kGrowth = std::size_t{1} << 20;
    long frames_ = 0;
    std::size_t baseline_ = 0;
};

}  // namespace

struct SdlBackend::Impl {
    Engine& engine;
    Options options;
    std::string error;
    std::string font;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    DrawList list;
    bool sdlUp = false;
    bool ttfUp = false;
    bool fullscreen = false;
    bool pointerDown = false;
    float pixelScaleX = 1.0f;
    float pixelScaleY = 1.0f;
    int outputWidth = 1;
    int outputHeight = 1;
    GameViewport viewport;
    unsigned stripVersion = 0;
    std::string rendererReason;
    PerfOverlay overlay;
    bool presentedOnce = false;

    bool drawnThisFrame = false;
    long commandsThisFrame = 0;
    FreedMemory freed;

    Impl(Engine& e, Options o) : engine(e), options(std::move(o)) {}

    // One engine frame, its CPU time told to the performance overlay.
    void TimedFrame(float dt) {
        drawnThisFrame = false;
        if (BannerStrip::Of(engine).version() != stripVersion) UpdateSize();
        if (!overlay.visible()) {
            engine.Frame(dt);
            return;
        }
        const double before = ThreadCpuMs();
        engine.Frame(dt);
        const auto& s = drawer ? drawer->stats() : SdlRenderer::Stats{};
        overlay.AddFrame(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - kLaunch).count(),
            ThreadCpuMs() - before, drawnThisFrame, commandsThisFrame, s.lastPixels,
            static_cast<long>(viewport.width) * viewport.height);
    }

    void UpdateSize() {
        int dw = 0, dh = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer, &dw, &dh);
        SDL_GetWindowSize(window, &ww, &wh);
        pixelScaleX = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
        pixelScaleY = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
        outputWidth = std::max(1, dw);
        outputHeight = std::max(1, dh);
        // The engine's screen is the game's rectangle, not the whole window: canvases and
        // the camera are laid out for it, and it is what a screenshot shows.
        // A shown banner keeps a strip along the window's bottom; the game ends above it.
        const BannerStrip& strip = BannerStrip::Of(engine);
        stripVersion = strip.version();
        const int stripHeight = std::min(strip.HeightFor(outputHeight), outputHeight - 1);
        viewport = GameViewport::Fit(outputWidth, outputHeight - stripHeight);
        engine.SetScreenSize(viewport.width, viewport.height);
        if (drawer) {
            drawer->SetViewport(viewport);
            drawer->SetBannerStrip(outputHeight - stripHeight, stripHeight, strip.color());
        }
    }

    // Output pixels (y down, from the window's top-left) to engine screen pixels (y up,
    // from the game rectangle's bottom-left).
    Vector2 FromOutput(float px, float py) const {
        return {px - static_cast<float>(viewport.x),
                static_cast<float>(viewport.y + viewport.height) - py};
    }
    // Window coordinates (y down) to engine screen pixels (y up).
    Vector2 ToScreen(float x, float y) const {
        return FromOutput(x * pixelScaleX, y * pixelScaleY);
    }

    void PointerMove(Vector2 p, bool touchToo) {
        engine.input().PushMouseMove(p);
        if (touchToo && pointerDown) engine.input().PushTouch(0, p, TouchPhase::Moved);
    }
    void PointerButton(Vector2 p, bool down, bool touchToo) {
        engine.input().PushMouseMove(p);
        engine.input().PushMouseButton(down);
        pointerDown = down;
        // A desktop mouse acts as the phone's single finger, as the headless runner does.
        if (touchToo) engine.input().PushTouch(0, p, down ? TouchPhase::Began : TouchPhase::Ended);
    }

    void ToggleFullscreen() {
        fullscreen = !fullscreen;
        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        UpdateSize();
    }

    static std::optional<KeyCode> GameKey(SDL_Keycode sym) {
        switch (sym) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:  // a phone's back button
                return KeyCode::Escape;
            case SDLK_PAGEUP:
                return KeyCode::PageUp;
            case SDLK_PAGEDOWN:
                return KeyCode::PageDown;
            case SDLK_HOME:
                return KeyCode::Home;
            case SDLK_END:
                return KeyCode::End;
            case SDLK_UP:
                return KeyCode::UpArrow;
            case SDLK_DOWN:
                return KeyCode::DownArrow;
            case SDLK_LEFT:
                return KeyCode::LeftArrow;
            case SDLK_RIGHT:
                return KeyCode::RightArrow;
            case SDLK_SPACE:
                return KeyCode::Space;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                return KeyCode::Return;
            case SDLK_TAB:
                return KeyCode::Tab;
            case SDLK_LSHIFT:
                return KeyCode::LeftShift;
            case SDLK_RSHIFT:
                return KeyCode::RightShift;
            default:
                return std::nullopt;
        }
    }

    void Poll() {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT:
                    engine.RequestQuit();
                    break;
                case SDL_WINDOWEVENT:
                    switch (ev.window.event) {
                        case SDL_WINDOWEVENT_CLOSE:
                            engine.RequestQuit();
                            break;
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                        case SDL_WINDOWEVENT_RESIZED:
                            UpdateSize();
                            break;
                        case SDL_WINDOWEVENT_EXPOSED:
                            if (drawer) drawer->Invalidate();
                            break;
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            engine.NotifyPause(true);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            engine.NotifyPause(false);
                            break;
                        default:
                            break;
                    }
                    break;
                case SDL_KEYDOWN:
                    if (ev.key.repeat) break;
                    if (ev.key.keysym.sym == SDLK_F11 ||
                        (ev.key.keysym.sym == SDLK_RETURN && (ev.key.keysym.mod & KMOD_ALT))) {
                        ToggleFullscreen();
                        break;
                    }
                    if (ev.key.keysym.sym == SDLK_F3) {
                        overlay.Toggle();
                        break;
                    }
                    if (auto key = GameKey(ev.key.keysym.sym)) engine.input().PushKey(*key, true);
                    break;
                case SDL_KEYUP:
                    if (auto key = GameKey(ev.key.keysym.sym)) engine.input().PushKey(*key, false);
                    break;
                case SDL_MOUSEWHEEL: {
                    float notches = static_cast<float>(ev.wheel.y);
                    if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                    engine.input().PushScroll(notches);
                    break;
                }
                case SDL_MOUSEMOTION:
                    if (ev.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events say it
                    PointerMove(
                        ToScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)),
                        true);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID)
                        break;
                    PointerButton(
                        ToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)),
                        ev.type == SDL_MOUSEBUTTONDOWN, true);
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // Finger positions are fractions of the window.
                    Vector2 p = FromOutput(ev.tfinger.x * static_cast<float>(outputWidth),
                                           ev.tfinger.y * static_cast<float>(outputHeight));
                    int id = static_cast<int>(ev.tfinger.fingerId);
                    TouchPhase phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                                       : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                 : TouchPhase::Moved;
                    engine.input().PushTouch(id, p, phase);
                    // The first finger also drives the pointer the interface listens to.
                    if (ev.type == SDL_FINGERMOTION) {
                        PointerMove(p, false);
                    } else {
                        PointerButton(p, ev.type == SDL_FINGERDOWN, false);
                    }
                    break;
                }
                default:
                    break;
            }
        }
    }
};

namespace {

bool IsSoftwareRasteriser(std::string_view gl) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(name) != std::string_view::npos) return true;
    return false;
}

// Whether the accelerated renderer would really be drawn by a GPU, and why. On Linux a
// GPU's OpenGL needs a device node (a DRI render node or NVIDIA's); without one Mesa can
// only rasterise in software, so asking OpenGL (tens of milliseconds on a software
// rasteriser) is not needed. Otherwise a hidden window's OpenGL context names its renderer.
bool WantAccelerated(std::string& reason) {
#ifdef __linux__
    namespace fs = std::filesystem;
    std::error_code ec;
    bool device = fs::exists("/dev/nvidia0", ec);
    for (const auto& e : fs::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().starts_with("renderD")) device = true;
    if (!device) {
        reason =
            "no GPU device (/dev/dri/renderD*, /dev/nvidia0), so OpenGL could only be a "
            "software rasteriser";
        return false;
    }
#endif
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = probe ? SDL_GL_CreateContext(probe) : nullptr;
    if (!context) {
        reason = std::string("no OpenGL context (") + SDL_GetError() + ")";
        if (probe) SDL_DestroyWindow(probe);
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    std::string gl = name ? reinterpret_cast<const char*>(name) : "an unnamed renderer";
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(probe);
    if (IsSoftwareRasteriser(gl)) {
        reason = "OpenGL is " + gl + ", a software rasteriser";
        return false;
    }
    reason = "OpenGL is " + gl;
    return true;
}

// SDL's start-up does two things this game has no use for, and both cost time before the first
// frame. Its X11 keyboard set-up opens an input method, which parses the locale's whole Compose
// table (about 6,000 lines for UTF-8 locales; a sixth of the CPU before the first frame): the game
// takes no typed text, only keys and the pointer, so it reads an empty table instead. And with no
// session bus named, D-Bus would fork and look for dbus-launch through every folder of PATH to
// start one; SDL only wants an existing bus (for the screensaver), so none is started. A variable
// the player set is kept as it is, and both are put back once SDL is up, so nothing the game
// starts later sees them.
class QuietStartup {
  public:
    QuietStartup() {
        Set("XCOMPOSEFILE", "/dev/null");
        // libdbus finds a bus of the user's own session in XDG_RUNTIME_DIR/bus by itself.
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        std::error_code ec;
        if (!runtime || !*runtime ||
            !std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec))
            Set("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
    ~QuietStartup() {
        for (const char* name : set_) unsetenv(name);
    }
    QuietStartup(const QuietStartup&) = delete;
    QuietStartup& operator=(const QuietStartup&) = delete;

  private:
    void Set(const char* name, const char* value) {
        if (std::getenv(name)) return;
        if (setenv(name, value, 0) == 0) set_.push_back(name);
    }
    std::vector<const char*> set_;
};

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

// A font is used only if SDL_ttf can open it: a --font that names a picture or a text file
// would otherwise leave every text of the game undrawn.
bool IsFont(const std::string& file) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return false;
    TTF_Font* font = TTF_OpenFont(file.c_str(), 12);
    if (!font) return false;
    TTF_CloseFont(font);
    return true;
}

std::string PickFont(const std::string& wanted) {
    for (const std::string& f :
         {wanted, std::string(QY_DEFAULT_FONT_FILE), std::string(QY_FALLBACK_FONT_FILE)})
        if (IsFont(f)) {
            if (f != wanted && !wanted.empty())
                Debug::LogError("font " + wanted + " is not a font that can be read; using " + f);
            return f;
        }
    Debug::LogError("no interface font found; texts will not be drawn");
    return {};
}

}  // namespace

SdlBackend::SdlBackend(Engine& engine, Options options)
    : Backend(engine), impl_(std::make_unique<Impl>(engine, std::move(options))) {
    Impl& m = *impl_;
    if (m.options.offscreen && !HaveDisplay() && !std::getenv("SDL_VIDEODRIVER"))
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    {
        QuietStartup quiet;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            m.error = std::string("SDL_Init: ") + SDL_GetError();
            return;
        }
    }
    m.sdlUp = true;
    if (TTF_Init() != 0) {
        m.error = std::string("TTF_Init: ") + TTF_GetError();
        return;
    }
    m.ttfUp = true;
    bool software = m.options.renderer == Renderer::Software;
    if (m.options.renderer == Renderer::Auto) {
        software = !WantAccelerated(m.rendererReason);
    } else {
        m.rendererReason =
            software ? "asked for software drawing" : "asked for the accelerated renderer";
    }
    // Software drawing presents its picture straight to the window (X11 shared memory). By
    // default SDL would hand it to an OpenGL texture first, which on a machine without a GPU
    // is a second software rasteriser costing several times the drawing itself.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (m.options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    m.window = SDL_CreateWindow("Quillamy", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m.options.width, m.options.height, flags);
    if (!m.window) {
        m.error = std::string("SDL_CreateWindow: ") + SDL_GetError();
        return;
    }
    if (!software) {
        Uint32 rf = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                    (m.options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        m.renderer = SDL_CreateRenderer(m.window, -1, rf);
        if (!m.renderer)
            m.rendererReason += std::string("; no accelerated renderer (") + SDL_GetError() + ")";
    }
    if (!m.renderer)
        m.renderer =
            SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!m.renderer) {
        m.error = std::string("SDL_CreateRenderer: ") + SDL_GetError();
        return;
    }
    Debug::Log("drawing with " + rendererName() + ": " + m.rendererReason);
    m.font = PickFont(m.options.fontFile);
    m.drawer = std::make_unique<SdlRenderer>(m.renderer, m.font);
    m.drawer->SetCaching(m.options.caching);
    m.drawer->SetDeferLargeSprites(m.options.deferLargeSprites);
    m.overlay.SetVisible(m.options.perfOverlay);
    m.UpdateSize();
    SetDrawing(true);
}

SdlBackend::~SdlBackend() {
    Impl& m = *impl_;
    SetDrawing(false);
    m.drawer.reset();
    if (m.renderer) SDL_DestroyRenderer(m.renderer);
    if (m.window) SDL_DestroyWindow(m.window);
    if (m.ttfUp) TTF_Quit();
    if (m.sdlUp) SDL_Quit();
}

bool SdlBackend::ok() const {
    return impl_->drawer != nullptr;
}
const std::string& SdlBackend::error() const {
    return impl_->error;
}
const std::string& SdlBackend::fontFile() const {
    return impl_->font;
}

const std::string& SdlBackend::rendererReason() const {
    return impl_->rendererReason;
}

bool SdlBackend::perfOverlayVisible() const {
    return impl_->overlay.visible();
}

void SdlBackend::SetPerfOverlay(bool on) {
    impl_->overlay.SetVisible(on);
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "none";
    return info.name ? info.name : "unknown";
}

void SdlBackend::PollEvents() {
    impl_->Poll();
}

void SdlBackend::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames && !impl_->engine.quitRequested(); ++i) {
        impl_->Poll();
        impl_->TimedFrame(dt);
    }
}

void SdlBackend::Run(std::optional<int> maxFrames) {
    Engine& engine = impl_->engine;
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto deadline = last;
    long frames = 0;
    while (!engine.quitRequested() && (!maxFrames || frames < *maxFrames)) {
        impl_->Poll();
        auto now = clock::now();
        float dt = impl_->options.fixedStep > 0.0f ? impl_->options.fixedStep
                   : frames == 0 ? 1.0f / static_cast<float>(std::max(1, engine.targetFrameRate()))
                                 : std::chrono::duration<float>(now - last).count();
        last = now;
        impl_->TimedFrame(dt);
        ++frames;
        // Pace at the target rate: vsync alone does not, since a frame with nothing new is
        // neither drawn nor presented.
        int fps = engine.targetFrameRate() > 0 ? engine.targetFrameRate() : 60;
        auto period =
            std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        deadline += period;
        now = clock::now();
        if (deadline < now - period) deadline = now;  // fell behind: do not race to catch up
        std::this_thread::sleep_until(deadline);
    }
    engine.NotifyQuit();
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    Impl& m = *impl_;
    int w = m.engine.screenWidth(), h = m.engine.screenHeight();
    SDL_Texture* target =
        SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        Debug::LogError(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    FrameBuilder::Build(m.engine, m.list);
    m.drawer->RenderAll(m.list, target);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = surface != nullptr;
    if (ok) {
        SDL_SetRenderTarget(m.renderer, target);
        ok = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                  surface->pitch) == 0;
        SDL_SetRenderTarget(m.renderer, nullptr);
        ok = ok && IMG_SavePNG(surface, path.c_str()) == 0;
        if (!ok) Debug::LogError(std::string("screenshot: ") + SDL_GetError());
        SDL_FreeSurface(surface);
    }
    SDL_DestroyTexture(target);
    m.drawer->Invalidate();
    return ok;
}

Backend::Size SdlBackend::surfaceSize() const {
    return {impl_->outputWidth, impl_->outputHeight};
}

void SdlBackend::Resize(int width, int height) {
    Impl& m = *impl_;
    if (!m.window) return;
    SDL_SetWindowSize(m.window, std::max(1, width), std::max(1, height));
    m.UpdateSize();
}

bool SdlBackend::fullscreen() const {
    return impl_->fullscreen;
}

void SdlBackend::SetFullscreen(bool on) {
    if (impl_->window && on != impl_->fullscreen) impl_->ToggleFullscreen();
}

void SdlBackend::OpenAudio(bool mute) {
    SdlAudioDevice::Install(impl_->engine, mute);
}

void SdlBackend::Present(const DrawList& frame) {
    Impl& m = *impl_;
    if (!m.drawer) return;
    // A banner shown or hidden during this frame's update (the first screen shows one as it
    // starts) changes the game's rectangle, and the list was laid out for the old one. It is
    // laid out again for the new one now rather than drawn at the old size and drawn again a
    // frame later, with every sprite rasterised twice.
    const DrawList* list = &frame;
    if (BannerStrip::Of(m.engine).version() != m.stripVersion) {
        m.UpdateSize();
        FrameBuilder::Build(m.engine, m.list);
        list = &m.list;
    }
    m.drawnThisFrame = m.drawer->Render(m.overlay.Decorate(*list));
    m.commandsThisFrame = static_cast<long>(list->commands.size());
    if (m.drawnThisFrame) m.freed.AfterDrawnFrame();
    if (m.drawnThisFrame && !m.presentedOnce) {
        m.presentedOnce = true;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLaunch)
                .count();
        char line[128];
        std::snprintf(line, sizeof line,
                      "first frame on screen %.0f ms after start (%.0f ms of CPU on this thread)",
                      ms, ThreadCpuMs());
        Debug::Log(line);
        // The sounds asked for so far are made from now on.
        ClipBaker::Release();
    }
}

SdlBackend::Stats SdlBackend::stats() const {
    Stats s;
    if (!impl_->drawer) return s;
    const auto& d = impl_->drawer->stats();
    s.framesDrawn = d.framesDrawn;
    s.framesSkipped = d.framesSkipped;
    s.fullFrames = d.fullFrames;
    s.commandsDrawn = d.commandsDrawn;
    s.pixelsDrawn = d.pixelsDrawn;
    return s;
}

}  // namespace qy
