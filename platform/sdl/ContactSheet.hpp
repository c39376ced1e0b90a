#pragma once

#include <string>
#include <vector>

namespace qy {

// Many pictures on one page: PNG files scaled into a grid of equal cells, each with its label
// underneath, written as one PNG. The designers' overview of the level set is made this way.
class ContactSheet {
  public:
    struct Item {
        std::string image;  // a PNG file
        std::string label;  // e.g. the level number
    };
    struct Layout {
        int columns = 10;
        int cellWidth = 180;  // every picture is scaled to this width, keeping its shape
        int gap = 8;
        int labelHeight = 28;
    };

    // Writes the sheet to `out`. `fontFile` draws the labels (none drawn when it cannot be
    // opened). False, with the reason in `error`, when a picture cannot be read or the sheet
    // cannot be written.
    static bool Write(const std::vector<Item>& items, const Layout& layout,
                      const std::string& fontFile, const std::string& out, std::string& error);
};

}  // namespace qy
