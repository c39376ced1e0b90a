#include "platform/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

namespace qy {

AudioMixer::AudioMixer(int outputRate)
    : outputRate_(std::max(1, outputRate)), limiter_(outputRate_) {}

AudioMixer::Voice AudioMixer::Play(ClipRef clip, const VoiceSettings& settings) {
    // A clip still being made gets its voice now and sounds from its start once ready.
    if (!clip || (clip->ready() && clip->frames() == 0)) return 0;
    std::lock_guard lock(mutex_);
    Voice id = nextId_++;
    // A pitch is a change of speed: the voice walks through the clip faster or slower.
    double pitch = settings.pitch > 0.0f ? settings.pitch : 1.0;
    double step = static_cast<double>(clip->sampleRate()) / outputRate_ * pitch;
    voices_.push_back(Playing{id, std::move(clip), settings, 0.0, step});
    return id;
}

AudioMixer::Playing* AudioMixer::FindLocked(Voice voice) {
    for (auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const AudioMixer::Playing* AudioMixer::FindLocked(Voice voice) const {
    for (const auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void AudioMixer::Stop(Voice voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Playing& v) { return v.id == voice; });
}

void AudioMixer::SetVolume(Voice voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Playing* v = FindLocked(voice)) v->settings.volume = std::max(0.0f, volume);
}

void AudioMixer::SetMuted(Voice voice, bool muted) {
    std::lock_guard lock(mutex_);
    if (Playing* v = FindLocked(voice)) v->settings.muted = muted;
}

bool AudioMixer::IsPlaying(Voice voice) const {
    std::lock_guard lock(mutex_);
    return FindLocked(voice) != nullptr;
}

double AudioMixer::PlaybackTime(Voice voice) const {
    std::lock_guard lock(mutex_);
    const Playing* v = FindLocked(voice);
    return v ? v->position / v->clip->sampleRate() : 0.0;
}

void AudioMixer::SetBusVolume(AudioBus bus, float volume) {
    std::lock_guard lock(mutex_);
    busVolume_[bus == AudioBus::Music ? 1 : 0] = std::clamp(volume, 0.0f, 1.0f);
}

std::size_t AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

bool AudioMixer::Render(float* stereo, std::size_t frames) {
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    if (voices_.empty() && limiter_.atRest()) return false;
    for (Playing& v : voices_) {
        const AudioClip& clip = *v.clip;
        if (!clip.ready() || clip.frames() == 0) continue;
        const double end = static_cast<double>(clip.frames());
        // A muted voice keeps its place in time, as a muted player does.
        float gain = v.settings.muted
                         ? 0.0f
                         : v.settings.volume * busVolume_[v.settings.bus == AudioBus::Music];
        for (std::size_t i = 0; i < frames; ++i) {
            if (v.position >= end) {
                if (!v.settings.loop) break;
                v.position = std::fmod(v.position, end);
            }
            auto i0 = static_cast<std::size_t>(v.position);
            float frac = static_cast<float>(v.position - static_cast<double>(i0));
            // The frame after the last one is the first again for a loop, silence otherwise.
            std::size_t i1 = i0 + 1;
            bool wrap = i1 >= clip.frames();
            if (wrap) i1 = 0;
            if (gain > 0.0f) {
                for (int c = 0; c < 2; ++c) {
                    float a = clip.Sample(i0, c);
                    float b = wrap && !v.settings.loop ? 0.0f : clip.Sample(i1, c);
                    stereo[2 * i + static_cast<std::size_t>(c)] += gain * (a + (b - a) * frac);
                }
            }
            v.position += v.step;
        }
    }
    std::erase_if(voices_, [](const Playing& v) {
        // A clip that came out empty (the worker was stopped first) ends its voice too.
        return v.clip->ready() &&
               (v.clip->frames() == 0 ||
                (!v.settings.loop && v.position >= static_cast<double>(v.clip->frames())));
    });
    limiter_.Process(stereo, frames);
    return true;
}

}  // namespace qy
