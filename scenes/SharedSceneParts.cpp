/*
 * Assembles the parts that scenes have in common: sound with settings, the coin fly-in, a frame at
 * the top and the currency balances. The builders do not call one another; each creates objects in
 * the world, adds components and fills in their fields. The fly-in and the balances are tied only
 * by the two anchor constants, so a scene using both should build them on the same canvas.
 */
#include "scenes/SharedSceneParts.h"

#include "engine/services/audio/AudioSource.h"
#include "engine/ui/UiLayout.h"
#include "finishing/coins/CoinAnimationController.h"
#include "meta/currency/CurrencySystem.h"
#include "scenes/UiFactory.h"
#include "services/audio/AudioSystem.h"
#include "services/audio/BackgroundMusic.h"
#include "services/audio/GameSoundNames.h"
#include "services/haptics/HapticSystem.h"
#include "services/settings/Settings.h"

namespace scenes {

using Taloro::Managers::AudioSystem::AudioSystem;

// The audio system gets two sources of its own, one for plain and one for pitched one-shots, and
// the music has a third on another object, so its volume is set apart from theirs.
SoundAndSettings MakeSoundAndSettings(engine::World& world, const GameContent& content) {
  engine::Object& audioObject = world.CreateObject("AudioSystem");
  auto& plain = audioObject.AddComponent<engine::AudioSource>();
  auto& pitched = audioObject.AddComponent<engine::AudioSource>();
  auto& audio = audioObject.AddComponent<AudioSystem>();
  audio._oneShotAudioSource = engine::RefOf(&plain);
  audio._oneShotPitchAudioSource = engine::RefOf(&pitched);
  auto& haptics = world.CreateObject("HapticSystem").AddComponent<HapticSystem>();
  engine::Object& musicObject = world.CreateObject("BackgroundMusic");
  musicObject.AddComponent<engine::AudioSource>().SetVolume(0.0f);  // fades in when the music is on
  auto& music = musicObject.AddComponent<BackgroundMusic>();
  music._backgroundClips = content.sounds.MusicTracks();
  music._maxVolume = content.sounds.MusicMaxVolume();
  auto& settings = world.CreateObject("Settings").AddComponent<Settings>();
  settings._gameData = content.gameData;
  // Plain pointers to components that live on the world's objects: they must not be used once
  // those objects are destroyed.
  return {&audio, &haptics, &settings};
}

namespace {
// Where the balances sit on the canvas (anchors); the coin fly-in aims at them.
constexpr glm::vec2 kCoinsAnchor{0.08f, 0.05f};
// MakeCoinFlyIn and MakeCurrency both read these anchors, so one edit moves a balance and its
// target together.
constexpr glm::vec2 kGemsAnchor{0.22f, 0.05f};

// A point at `anchor` as an offset from the canvas centre (the interface's y points up).
engine::Object& MarkerAt(engine::World& world, engine::Object& canvas, const std::string& name, glm::vec2 anchor) {
  engine::Object& o = world.CreateObject(name, &canvas.GetTransform());
  o.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {10, 10});
  // For the anchor {0.08, 0.05} the difference is {-0.42, -0.45}: 0.42 of the reference width to
  // the left and, once y is negated below, 0.45 of its height above the centre. The result matches
  // the anchor's place on a canvas of the reference size.
  const glm::vec2 offset = (anchor - glm::vec2(0.5f)) * engine::kUiReferenceResolution;
  o.GetTransform().SetLocalPosition({offset.x, -offset.y, 0.0f});
  return o;
}

// A square image with no parent: the caller of the template has to attach it to something.
engine::Object& Sprite(engine::World& w, const char* name, const char* sprite, float size, glm::vec4 color) {
  engine::Object& o = w.CreateObject(name);
  o.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {size, size});
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = color;
  return o;
}
}  // namespace

CoinAnimationController& MakeCoinFlyIn(engine::World& world, const GameContent& content, engine::Object& canvas,
                                       engine::Object& parent) {
  auto& coins =
      world.CreateObject("CoinAnimationController", &parent.GetTransform()).AddComponent<CoinAnimationController>();
  // MarkerAt has just added the UiRect, so GetComponent finds one here and for both targets below.
  coins._coinSpawnLocation =
      engine::RefOf(MarkerAt(world, canvas, "CoinSpawn", {0.5f, 0.5f}).GetComponent<engine::UiRect>());
  coins._regularCurrencyTarget =
      engine::RefOf(MarkerAt(world, canvas, "CoinTarget", kCoinsAnchor).GetComponent<engine::UiRect>());
  coins._premiumCurrencyTarget =
      engine::RefOf(MarkerAt(world, canvas, "GemTarget", kGemsAnchor).GetComponent<engine::UiRect>());
  // The sprite templates capture nothing, so they can be called at any time after this function
  // returns.
  coins._regularSpriteTemplate = [](engine::World& w) -> engine::Object& {
    return Sprite(w, "CoinSprite", "coin", 48.0f, {1.0f, 0.85f, 0.25f, 1.0f});
  };
  coins._premiumSpriteTemplate = [](engine::World& w) -> engine::Object& {
    return Sprite(w, "GemSprite", "gem", 44.0f, {0.55f, 0.9f, 1.0f, 1.0f});
  };
  coins._coinSound = content.sounds.Find(sound_names::kCoin);
  return coins;
}

// The frame has the reference size whatever the canvas measures, so anchors of its children are
// fractions of that fixed size, counted from a frame pinned to the top middle.
engine::Object& MakeTopFrame(engine::World& world, engine::Object& canvas, const std::string& name) {
  engine::Object& frame = world.CreateObject(name, &canvas.GetTransform());
  frame.AddComponent<engine::UiRect>().Place({0.5f, 0.0f}, engine::kUiReferenceResolution);
  return frame;
}

Taloro::CurrencySystem::CurrencySystem& MakeCurrency(engine::World& world, engine::Object& canvas) {
  engine::Object& o = world.CreateObject("CurrencySystem", &canvas.GetTransform());
  // Stretched over the canvas, so the balance anchors below are fractions of the canvas itself and
  // not of a smaller box.
  o.AddComponent<engine::UiRect>().Stretch();
  // Each balance on a dark plate with its currency's icon, readable over any scene.
  const glm::vec4 plate{0.08f, 0.06f, 0.2f, 0.72f};
  auto& coins =
      *MakeAmount(world, o, "CoinsText", Currency::Coin, "0", kCoinsAnchor, {150, 56}, 32.0f, glm::vec2(0.0f), plate)
           .label;
  auto& gems =
      *MakeAmount(world, o, "GemsText", Currency::Gem, "0", kGemsAnchor, {150, 56}, 32.0f, glm::vec2(0.0f), plate)
           .label;
  auto& currency = o.AddComponent<Taloro::CurrencySystem::CurrencySystem>();
  // The title fields are lists; each gets a single label here, and "0" stands in it until the
  // system writes a balance.
  currency._currencyTitles = {engine::RefOf(&coins)};
  currency._premiumCurrencyTitles = {engine::RefOf(&gems)};
  currency._prefix = "";
  return currency;
}

}  // namespace scenes
