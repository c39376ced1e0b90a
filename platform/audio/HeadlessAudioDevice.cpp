/*
 * Simulates playback by bookkeeping alone: Play adds a log entry and a voice with a start time,
 * and a voice's end is worked out from the clock when somebody asks. No timer runs; Play, Find and
 * playingCount call DropEnded first, which starts voices whose clips have become ready and removes
 * those that are over. The log in played_ is separate from the live voices, so it keeps entries
 * after their voices end.
 */
#include "platform/audio/HeadlessAudioDevice.hpp"

#include <algorithm>
#include <cmath>

#include "platform/loop/Engine.hpp"
#include "platform/loop/Time.hpp"

namespace qy {

HeadlessAudioDevice::HeadlessAudioDevice(std::function<double()> clock)
    : clock_(std::move(clock)) {}

// The given clock wins; without one the engine's time is used, or 0 when no engine is current.
double HeadlessAudioDevice::Now() const {
    if (clock_) return clock_();
    return Engine::HasCurrent() ? Time::timeAsDouble() : 0.0;
}

AudioDevice::Voice HeadlessAudioDevice::Play(ClipRef clip, const VoiceSettings& settings,
                                             std::string_view source) {
    // Ids start at 1, so 0 means no voice. A clip still being made passes, since its length is not
    // known yet.
    if (!clip || (clip->ready() && clip->frames() == 0)) return 0;
    DropEnded();
    double now = Now();
    played_.push_back(PlayedSound{clip->name(), now, std::string(source), settings.bus,
                                  settings.loop, settings.muted, settings.pitch});
    Voice id = nextId_++;
    // Read before the clip is moved into the voice on the next line.
    const bool waiting = !clip->ready();
    voices_.push_back(Sounding{id, std::move(clip), settings, now, waiting});
    return id;
}

// Const because the queries call it, hence the mutable voice list. A waiting voice starts at the
// time of the call that first finds its clip ready, not at the moment the clip was filled.
void HeadlessAudioDevice::DropEnded() const {
    double now = Now();
    for (const Sounding& s : voices_)
        if (s.waiting && s.clip->ready()) {
            s.waiting = false;
            s.startedAt = now;
        }
    std::erase_if(voices_, [now](const Sounding& s) {
        if (s.waiting) return false;
        // An empty clip (its making was abandoned) ends its voice, looping or not.
        return s.clip->frames() == 0 || (!s.settings.loop && now - s.startedAt >= Duration(s));
    });
}

// A voice played faster ends sooner, as the mixer's would.
double HeadlessAudioDevice::Duration(const Sounding& s) {
    // Zero or negative pitch counts as 1, which avoids dividing by zero. A 2 s clip at pitch 1.25
    // lasts 1.6 s.
    double pitch = s.settings.pitch > 0.0f ? s.settings.pitch : 1.0;
    return static_cast<double>(s.clip->length()) / pitch;
}

// The pointer is good only until the voice list next changes, which the next Find, Play or Stop
// may do.
const HeadlessAudioDevice::Sounding* HeadlessAudioDevice::Find(Voice voice) const {
    DropEnded();
    for (const auto& s : voices_)
        if (s.id == voice) return &s;
    return nullptr;
}

HeadlessAudioDevice::Sounding* HeadlessAudioDevice::Find(Voice voice) {
    return const_cast<Sounding*>(std::as_const(*this).Find(voice));
}

void HeadlessAudioDevice::Stop(Voice voice) {
    std::erase_if(voices_, [voice](const Sounding& s) { return s.id == voice; });
}

void HeadlessAudioDevice::SetVolume(Voice voice, float volume) {
    if (Sounding* s = Find(voice)) s->settings.volume = std::max(0.0f, volume);
}

void HeadlessAudioDevice::SetMuted(Voice voice, bool muted) {
    if (Sounding* s = Find(voice)) s->settings.muted = muted;
}

bool HeadlessAudioDevice::IsPlaying(Voice voice) const {
    return Find(voice) != nullptr;
}

double HeadlessAudioDevice::PlaybackTime(Voice voice) const {
    const Sounding* s = Find(voice);
    if (!s) return 0.0;
    if (s->waiting) return 0.0;
    double t = Now() - s->startedAt;
    // Find has already removed voices with empty clips, so a loop has a length to wrap at: 5 s
    // into a 2 s loop gives 1 s.
    return s->settings.loop ? std::fmod(t, static_cast<double>(s->clip->length())) : t;
}

std::vector<PlayedSound> HeadlessAudioDevice::PlayedNamed(std::string_view clip) const {
    std::vector<PlayedSound> out;
    for (const auto& p : played_)
        if (p.clip == clip) out.push_back(p);
    return out;
}

std::size_t HeadlessAudioDevice::playingCount() const {
    DropEnded();
    return voices_.size();
}

bool HeadlessAudioDevice::IsMuted(Voice voice) const {
    const Sounding* s = Find(voice);
    return s && s->settings.muted;
}

float HeadlessAudioDevice::VolumeOf(Voice voice) const {
    const Sounding* s = Find(voice);
    return s ? s->settings.volume : 0.0f;
}

}  // namespace qy
