#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace qy {

// Text textures made with SDL2_ttf, rendered white so one texture serves every colour (the
// colour is a modulation when drawing); an outline is a second, wider texture. Fonts are
// opened once per pixel size; textures no frame shows are dropped (see WholeFrameDrawn). Wrapped
// lines (by width or by "\n") line up left, centred or right within the texture, as asked.
class SdlTextCache {
  public:
    struct Texts {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int width = 0;  // of the fill
        int height = 0;
        int outlineWidth = 0;
        int outlineHeight = 0;
    };

    SdlTextCache(SDL_Renderer* renderer, std::string fontFile);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    bool hasFont() const { return !fontFile_.empty(); }
    // Textures made from now on can be read back (the software renderer draws tinted texts
    // from their pixels itself; see MakeTexture).
    void SetReadable(bool on) { readable_ = on; }
    enum class Align { Left, Center, Right };
    // wrapWidth 0: no wrapping by width (line breaks still start new lines).
    const Texts* Get(const std::string& text, int pixels, int outlinePixels, int wrapWidth,
                     Align align = Align::Left);
    void BeginFrame();
    // Says that every command of the frame was just drawn, so every text on screen was asked
    // for in it. A text it did not ask for is not on screen and goes at once (a counter's
    // passing values, the sizes of a label growing in, the screen before: the gift popup's
    // labels growing in held a megabyte of passing sizes while they were kept 4 frames). Otherwise
    // a text goes when it has not been used for kKeepFrames and is not on screen; one still on
    // screen stays however long it is not redrawn.
    void WholeFrameDrawn();
    static constexpr std::uint64_t kKeepFrames = 600;
    static constexpr std::uint64_t kPassingFrames = 1;
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        Texts texts;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, int, Align>;
    TTF_Font* Font(int pixels);
    SDL_Texture* Render(TTF_Font* font, const std::string& text, int wrapWidth, int& w, int& h);
    void SetAlign(TTF_Font* font, Align align);
    void DropWhere(const std::function<bool(const Entry&)>& gone);

    SDL_Renderer* renderer_;
    std::string fontFile_;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t lastWhole_ = 0;
    bool readable_ = false;
};

}  // namespace qy
