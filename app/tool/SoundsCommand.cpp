/*
 * Prints or exports the sounds that the program synthesises itself. Both actions take their clips
 * from AllClips, so the listing and the exported folder cover the same set in the same order.
 */
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/tool/Commands.hpp"
#include "audio/ClipSynth.hpp"
#include "audio/MusicSynth.hpp"
#include "platform/audio/WavWriter.hpp"

namespace qy::tool {
namespace {

// Effects come first, then interface sounds, and the music track last.
std::vector<ClipRef> AllClips() {
    std::vector<ClipRef> clips;
    for (const auto* c : {&ClipSynth::Effects(), &ClipSynth::Interface()})
        clips.insert(clips.end(), c->Sounds.begin(), c->Sounds.end());
    clips.push_back(MusicSynth::Shared());
    return clips;
}

}  // namespace

// sounds list: every sound name with its length; sounds export DIR: one WAV file each.
int RunSoundsCommand(const std::vector<std::string>& args) {
    // The emptiness test must come first, since the others read args[0]. Passing this check also
    // guarantees that args[1] exists for an export.
    if (args.empty() || (args[0] != "list" && args[0] != "export") ||
        (args[0] == "export" && args.size() != 2)) {
        std::fputs("usage: quillamy-tool sounds list | sounds export DIR\n", stderr);
        return 2;
    }
    // Only the gathering of the clips is timed, not the printing.
    auto begun = std::chrono::steady_clock::now();
    std::vector<ClipRef> clips = AllClips();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    if (args[0] == "list") {
        for (const auto& clip : clips)
            std::printf("%-16s %7.3f s  %s\n", clip->name().c_str(), clip->length(),
                        clip->channels() == 2 ? "stereo" : "mono");
        std::printf("synthesised in %.3f s\n", seconds);
        return 0;
    }
    std::filesystem::path dir = args[1];
    std::error_code ec;
    // An error here is left to the write check below.
    std::filesystem::create_directories(dir, ec);
    for (const auto& clip : clips) {
        auto path = dir / (clip->name() + ".wav");
        // The first failure ends the export; files written before it stay.
        if (!WavWriter::Write(path, *clip)) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    std::printf("wrote %zu files to %s\n", clips.size(), dir.string().c_str());
    return 0;
}

}  // namespace qy::tool
