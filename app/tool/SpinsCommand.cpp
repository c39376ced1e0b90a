/*
 * Finds out by simulation how often each wheel segment wins. Marker and pointer positions are read
 * from the popup's JSON, then every spin draws a motion from its own seed, turns the markers by
 * the resulting angle and credits the one nearest the pointer. The same seed, count and content
 * therefore give the same table on each run of the program.
 */
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tool/Commands.hpp"
#include "meta/WheelMotion.hpp"
#include "platform/content/Resources.hpp"
#include "platform/math/Random.hpp"

namespace qy::tool {
namespace {

constexpr const char* kUsage =
    "usage: quillamy-tool spins [--count N] [--seed S] [--content DIR]\n"
    "  spins the lucky wheel of Popups/SpinPopup N times (seeds S, S+1, ...) at 60 frames a\n"
    "  second and prints how often each segment wins\n";

int UsageError(const std::string& message) {
    std::fprintf(stderr, "quillamy-tool spins: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// stoll throws when there are no digits or the number does not fit, and both end as an empty
// result. Comparing the used length refuses trailing text such as "10x".
std::optional<long long> Number(const std::string& text) {
    try {
        size_t used = 0;
        long long n = std::stoll(text, &used);
        if (used != text.size()) return std::nullopt;
        return n;
    } catch (...) {
        return std::nullopt;
    }
}

// Looks at direct children only and returns the first match. The pointer refers into node, so the
// parsed document must outlive it.
const nlohmann::json* Child(const nlohmann::json& node, const std::string& name) {
    auto it = node.find("children");
    if (it == node.end()) return nullptr;
    for (const auto& c : *it)
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// Takes the first RectTransform that has an anchoredPosition; a node without one gives an empty
// result.
std::optional<Vector2> Position(const nlohmann::json& node) {
    for (const auto& c : node.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "RectTransform" && c.contains("anchoredPosition"))
            return Vector2{c["anchoredPosition"][0].get<float>(),
                           c["anchoredPosition"][1].get<float>()};
    return std::nullopt;
}

}  // namespace

// The wheel's odds as its motion makes them: there is no table of odds, so this spins the
// wheel's own frame-by-frame motion from seeded draws and counts the winners, with the
// markers and pointer where the popup's template puts them.
int RunSpinsCommand(const std::vector<std::string>& args) {
    long long count = 10000;
    long long seed = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option standing last without its value matches no branch below and is reported as an
        // unknown argument.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--count" && hasValue) {
            auto n = Number(args[++i]);
            if (!n || *n < 1 || *n > 100000000) return UsageError("--count needs 1..100000000");
            count = *n;
        } else if (args[i] == "--seed" && hasValue) {
            auto n = Number(args[++i]);
            if (!n || *n < 0 || *n > 0xffffffffLL) return UsageError("--seed needs 0..4294967295");
            seed = *n;
        } else if (args[i] == "--content" && hasValue) {
            Resources::SetContentRoot(args[++i]);
        } else {
            return UsageError("unknown argument " + args[i]);
        }
    }
    const auto file = Resources::ContentRoot() / "Popups" / "SpinPopup.json";
    std::ifstream in(file);
    // The false turns off exceptions, so a missing file and malformed JSON both end as a discarded
    // value and share one check.
    nlohmann::json popup = nlohmann::json::parse(in, nullptr, false);
    if (popup.is_discarded()) return UsageError("cannot read " + file.string());
    const nlohmann::json* wheel = Child(popup, "Wheel");
    const nlohmann::json* arrow = Child(popup, "Arrow");
    std::optional<Vector2> centre = wheel ? Position(*wheel) : std::nullopt;
    std::optional<Vector2> pointer = arrow ? Position(*arrow) : std::nullopt;
    if (!centre || !pointer) return UsageError(file.string() + " has no Wheel or no Arrow");
    std::vector<Vector2> markers;
    // The markers are children of the wheel named "1" to "8". Marker k is stored at index k - 1,
    // and the printout adds the 1 back.
    for (int k = 1; k <= 8; ++k) {
        const nlohmann::json* m = Child(*wheel, std::to_string(k));
        std::optional<Vector2> p = m ? Position(*m) : std::nullopt;
        if (!p) return UsageError(file.string() + " has no marker \"" + std::to_string(k) + "\"");
        markers.push_back(*p);
    }

    std::vector<long long> wins(markers.size(), 0);
    // Allocated once and overwritten by each spin.
    std::vector<Vector2> turned(markers.size());
    for (long long i = 0; i < count; ++i) {
        // Seeding anew for each spin makes it repeatable alone: with --seed 5, the third spin uses
        // seed 7 and can be run again with --seed 7 --count 1.
        Random::InitState(static_cast<std::uint32_t>(seed + i));
        WheelMotion spin = WheelMotion::Draw();
        // The frame length has to agree with the 60 frames a second stated in the usage text and
        // the output.
        float angle = WheelMotion::TotalTurn(spin.topSpeed(), spin.holdTime(), 1.0f / 60.0f);
        for (size_t k = 0; k < markers.size(); ++k)
            turned[k] = TurnedMarker(*centre, markers[k], angle);
        // The winner's number is used directly as an index, so it must lie within the marker list.
        wins[static_cast<size_t>(NearestMarker(turned, *pointer))]++;
    }
    std::printf("%lld spins, seeds %lld..%lld, 60 frames a second\n", count, seed,
                seed + count - 1);
    for (size_t k = 0; k < wins.size(); ++k)
        std::printf("segment %zu: %lld (%.2f%%)\n", k + 1, wins[k],
                    100.0 * static_cast<double>(wins[k]) / static_cast<double>(count));
    return 0;
}

}  // namespace qy::tool
