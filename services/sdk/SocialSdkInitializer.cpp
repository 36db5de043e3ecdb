/*
 * Brings the social SDK up from Awake and routes its callbacks back to the component. An SDK that
 * is already initialized is only told that the app is active; otherwise Init is started and the
 * activation waits for the completion callback. Hiding the game sets the world's time scale to 0,
 * and showing it sets the scale to 1.
 */
#include "services/sdk/SocialSdkInitializer.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/services/social/CodelessUiLogger.h"
#include "engine/services/social/SocialSdk.h"

void SocialSdkInitializer::Awake() {
  engine::World& world = GetWorld();
  world.DontDestroyOnLoad(GetObject());
  DisableCodelessUII();

  auto* sdk = world.Find<engine::SocialSdk>();
  if (!sdk) {
    GetLog().Warning("SocialSdkInitializer: no social SDK installed");
    return;
  }
  if (sdk->IsInitialized()) {
    sdk->ActivateApp();
    GetLog().Info("App Activated");
    return;
  }
  GetLog().Info("Starting Init");
  // The SDK keeps both callbacks for the run; this component may be gone by then.
  const engine::Ref<SocialSdkInitializer> self = engine::RefOf(this);
  sdk->Init(
      [self] {
        if (auto* s = self.Get()) s->OnInitComplete();
      },
      [self](bool isGameShown) {
        if (auto* s = self.Get()) s->OnHideGame(isGameShown);
      });
}

void SocialSdkInitializer::DisableCodelessUII() {
  engine::World& world = GetWorld();
  // Inactive loggers are included, since one left in place could be activated later.
  for (auto* logger : world.FindAll<engine::CodelessUiLogger>(/*includeInactive=*/true)) world.Destroy(*logger);
}

void SocialSdkInitializer::OnInitComplete() {
  GetLog().Info("Social SDK initialized");
  if (auto* sdk = GetWorld().Find<engine::SocialSdk>()) sdk->ActivateApp();
}

void SocialSdkInitializer::OnHideGame(bool isGameShown) {
  GetLog().Info(std::string("OnHideGame ") + (isGameShown ? "True" : "False"));
  GetWorld().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}
