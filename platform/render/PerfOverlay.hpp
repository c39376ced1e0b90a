#pragma once

#include <deque>
#include <string>

#include "platform/render/DrawList.hpp"

namespace qy {

// The performance overlay (F3, or --perf-overlay): frames per second, the CPU milliseconds
// of a frame (median and worst of the last second), the draw commands and the share of the
// picture redrawn, in a small box at the top left. It is drawn as part of the frame, so
// drawing only what changed sees it like anything else; its figures change four times a
// second, not every frame, so showing it costs a small box now and then. A player never
// sees it unless asked.
class PerfOverlay {
  public:
    struct Figures {
        int framesPerSecond = 0;
        int drawnPerSecond = 0;
        double medianCpuMs = 0.0;
        double worstCpuMs = 0.0;
        long commands = 0;
        double redrawnShare = 0.0;  // of the picture, 0..1, over the last second
    };

    static constexpr double kWindow = 1.0;          // seconds the figures cover
    static constexpr double kRefreshPeriod = 0.25;  // seconds between new texts

    bool visible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    void Toggle() { visible_ = !visible_; }

    // One frame that ran: when (seconds, any clock), its CPU time, whether it was drawn,
    // its draw commands and the pixels redrawn of the picture's.
    void AddFrame(double time, double cpuMs, bool drawn, long commands, long pixelsRedrawn,
                  long pixelsWhole);
    Figures figures() const { return figures_; }
    // The text shown, as of the last refresh.
    const std::string& text() const { return text_; }

    // The list with the overlay on top (a copy, finished again); the list itself when hidden.
    const DrawList& Decorate(const DrawList& list);

  private:
    struct Sample {
        double time;
        double cpuMs;
        bool drawn;
        long pixels;
        long whole;
    };
    void Refresh(double now, long commands);

    bool visible_ = false;
    std::deque<Sample> samples_;
    Figures figures_;
    std::string text_;
    double refreshedAt_ = -1e9;
    DrawList decorated_;
};

}  // namespace qy
