/*
 * Lays pictures out in a grid and saves the page as a PNG. It works in two passes: all pictures
 * are loaded first, because the tallest one after scaling sets the cell height and so the size of
 * the sheet, and only then are they drawn with their labels. A picture that cannot be read ends
 * the work before the output is touched, while a missing font only costs the labels.
 */
#include "platform/sdl/ContactSheet.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>

namespace qy {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

bool ContactSheet::Write(const std::vector<Item>& items, const Layout& layout,
                         const std::string& fontFile, const std::string& out, std::string& error) {
    if (items.empty() || layout.columns < 1 || layout.cellWidth < 1) {
        error = "nothing to lay out";
        return false;
    }
    std::vector<Surface> pictures;
    int cellHeight = 1;
    for (const Item& item : items) {
        Surface picture(IMG_Load(item.image.c_str()));
        if (!picture) {
            error = "cannot read " + item.image + ": " + IMG_GetError();
            return false;
        }
        // Height after scaling to the cell width, in whole pixels: a 720 x 1280 picture in a 180
        // wide cell gives 1280 * 180 / 720 = 320.
        cellHeight = std::max(cellHeight, picture->h * layout.cellWidth / std::max(1, picture->w));
        pictures.push_back(std::move(picture));
    }
    const int count = static_cast<int>(items.size());
    // Fewer items than columns narrow the sheet instead of leaving empty cells on the right.
    const int columns = std::min(layout.columns, count);
    // Rounds up so a part-filled last row counts: 23 items in 10 columns give (23 + 9) / 10 = 3.
    const int rows = (count + columns - 1) / columns;
    const int width = layout.gap + columns * (layout.cellWidth + layout.gap);
    const int height = layout.gap + rows * (cellHeight + layout.labelHeight + layout.gap);
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!sheet) {
        error = std::string("cannot make the sheet: ") + SDL_GetError();
        return false;
    }
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 40, 44, 52));

    // Remembers whether SDL_ttf was already running, so that TTF_Quit below only undoes a start
    // made here.
    const bool ttfWasUp = TTF_WasInit() > 0;
    if (!ttfWasUp) TTF_Init();
    TTF_Font* font =
        fontFile.empty() ? nullptr : TTF_OpenFont(fontFile.c_str(), layout.labelHeight * 3 / 4);
    for (int i = 0; i < count; ++i) {
        const int x = layout.gap + (i % columns) * (layout.cellWidth + layout.gap);
        const int y = layout.gap + (i / columns) * (cellHeight + layout.labelHeight + layout.gap);
        SDL_Surface* picture = pictures[static_cast<std::size_t>(i)].get();
        SDL_Rect target{x, y, layout.cellWidth,
                        picture->h * layout.cellWidth / std::max(1, picture->w)};
        SDL_BlitScaled(picture, nullptr, sheet.get(), &target);
        if (!font) continue;
        const SDL_Color white{255, 255, 255, 255};
        Surface label(
            TTF_RenderUTF8_Blended(font, items[static_cast<std::size_t>(i)].label.c_str(), white));
        if (!label) continue;
        // Centred under the cell and placed from the shared cell height, not the picture's own, so
        // the labels of a row line up even when the pictures differ in height.
        SDL_Rect at{x + (layout.cellWidth - label->w) / 2,
                    y + cellHeight + (layout.labelHeight - label->h) / 2, label->w, label->h};
        SDL_BlitSurface(label.get(), nullptr, sheet.get(), &at);
    }
    // The font has to be closed while SDL_ttf is still up.
    if (font) TTF_CloseFont(font);
    if (!ttfWasUp) TTF_Quit();
    if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
        error = "cannot write " + out + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace qy
