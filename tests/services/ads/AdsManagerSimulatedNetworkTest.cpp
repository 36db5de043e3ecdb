// The manager on the desktop's simulated network, whose events come from its worker thread.
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/ads/SimulatedAdNetwork.h"
#include "tests/services/ads/AdsFixture.h"

namespace {

using ::testing::ElementsAre;

class AdsManagerSimulatedNetworkTest : public testing_support::AdsFixture {
 protected:
  void InstallNetwork(const engine::SimulatedAdConfig& config) {
    auto net = std::make_unique<engine::SimulatedAdNetwork>(config, 11, engine::SimulatedAdNetwork::Mode::Lockstep);
    net->Attach(world);
    network = net.get();
    world.Install<engine::AdsSdk>(std::move(net));
  }
  engine::SimulatedAdNetwork* network = nullptr;
};

TEST_F(AdsManagerSimulatedNetworkTest, ConcurrencyARewardEarnedOnTheWorkerThreadIsPaidOnTheMainThread) {
  InstallNetwork({});  // full fill, 0.5 s latency, ads close by themselves after 5 s
  MakeManager();
  Simulate(1.0);
  ASSERT_TRUE(AdsManager::IsRewardedAvailable());
  ASSERT_TRUE(AdsManager::IsInterstialAvailable());
  EXPECT_TRUE(Log().Contains("OnMobileAdsInitialized:"));

  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> paidOn;
  AdsManager::ShowRewarded(
      [&] { MainThreadJobQueue::Current()->AddJob([&] { paidOn.push_back(std::this_thread::get_id()); }); },
      "Finish_Coins");
  Simulate(6.0);
  EXPECT_THAT(paidOn, ElementsAre(mainThread));
  EXPECT_EQ(Analytics().CountAd("RewardReceived", "RewardedVideo"), 1);
  EXPECT_TRUE(Log().Contains("HandleRewardedAdClosed event received"));
  Simulate(1.0);
  EXPECT_TRUE(AdsManager::IsRewardedAvailable()) << "the next one was requested on close and has loaded";
}

// Without fill every kind is asked again, each time after twice the wait: loads at 0, 2.5 and
// 7 s fail after the 0.5 s latency, and the next waits until 15.5 s.
TEST_F(AdsManagerSimulatedNetworkTest, ConcurrencyWithoutFillEveryKindIsAskedAgainAfterAGrowingWait) {
  engine::SimulatedAdConfig config;
  config.fill = 0.0f;
  InstallNetwork(config);
  MakeManager();
  Simulate(10.0);
  EXPECT_FALSE(AdsManager::IsRewardedAvailable());
  EXPECT_FALSE(AdsManager::IsInterstialAvailable());
  EXPECT_EQ(Analytics().CountAd("FailedShow", "Interstitial"), 3);
  EXPECT_EQ(Analytics().CountAd("FailedShow", "Banner"), 3);
  int rewardedFailures = 0;
  for (const auto& line : Log().Lines()) rewardedFailures += line.text.rfind("HandleRewardedAdFailedToLoad", 0) == 0;
  EXPECT_EQ(rewardedFailures, 3);
  EXPECT_EQ(Analytics().CountAd("Loaded", "RewardedVideo"), 0);
}

}  // namespace
