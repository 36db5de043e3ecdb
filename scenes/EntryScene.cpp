/*
 * Builds the game's first scene: the long-lived objects that later scenes rely on, then the
 * objects of the entry itself. The progression comes first with its loading screen, followed by
 * the job queue, the ads, the popups promoter and the SDK starters. Settings come from the shared
 * game content, apart from the ads data, which is read here from its own file. That read is the
 * one step that can make the build return an error.
 */
#include "flow/level/PopupsPromoter.h"
#include "flow/progression/EntryInitialization.h"
#include "flow/progression/LevelProgression.h"
#include "meta/wheel/WheelStartup.h"
#include "scenes/GameScenes.h"
#include "scenes/UiFactory.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsManagerData.h"
#include "services/ads/MainThreadJobQueue.h"
#include "services/analytics/AnalyticsController.h"
#include "services/notifications/VimmoNotifications.h"
#include "services/sdk/SocialSdkInitializer.h"

namespace scenes {

engine::Status BuildEntryScene(engine::World& world, const GameContent& content) {
  using Taloro::Components::Progression::LevelProgression;

  // The level progression and its loading screen outlive every scene.
  engine::Object& progressionObject = world.CreateObject("LevelProgression");
  world.DontDestroyOnLoad(progressionObject);
  engine::Object& loading = MakeCanvas(world, "LoadingScreen", 100);
  // The canvas becomes a child of the progression object, which is marked to survive loads, so it
  // needs no mark of its own.
  loading.GetTransform().SetParent(&progressionObject.GetTransform(), false);
  // Nothing under the loading screen takes a press.
  MakePanel(world, loading, "LoadingBackground", {0.98f, 0.78f, 0.36f, 1.0f})
      .GetComponent<engine::Image>()
      ->raycastTarget = true;
  MakeLabel(world, loading, "LoadingTitle", "Vimmo Hole", {0.5f, 0.4f}, {800, 120}, 72.0f);
  MakeLabel(world, loading, "LoadingText", "Loading...", {0.5f, 0.6f}, {600, 60}, 32.0f);
  loading.SetActive(false);

  auto& progression = progressionObject.AddComponent<LevelProgression>();
  progression._currentData = content.gameData;
  progression._loadingScreen = loading.SelfRef();

  // The job queue and the social SDK's starter (with the reminders) outlive every scene too.
  engine::Object& jobs = world.CreateObject("MainThreadJobQueue");
  world.DontDestroyOnLoad(jobs);
  jobs.AddComponent<MainThreadJobQueue>();
  AdsManagerData adsData;
  // The file is read before the manager is created, so a failed load leaves no AdsManager without
  // its data. The progression and the job queue already exist by then, and this function does not
  // remove them when it returns the error.
  if (auto st = AdsManagerData::Load(content.assetsDir + "/ads/ads_data.json", adsData); !st) return st;
  engine::Object& adsObject = world.CreateObject("AdsManager");  // marks itself to survive loads
  adsData.ApplyTo(adsObject.AddComponent<AdsManager>());
  world.CreateObject("PopupsPromoter").AddComponent<PopupsPromoter>();  // keeps itself across loads
  engine::Object& sdkObject = world.CreateObject("SocialSdk");
  sdkObject.AddComponent<SocialSdkInitializer>();
  sdkObject.AddComponent<VimmoNotifications>();

  engine::Object& entry = world.CreateObject("EntryInitialization");
  entry.AddComponent<EntryInitialization>();
  entry.AddComponent<AnalyticsController>();
  entry.AddComponent<WheelStartup>()._gameData = content.gameData;
  return engine::Status::Ok();
}

}  // namespace scenes
