/*
 * Opens an SDL audio output and lets its callback pull sound from a Mixer. Two threads meet at
 * that mixer: SDL runs Callback with the device lock held, and the playing, stopping, volume and
 * clock calls take the same lock through DeviceLock. Open is the only way to get an instance, and
 * it hands one out only once the mixer exists and the output runs.
 */
#include "engine/services/audio/SdlAudioDevice.h"

#include <SDL.h>

namespace engine {

namespace {

// Holds SDL's device lock for one scope; the callback runs with the same lock held.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : _device(device) { SDL_LockAudioDevice(_device); }
  ~DeviceLock() { SDL_UnlockAudioDevice(_device); }
  // A copy would unlock the device a second time.
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID _device;
};

}  // namespace

Status SdlAudioDevice::Open(std::unique_ptr<SdlAudioDevice>& out) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return Status::Fail(std::string("cannot start SDL audio: ") + SDL_GetError());
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());

  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &SdlAudioDevice::Callback;
  // SDL keeps this raw pointer. The object lives on the heap, so moving the unique_ptr into `out`
  // later does not change its address.
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // The format stays float (SDL converts if the hardware wants otherwise); rate and channel
  // count are the device's.
  device->_device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device->_device == 0) {
    // Copied before the subsystem stops, because SDL_GetError returns SDL's own buffer, which
    // later calls may overwrite.
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return Status::Fail("cannot open an audio output: " + reason);
  }
  // SDL opens a device paused. The mixer must be in place before the unpause below, since Callback
  // uses it without a null check.
  device->_mixer = std::make_unique<Mixer>(have.freq, have.channels);
  SDL_PauseAudioDevice(device->_device, 0);
  out = std::move(device);
  return Status::Ok();
}

SdlAudioDevice::~SdlAudioDevice() {
  // Zero means the open failed, and Open has already stopped the subsystem then. Closing the
  // device first ends the callbacks before the mixer is destroyed.
  if (_device) {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int length) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  // SDL gives the length in bytes: 4096 bytes of stereo floats are 4096 / 8 = 512 frames.
  const int frames = length / static_cast<int>(sizeof(float) * device->_mixer->Channels());
  device->_mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

VoiceId SdlAudioDevice::DoPlay(const PlayRequest& request) {
  const VoiceId id = _nextVoice++;
  DeviceLock lock(_device);
  _mixer->Add(id, request);
  return id;
}

void SdlAudioDevice::Stop(VoiceId voice) {
  DeviceLock lock(_device);
  _mixer->Stop(voice);
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
  DeviceLock lock(_device);
  return _mixer->IsPlaying(voice);
}

void SdlAudioDevice::DoSetVolume(VoiceId voice, float volume) {
  DeviceLock lock(_device);
  _mixer->SetVolume(voice, volume);
}

double SdlAudioDevice::Clock() const {
  DeviceLock lock(_device);
  return _mixer->Clock();
}

}  // namespace engine
