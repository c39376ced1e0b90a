#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace qy {

// Makes clips from code. A clip asked for is handed out at once with its name, rate and
// channels; in the background mode (the window game) its samples are made on a worker
// thread, in the order asked, the clips marked last (the long music) after all the others,
// so the first frame does not wait for the sounds. A player given a clip that is not ready
// yet starts it as soon as it is. Otherwise (headless runs and tests) the samples are made
// before Bake returns. Nothing of the game runs on the worker but the make functions, which
// must touch nothing but their own data.
class ClipBaker {
  public:
    using Make = std::function<std::vector<float>()>;

    static ClipRef Bake(std::string name, int sampleRate, int channels, Make make,
                        bool last = false);
    // Turning it off waits for what was asked for and stops the worker.
    static void SetBackground(bool on);
    // For runs with no sound device (headless play, rendering): clips asked for while on are
    // handed out ready and empty, with a length of 0, and nothing is synthesised. Clips made
    // before stay as they are, and so do these once it is turned off.
    static void SetSilent(bool on);
    static bool silent();
    // While held, clips asked for queue up but the worker makes none of them: the window
    // game holds it until its first frame is on screen, so that frame has the processor to
    // itself (on a phone's few cores, or a busy machine, the sounds would otherwise take
    // it). Release lets the worker go; WaitIdle and Stop release it too, so nothing waits
    // for ever on a hold nobody lifts.
    static void Hold();
    static void Release();
    static bool background();
    // Blocks until every clip asked for so far is made.
    static void WaitIdle();
    // Clips the worker has not made yet.
    static int pending();
    // Stops the worker: the clip being made is finished, those not begun stay silent
    // (ready with no samples). Call before the program's statics go away.
    static void Stop();
};

}  // namespace qy
