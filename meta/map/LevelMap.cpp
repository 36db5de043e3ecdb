#include "meta/map/LevelMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "finishing/coins/CoinAnimationController.h"
#include "flow/progression/LevelProgression.h"
#include "lib/util/Helpers.h"
#include "meta/map/LevelMapExtension.h"
#include "meta/map/MapRewardPopup.h"

using Taloro::Components::Progression::LevelProgression;

float LevelMap::StartingScrollPosition(float y, float rootHeight) {
  if (!(rootHeight > 0.0f)) return 1.0f - kScrollMargin;
  const float x = std::fabs(y) / rootHeight;
  return 1.0f - std::clamp(x, 0.0f, 1.0f) - kScrollMargin;
}

void LevelMap::Start() {
  LevelProgression* progression = LevelProgression::Current.Get();
  if (!progression) {
    GetLog().Error("LevelMap: no level progression in the loaded scenes; the map stays empty");
    return;
  }
  if (_currencySystem) _currencySystem->Initialize(progression->GetGamePrefix());
  GenerateMap();
  StartSequence(AdjustStartingScroll());
  _coinController = engine::RefOf(GetWorld().FindFirst<CoinAnimationController>());
}

void LevelMap::ExtendPastAuthored() {
  const int p = LevelProgression::Current ? LevelProgression::Current->GetPlayerProgressionLevel() : 1;
  if (_itemsPerSegment <= 0 || _levelMapData.empty()) return;
  // Within a block of the end the map grows, so the current slot's block and the whole
  // block after it are on the map however far the player has come.
  if (p + _itemsPerSegment <= static_cast<int>(_levelMapData.size())) return;
  const int wanted = (p / _itemsPerSegment + 2) * _itemsPerSegment;
  if (static_cast<int>(_levelMapData.size()) >= wanted) return;
  _levelMapData = ExtendedMapEntries(std::move(_levelMapData), _itemsPerSegment, wanted);
  const int blocks = wanted / _itemsPerSegment;
  // Further blocks look like the last one.
  const bool counted = _segmentSlotCounts.size() == _levelSegmentSequence.size();
  while (!_levelSegmentSequence.empty() && static_cast<int>(_levelSegmentSequence.size()) < blocks) {
    _levelSegmentSequence.push_back(_levelSegmentSequence.back());
    if (counted) _segmentSlotCounts.push_back(_segmentSlotCounts.back());
  }
}

void LevelMap::GenerateMap() {
  ExtendPastAuthored();
  _lastUnlockedLevel = LevelProgression::Current ? LevelProgression::Current->GetPlayerProgressionLevel() : 1;
  const int p = _lastUnlockedLevel;
  const int entries = static_cast<int>(_levelMapData.size());
  const int blocks =
      _itemsPerSegment > 0
          ? static_cast<int>(std::ceil(static_cast<float>(entries) / static_cast<float>(_itemsPerSegment)))
          : 0;
  if (blocks > static_cast<int>(_levelSegmentSequence.size()))
    GetLog().Error("LevelMap: " + std::to_string(entries) + " entries need " + std::to_string(blocks) +
                   " block templates, but there are " + std::to_string(_levelSegmentSequence.size()));
  engine::Transform* root = _segmentRoot ? &_segmentRoot->GetTransform() : &GetTransform();
  const int made = std::min(blocks, static_cast<int>(_levelSegmentSequence.size()));
  // The first levels sit in the block created last (block b from the bottom comes from
  // template made - 1 - b). Blocks wholly far behind the current slot are left out: a map
  // of every level ever played grows without end.
  int skipped = 0, firstEntry = 0;
  if (_segmentSlotCounts.size() == _levelSegmentSequence.size()) {
    while (skipped < made - 1) {
      const int slots = _segmentSlotCounts[static_cast<std::size_t>(made - 1 - skipped)];
      if (firstEntry + slots > p - 1 - kSlotsKeptBehind) break;
      firstEntry += slots;
      ++skipped;
    }
  }
  const int built = made - skipped;
  for (int i = 0; i < built; ++i) {
    engine::Object& block = GetWorld().Instantiate(_levelSegmentSequence[static_cast<std::size_t>(i)], glm::vec3(0.0f),
                                                   glm::quat(1, 0, 0, 0), root);
    if (_segmentHeight > 0.0f)
      block.GetTransform().SetLocalPosition({0.0f, -_segmentHeight * static_cast<float>(i), 0.0f});
    auto* segment = block.GetComponent<LevelSegment>();
    if (!segment) {
      GetLog().Error("LevelMap: block template " + std::to_string(i) + " has no LevelSegment");
      continue;
    }
    _createdSegments.push_back(engine::RefOf(segment));
  }
  if (_segmentHeight > 0.0f && _segmentRoot) _segmentRoot->sizeDelta.y = _segmentHeight * static_cast<float>(built);
  // A strip below the blocks keeps the first slot's halo and shadow clear of the view's edge.
  if (_segmentHeight > 0.0f && _scrollRect)
    _scrollRect->contentHeight = _segmentHeight * static_cast<float>(built) + kBottomPadding;
  std::reverse(_createdSegments.begin(), _createdSegments.end());

  int k = firstEntry;
  for (const auto& segment : _createdSegments) {
    if (!segment) continue;
    for (const auto& slot : segment->AvailableSlots) {
      if (!slot) continue;
      if (k < entries) {
        const LevelMapData& e = _levelMapData[static_cast<std::size_t>(k)];
        const bool finished = k < p - 1;
        slot->SetData(k, k >= p, finished ? 0.0f : static_cast<float>(e.GoldReward),
                      finished ? 0.0f : static_cast<float>(e.GemReward), std::nullopt, k == p - 1);
        // Weak: a slot outliving the map (destroyed on its own) must not call into it.
        slot->OnClicked = [map = engine::RefOf(this)](LevelMapItem& tapped) {
          if (map) map->OnSlotClicked(tapped);
        };
        ++k;
      } else {
        slot->Deactivate();
      }
    }
  }
}

