/*
 * Turns the bubble list text into colour names for one level, or into faults for the whole list.
 * ReadLevel loads the installed file and hands it to ParseLevel; ParseLevel and CheckAll both
 * parse the text, find the list with ListOf and pass elements to ReadElement. Faults go by
 * reference into one vector per call, so those about the file and those about a level end up
 * together in the order they were found. The list is a pointer into the parsed root, which must
 * stay alive while elements are read.
 */
#include "level/content/BubbleListReader.hpp"

#include <nlohmann/json.hpp>

#include "level/board/BubbleTypes.hpp"
#include "level/content/JsonFieldReader.hpp"
#include "platform/content/Resources.hpp"

namespace qy {
namespace {

using nlohmann::json;

constexpr std::string_view kFile = "Json/BubbleList.json";
constexpr std::string_view kNameList =
    "one of black, blue, brown, green, orange, pink, purple, red, white, yellow";

// The "BubbleList" array, or nothing after recording why it is unusable.
const json* ListOf(const json& root, std::string_view text, JsonFieldReader& in) {
    // Tested before the object check, because a discarded value is not an object either and would
    // lose the message saying where the syntax broke.
    if (root.is_discarded()) {
        in.Fault({}, "", "a JSON document", JsonFieldReader::SyntaxError(text));
        return nullptr;
    }
    if (!root.is_object()) {
        in.Fault({}, "", "a JSON object with a \"BubbleList\" list", JsonFieldReader::Show(root));
        return nullptr;
    }
    return in.Array(root, "BubbleList", {});
}

// Gives nothing when the element is unusable, but an empty vector for an empty text, so callers
// can tell a fault from a level without a preset.
std::optional<std::vector<std::string>> ReadElement(const json& element, JsonFieldReader& in) {
    JsonFieldReader::Place place{};
    if (!element.is_object()) {
        in.Fault(place, "", "an object with a \"Bubbles\" text", JsonFieldReader::Show(element));
        return std::nullopt;
    }
    in.UnknownFields(element, {"Bubbles"}, place);
    auto bubbles = in.String(element, "Bubbles", place);
    if (!bubbles) return std::nullopt;
    std::vector<std::string> names;
    // Without this return the loop below would take the empty text for a single name of no
    // letters.
    if (bubbles->empty()) return names;
    // A bad name does not end the loop, so one pass reports every wrong name in the text.
    bool ok = true;
    std::size_t start = 0;
    for (int index = 0;; ++index) {
        std::size_t comma = bubbles->find(',', start);
        // In "red,blue" the first comma is at 3, giving "red" and a new start of 4. The next find
        // returns npos, and substr clamps the oversized count to the end, giving "blue". Blanks
        // are not trimmed.
        std::string name = bubbles->substr(start, comma - start);
        if (!ColorFromBubbleListName(name)) {
            // The index counts from 0, so a wrong second name is reported as "name 1".
            in.Fault({std::nullopt, std::nullopt, "name " + std::to_string(index)}, "Bubbles",
                     std::string(kNameList), JsonFieldReader::Show(json(name)));
            ok = false;
        }
        names.push_back(std::move(name));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (!ok) return std::nullopt;
    return names;
}

}  // namespace

BubbleListResult BubbleListReader::ReadLevel(int levelNumber) {
    auto text = Resources::LoadText(kKey);
    if (!text) {
        BubbleListResult result;
        result.Faults.push_back(LevelFault{std::string(kFile), levelNumber, std::nullopt,
                                           std::nullopt, "", "", "the bubble list file",
                                           "no file"});
        return result;
    }
    return ParseLevel(*text, std::string(kFile), levelNumber);
}

BubbleListResult BubbleListReader::ParseLevel(std::string_view text, const std::string& file,
                                              int levelNumber) {
    BubbleListResult result;
    // Faults of the file as a whole carry no level number; the second reader below adds it for
    // this level's element.
    JsonFieldReader top(file, std::nullopt, result.Faults);
    json root = top.Parse(text);
    const json* list = ListOf(root, text, top);
    if (!list) return result;
    JsonFieldReader in(file, levelNumber, result.Faults);
    // Levels count from 1 and elements from 0: with 3 elements, level 4 asks for element 3 and is
    // refused. The test for less than 1 comes first, so the cast never sees a negative number.
    if (levelNumber < 1 || static_cast<std::size_t>(levelNumber) > list->size()) {
        in.Fault({}, "BubbleList",
                 "an element for this level (element " + std::to_string(levelNumber - 1) + ")",
                 std::to_string(list->size()) + " elements");
        return result;
    }
    result.Names = ReadElement((*list)[static_cast<std::size_t>(levelNumber - 1)], in);
    // Faults from the parse count too: a field written twice anywhere in the file withholds the
    // names, even if this level's own element is fine.
    if (!result.Faults.empty()) result.Names.reset();
    return result;
}

std::vector<LevelFault> BubbleListReader::CheckAll(std::string_view text, const std::string& file,
                                                   int levelCount) {
    std::vector<LevelFault> faults;
    JsonFieldReader top(file, std::nullopt, faults);
    json root = top.Parse(text);
    const json* list = ListOf(root, text, top);
    if (!list) return faults;
    // A short list is reported once and the elements it does have are still checked, including
    // those beyond levelCount.
    if (list->size() < static_cast<std::size_t>(levelCount))
        top.Fault({}, "BubbleList", std::to_string(levelCount) + " elements (one per level)",
                  std::to_string(list->size()) + " elements");
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The level number is fixed when a reader is built, so each element gets its own.
        JsonFieldReader in(file, static_cast<int>(i) + 1, faults);
        (void)ReadElement((*list)[i], in);
    }
    return faults;
}

}  // namespace qy
