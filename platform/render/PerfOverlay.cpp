/*
 * Keeps the last second of frame samples, turns them into a text at intervals and draws that text
 * over a copy of the frame's draw list. AddFrame stores a sample and calls Refresh once the period
 * has passed. Decorate uses the stored text_ as it is, so the label stays the same between
 * refreshes.
 */
#include "platform/render/PerfOverlay.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace qy {

void PerfOverlay::AddFrame(double time, double cpuMs, bool drawn, long commands, long pixelsRedrawn,
                           long pixelsWhole) {
    // A frame not drawn counts zero redrawn pixels but still its whole picture, so idle frames
    // lower the redrawn share.
    samples_.push_back({time, cpuMs, drawn, drawn ? pixelsRedrawn : 0, pixelsWhole});
    while (!samples_.empty() && samples_.front().time <= time - kWindow) samples_.pop_front();
    if (time - refreshedAt_ >= kRefreshPeriod) Refresh(time, commands);
}

void PerfOverlay::Refresh(double now, long commands) {
    refreshedAt_ = now;
    std::vector<double> cpu;
    cpu.reserve(samples_.size());
    Figures f;
    double redrawn = 0.0, whole = 0.0;
    for (const Sample& s : samples_) {
        cpu.push_back(s.cpuMs);
        if (s.drawn) ++f.drawnPerSecond;
        redrawn += static_cast<double>(s.pixels);
        whole += static_cast<double>(s.whole);
    }
    // The count is a rate only because kWindow is one second; another window would need a division
    // here and for drawnPerSecond.
    f.framesPerSecond = static_cast<int>(samples_.size());
    if (!cpu.empty()) {
        std::sort(cpu.begin(), cpu.end());
        // With an even count this is the upper of the two middle values: 1, 2, 3, 4 gives 3.
        f.medianCpuMs = cpu[cpu.size() / 2];
        f.worstCpuMs = cpu.back();
    }
    f.commands = commands;
    f.redrawnShare = whole > 0.0 ? redrawn / whole : 0.0;
    figures_ = f;
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "%d fps, %d drawn\nCPU %.2f ms, worst %.2f\n%ld commands\nredrawn %.1f%%",
                  f.framesPerSecond, f.drawnPerSecond, f.medianCpuMs, f.worstCpuMs, f.commands,
                  100.0 * f.redrawnShare);
    text_ = buf;
}

const DrawList& PerfOverlay::Decorate(const DrawList& list) {
    if (!visible_ || list.width <= 0 || list.height <= 0) return list;
    decorated_.width = list.width;
    decorated_.height = list.height;
    decorated_.background = list.background;
    decorated_.commands = list.commands;
    decorated_.bands = list.bands;
    // Big enough to read on a phone-sized window, small enough to leave the top bar usable.
    const float px = std::max(12.0f, static_cast<float>(list.height) / 60.0f);
    const Vector2 box{px * 14.5f, px * 5.6f};
    // y grows upwards, so the box hangs from the height. At 1920 high, px is 32, the box 464 x
    // 179.2 and its centre (248, 1814.4).
    const Vector2 center{box.x * 0.5f + px * 0.5f,
                         static_cast<float>(list.height) - box.y * 0.5f - px * 0.5f};
    decorated_.BeginBand(~0ull);
    DrawCommand& panel = decorated_.Add();
    panel.kind = DrawCommand::Kind::Solid;
    panel.center = center;
    panel.size = box;
    panel.color = Color{0.0f, 0.0f, 0.0f, 0.6f};
    DrawCommand& label = decorated_.Add();
    label.kind = DrawCommand::Kind::Text;
    // The command points at text_, so the list must not outlive this object, and a later Refresh
    // changes what it shows.
    label.text = &text_;
    label.center = center;
    label.size = {box.x - px, box.y - px * 0.5f};
    label.fontPixels = px;
    label.color = Color{0.75f, 1.0f, 0.75f, 1.0f};
    label.alignment = TextAnchor::MiddleLeft;
    label.wrap = false;
    decorated_.Finish();
    return decorated_;
}

}  // namespace qy