bool LevelMap::HasReward(int mapIndex) const {
  if (mapIndex < 0 || mapIndex >= static_cast<int>(_levelMapData.size())) return false;
  const LevelMapData& e = _levelMapData[static_cast<std::size_t>(mapIndex)];
  return mapIndex == _lastUnlockedLevel - 1 && (e.GoldReward > 0 || e.GemReward > 0);
}

LevelMap::LevelRequest LevelMap::RequestFor(int mapIndex) const {
  const LevelMapData& e = _levelMapData.at(static_cast<std::size_t>(mapIndex));
  return {e.LevelIndex, _lastUnlockedLevel == mapIndex + 1, HasReward(mapIndex)};
}

void LevelMap::OnSlotClicked(LevelMapItem& slot) {
  if (slot.MapIndex() < 0 || slot.MapIndex() >= static_cast<int>(_levelMapData.size())) {
    GetLog().Error("LevelMap: slot " + std::to_string(slot.MapIndex()) + " has no map entry");
    return;
  }
  // A counter of levels opened: at least 0, and one below the top so the step cannot overflow.
  Prefs().SetInt(CounterKey(),
                 Prefs().GetIntInRange(CounterKey(), 0, 0, std::numeric_limits<std::int32_t>::max() - 1, GetLog()) + 1);
  const LevelRequest request = RequestFor(slot.MapIndex());
  if (LevelProgression* progression = LevelProgression::Current.Get())
    progression->LoadLevel(request.level, request.canUnlockLevel, request.hasReward);
  else
    GetLog().Error("LevelMap: no level progression to load level " + std::to_string(request.level));
}

void LevelMap::AssignReward(int level, bool hasReward) {
  if (!hasReward) return;
  ExtendPastAuthored();  // the slot won may lie past the authored entries
  const auto it = std::find_if(_levelMapData.begin(), _levelMapData.end(),
                               [level](const LevelMapData& e) { return e.LevelIndex == level; });
  if (it == _levelMapData.end()) {
    GetLog().Warning("LevelMap: no map entry for level " + std::to_string(level) + "; no reward paid");
    return;
  }
  const LevelMapData entry = *it;
  if (_rewardPopup) {
    auto* popup = dynamic_cast<MapRewardPopup*>(_rewardPopup->Open());
    if (!popup) popup = GetWorld().FindFirst<MapRewardPopup>();
    if (popup) popup->AssignData(entry);
  }
  if (_coinController)
    _coinController->AddCoins(static_cast<float>(entry.GoldReward), /*isRegularCurrency=*/true);
  else
    GetLog().Error("LevelMap: no coin fly-in in the scene; " + std::to_string(entry.GoldReward) + " coins not paid");
  if (auto* currency = Taloro::CurrencySystem::CurrencySystem::Current.Get())
    currency->AddPremiumCoinAmount(static_cast<float>(entry.GemReward));
}

engine::Sequence LevelMap::AdjustStartingScroll() {
  co_await engine::wait::EndOfFrame();
  _lastUnlockedItem.Reset();
  for (const auto& segment : _createdSegments) {
    if (!segment) continue;
    for (const auto& slot : segment->AvailableSlots)
      if (slot && slot->GetObject().ActiveSelf() && slot->MapIndex() + 1 == _lastUnlockedLevel) {
        _lastUnlockedItem = slot;
        break;
      }
    if (_lastUnlockedItem) break;
  }
  // Past the last map entry no slot is current: the view stays where it is.
  if (!_lastUnlockedItem || !_scrollRect) co_return;
  const engine::Transform* root = _segmentRoot ? &_segmentRoot->GetTransform() : &GetTransform();
  const float y = Taloro::Helpers::RelativeLocalPosition(&_lastUnlockedItem->GetTransform(), root).y;
  const float height = _segmentRoot ? _segmentRoot->sizeDelta.y : 0.0f;
  float position = StartingScrollPosition(y, height);
  // Along a long path that position drifts from the slot, so where the view and the slot
  // have sizes the view puts the slot in its middle instead, with the levels
  // either side of it, on the screen the map is shown on (upright screens have a taller view).
  const auto* view = _scrollRect->GetObject().GetComponent<engine::UiRect>();
  if (view) {
    const glm::vec2 screen = GetInput().ScreenSize();
    const glm::vec2 layoutSize =
        screen.x > 0.0f && screen.y > 0.0f ? screen / engine::UiScale(screen) : engine::kUiReferenceResolution;
    const float viewport = view->Resolve(layoutSize).Size().y;
    const float travel = _scrollRect->contentHeight - viewport;
    // On screen the slot's centre is at |y| - (1 - position) * travel from the view's top.
    if (travel > 0.0f) position = std::clamp(1.0f - (std::fabs(y) - kCurrentSlotAt * viewport) / travel, 0.0f, 1.0f);
  }
  _scrollRect->SetVerticalNormalizedPosition(position);
}
