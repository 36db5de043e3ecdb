/*
 * Fills a world with the services of one run, picking the implementation of several of them by
 * whether the run is headless. InstallServices is the entry point and hands sound and ads to two
 * helpers. Each service is built and configured here, then moved into the world, which owns it
 * from then on. Several are also given the address of the world's trace. A failing status ends the
 * setup at once and leaves the services installed so far in place.
 */
#include "app/session/ServiceSetup.h"

#include "engine/time/WallClock.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/services/ads/SimulatedAdConfig.h"
#include "engine/services/ads/SimulatedAdNetwork.h"
#include "engine/services/audio/ClipLibrary.h"
#include "engine/services/audio/SdlAudioDevice.h"
#include "engine/services/audio/SilentAudioDevice.h"
#include "engine/services/device/FileDeviceIdentity.h"
#include "engine/services/haptics/GamepadRumbleHaptics.h"
#include "engine/services/haptics/RecordingHaptics.h"
#include "engine/services/notifications/FileNotifications.h"
#include "engine/services/ratepopup/DialogRatePopup.h"
#include "engine/services/review/DesktopStoreReview.h"
#include "engine/services/social/DesktopSocialSdk.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DebugGui.h"
#include "services/audio/GameSounds.h"

namespace app {

namespace {

// Tries the SDL device in windowed runs and falls back to the silent one, so an AudioDevice is
// installed either way and the status returned is Ok.
engine::Status InstallSound(engine::World& world, bool headless) {
  auto& clips = world.Install(std::make_unique<engine::ClipLibrary>());
  game_sounds::AddGameSounds(clips);
  if (!headless) {
    std::unique_ptr<engine::SdlAudioDevice> sdl;
    if (auto st = engine::SdlAudioDevice::Open(sdl); st) {
      // Set before the move below, after which sdl is null.
      sdl->SetTrace(&world.GetTrace());
      // The template argument names the interface, so the real and the silent device are installed
      // under the same type.
      world.Install<engine::AudioDevice>(std::move(sdl));
      return engine::Status::Ok();
    } else {
      // No sound card is no reason to refuse to play.
      world.GetLog().Warning("No audio output (" + st.error() + "); the game runs silent");
    }
  }
  // Reached by headless runs and by windowed runs whose device did not open.
  auto silent = std::make_unique<engine::SilentAudioDevice>();
  silent->Attach(world);
  world.Install<engine::AudioDevice>(std::move(silent));
  return engine::Status::Ok();
}

// Builds the ad network's config in two layers, the JSON file under the assets folder and then the
// --ads text. An unreadable config or a bad override stops the start.
engine::Status InstallAds(engine::World& world, const Options& options, const std::string& assetsDir) {
  engine::SimulatedAdConfig config;
  if (auto st = engine::LoadSimulatedAdConfig(assetsDir + "/ads/simulated_network.json", config); !st) return st;
  // Applied after the file is loaded, so an override such as fill=0 works on the file's values and
  // not the other way round.
  if (!options.ads.empty())
    if (auto st = engine::ApplySimulatedAdOverrides(options.ads, config); !st)
      return engine::Status::Fail("--ads: " + st.error());
  const auto mode = engine::SimulatedAdNetwork::ModeFor(options.headless);
  // Takes the run's own seed, the one the world's generator was seeded with.
  auto network = std::make_unique<engine::SimulatedAdNetwork>(config, options.seed, mode);
  network->Attach(world);
  auto& installed = world.Install<engine::AdsSdk>(std::move(network));
  (void)installed;
  return engine::Status::Ok();
}

}  // namespace

// Expects dataDir to exist, since reminders and device identity are given paths in it;
// GameSession::Open creates it first.
engine::Status InstallServices(engine::World& world, const Options& options, const std::string& dataDir,
                               const std::string& assetsDir) {
  // Stronger than Earth's gravity: food drops into the hole briskly, as players expect.
  world.Install(std::make_unique<engine::PhysicsWorld>(world)).SetGravity({0.0f, -18.0f, 0.0f});
  world.Install(std::make_unique<engine::Tweens>(world));
  // Headless runs repeat exactly: without --clock their wall clock starts at a fixed time.
  if (options.clock || options.headless)
    world.Install<engine::WallClock>(
        std::make_unique<engine::SetWallClock>(world.GetTime(), options.clock.value_or(kHeadlessClockStart)));
  else
    world.Install<engine::WallClock>(std::make_unique<engine::SystemWallClock>());
  // EnsureDebugGui finds this instance later and so does not install its own.
  world.Install(std::make_unique<engine::DebugGui>());
  if (auto st = InstallSound(world, options.headless); !st) return st;
  if (auto st = InstallAds(world, options, assetsDir); !st) return st;

  // Held by the base type so that both branches share the trace and install steps below.
  std::unique_ptr<engine::HapticsDevice> haptics;
  if (options.headless)
    haptics = std::make_unique<engine::RecordingHaptics>();
  else
    haptics = std::make_unique<engine::GamepadRumbleHaptics>();
  haptics->SetTrace(&world.GetTrace());
  world.Install<engine::HapticsDevice>(std::move(haptics));

  auto notifications = std::make_unique<engine::FileNotifications>(dataDir + "/reminders.json", world.GetLog());
  notifications->SetTrace(&world.GetTrace());
  world.Install<engine::LocalNotifications>(std::move(notifications));

  auto review = std::make_unique<engine::DesktopStoreReview>(world.GetLog());
  review->SetTrace(&world.GetTrace());
  world.Install<engine::StoreReview>(std::move(review));

  // With --headless alone the popup answers NotNow by itself. Adding --autoplay or a script, or
  // running windowed, leaves autoAnswer at its default.
  engine::DialogRatePopup::Options rateOptions;
  // A headless run nobody steers answers "not now"; a script or the autoplay presses the
  // popup's buttons instead.
  if (options.headless && !options.autoplay && options.scriptPath.empty())
    rateOptions.autoAnswer = engine::RatePopupResult::NotNow;
  rateOptions.dialog = {"Enjoying Vimmo Hole?", "Tell us with a rating in the store!", "Rate now", "Not now", "Never"};
  auto rate = std::make_unique<engine::DialogRatePopup>(rateOptions);
  rate->SetTrace(&world.GetTrace());
  world.Install<engine::RatePopup>(std::move(rate));

  auto social = std::make_unique<engine::DesktopSocialSdk>();
  social->SetTrace(&world.GetTrace());
  world.Install<engine::SocialSdk>(std::move(social));

  world.Install<engine::DeviceIdentity>(std::make_unique<engine::FileDeviceIdentity>(dataDir, world.GetLog()));
  return engine::Status::Ok();
}

}  // namespace app
