#include "platform/sdl/SdlAudioDevice.hpp"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudioDevice.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"

namespace qy {
namespace {

constexpr int kWantedRate = 44100;
// About 23 ms at 44.1 kHz: short enough that a shot sounds with its frame.
constexpr int kChunkFrames = 1024;

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(std::string("no sound: SDL audio unavailable (") + SDL_GetError() +
                   "); playing silently");
        return nullptr;
    }
    // The game mixes every voice itself, so all it needs of SDL is a device that pulls
    // 16-bit frames from a callback; SDL converts when the card wants another format.
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kChunkFrames;
    want.callback = &SdlAudioDevice::Feed;
    SDL_AudioSpec have{};
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(kWantedRate, 2));
    want.userdata = device.get();
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        Debug::Log(std::string("no sound: cannot open an audio device (") + SDL_GetError() +
                   "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (have.format != AUDIO_S16SYS || have.channels < 1) {
        Debug::Log("no sound: the audio device offers no 16-bit output; playing silently");
        SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The callback does not run until the device is unpaused, so the mixer can still take
    // the rate and channel count the card settled on.
    device->Configure(id, have.freq, have.channels);
    SDL_PauseAudioDevice(id, 0);
    return device;
}

void SdlAudioDevice::Install(Engine& engine, bool mute) {
    std::unique_ptr<AudioDevice> device;
    if (!mute) device = Open();
    if (!device) device = std::make_unique<HeadlessAudioDevice>();
    engine.GetSystem<AudioSystem>().SetDevice(std::move(device));
}

SdlAudioDevice::SdlAudioDevice(int rate, int channels)
    : mixer_(std::make_unique<AudioMixer>(rate)), channels_(channels) {}

void SdlAudioDevice::Configure(unsigned id, int rate, int channels) {
    id_ = id;
    if (rate != mixer_->outputRate()) mixer_ = std::make_unique<AudioMixer>(rate);
    channels_ = channels;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for a callback in progress and stops the next one.
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Feed(void* self, unsigned char* stream, int bytes) {
    static_cast<SdlAudioDevice*>(self)->FeedInto(stream, bytes);
}

void SdlAudioDevice::FeedInto(unsigned char* stream, int bytes) {
    auto* out = reinterpret_cast<Sint16*>(stream);
    const auto frames =
        static_cast<std::size_t>(bytes) / sizeof(Sint16) / static_cast<std::size_t>(channels_);
    scratch_.resize(frames * 2);
    if (!mixer_->Render(scratch_.data(), frames)) {
        // Nothing plays: silence, without converting it sample by sample.
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
    } else if (channels_ == 1) {
        for (std::size_t i = 0; i < frames; ++i)
            out[i] = AudioMixer::ToCard(0.5f * (scratch_[2 * i] + scratch_[2 * i + 1]));
    } else {
        const auto stride = static_cast<std::size_t>(channels_);
        for (std::size_t i = 0; i < frames; ++i) {
            Sint16* frame = out + i * stride;
            frame[0] = AudioMixer::ToCard(scratch_[2 * i]);
            frame[1] = AudioMixer::ToCard(scratch_[2 * i + 1]);
            for (std::size_t c = 2; c < stride; ++c) frame[c] = 0;
        }
    }
    framesRendered_.fetch_add(frames, std::memory_order_relaxed);
}

std::uint64_t SdlAudioDevice::framesRendered() const {
    return framesRendered_.load(std::memory_order_relaxed);
}

AudioDevice::Voice SdlAudioDevice::Play(ClipRef clip, const VoiceSettings& settings,
                                        std::string_view /*source*/) {
    return mixer_->Play(std::move(clip), settings);
}

void SdlAudioDevice::Stop(Voice voice) {
    mixer_->Stop(voice);
}
void SdlAudioDevice::SetVolume(Voice voice, float volume) {
    mixer_->SetVolume(voice, volume);
}
void SdlAudioDevice::SetMuted(Voice voice, bool muted) {
    mixer_->SetMuted(voice, muted);
}
bool SdlAudioDevice::IsPlaying(Voice voice) const {
    return mixer_->IsPlaying(voice);
}
double SdlAudioDevice::PlaybackTime(Voice voice) const {
    return mixer_->PlaybackTime(voice);
}

void SdlAudioDevice::SetBusVolume(AudioBus bus, float volume) {
    AudioDevice::SetBusVolume(bus, volume);
    mixer_->SetBusVolume(bus, busVolume(bus));
}

}  // namespace qy
