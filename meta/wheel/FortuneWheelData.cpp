/*
 * Turns the wheel's JSON file into a FortuneWheelData and gives up at the first problem it finds.
 * Load fills a local copy in stages: the segments, the spin numbers, the deceleration curve, then
 * the lights. Floats go through two helpers in a fixed order: Numbers reads a group through
 * pointers into the copy, then Verify holds the values just read against one rule each. The
 * finished copy is handed to the caller in one move at the end.
 */
#include "meta/wheel/FortuneWheelData.h"

#include <cmath>
#include <utility>

#include "engine/assets/JsonAsset.h"
#include "engine/assets/JsonVectors.h"

namespace {

// One row for Verify. The value is a copy taken when the table is built, so a table must be built
// after Numbers has filled the fields, or it would check the defaults.
struct Check {
  const char* field;
  float value;
  // Positive turns 0 away and NotNegative lets it through: a SpinSpeed of 0 fails, a
  // DelayAfterSpin of 0 passes.
  enum { Positive, NotNegative } rule;
};

// Reads in list order and stops at the first failure, so the fields before it are already
// overwritten. Load can live with that because the pointers lead into its local copy.
engine::Status Numbers(const engine::JsonFields& f, std::initializer_list<std::pair<const char*, float*>> fields) {
  for (auto [name, out] : fields)
    if (auto st = f.Float(name, *out, false); !st) return st;
  return engine::Status::Ok();
}

engine::Status Verify(const engine::JsonFields& f, std::initializer_list<Check> checks) {
  for (const Check& c : checks) {
    // This test is needed besides the range tests: NaN compares false with everything, so both of
    // them would let it through, and positive infinity would pass them too.
    if (!std::isfinite(c.value)) return f.Fail(c.field, "must be a finite number");
    if (c.rule == Check::Positive && c.value <= 0.0f) return f.Fail(c.field, "must be above 0");
    if (c.rule == Check::NotNegative && c.value < 0.0f) return f.Fail(c.field, "must be 0 or more");
  }
  return engine::Status::Ok();
}

}  // namespace

engine::Status FortuneWheelData::Load(const std::string& path, FortuneWheelData& out) {
  nlohmann::json j;
  if (auto st = engine::ReadJsonFile(path, j); !st) return st;
  // A list or a bare number is valid JSON too, so a successful read does not yet prove there are
  // fields to look up.
  if (!j.is_object()) return engine::Status::Fail(path + ": the wheel must be a JSON object");
  const engine::JsonFields f(path, j);
  FortuneWheelData d;
  const nlohmann::json* segments = nullptr;
  if (auto st = f.Node("Segments", segments); !st) return st;
  // A string or an object with members is not empty either, yet the loop below indexes by number,
  // so the type is tested first.
  if (!segments->is_array() || segments->empty()) return f.Fail("Segments", "must be a non-empty list of prizes");
  for (std::size_t i = 0; i < segments->size(); ++i) {
    const nlohmann::json& s = (*segments)[i];
    // Counted from 0: an error about the third prize names Segments[2].
    const std::string context = "Segments[" + std::to_string(i) + "]";
    if (!s.is_object()) return engine::Status::Fail(path + ": " + context + " must be an object");
    const engine::JsonFields sf(path, s, context);
    FortuneWheelSegment seg;
    std::string currency;
    // The braces run all three reads, left to right, before the loop looks at a result; if several
    // fail, the first in the list is reported.
    for (auto st : {sf.Int("Amount", seg.Amount), sf.String("Currency", currency),
                    engine::ReadVec4(sf, s, "Color", seg.Color, engine::VectorRule::Unit)})
      if (!st) return st;
    if (seg.Amount <= 0) return sf.Fail("Amount", "must be above 0");
    // The match is exact, so "Coins" is refused. That leaves two cases for the flag below, where
    // anything but coins can only mean premium.
    if (currency != "coins" && currency != "premium") return sf.Fail("Currency", "must be \"coins\" or \"premium\"");
    seg.IsRegularCurrency = currency == "coins";
    d.Segments.push_back(seg);
  }
  if (auto st = Numbers(f, {{"IndicatorAnimationAngle", &d.IndicatorAnimationAngle},
                            {"IndicatorAnimationDuration", &d.IndicatorAnimationDuration},
                            {"MinSpinDuration", &d.MinSpinDuration},
                            {"MaxSpinDuration", &d.MaxSpinDuration},
                            {"SpinAcceleration", &d.SpinAcceleration},
                            {"MaxSpinSpeed", &d.MaxSpinSpeed}});
      !st)
    return st;
  // Without speed or acceleration the wheel never reaches its top speed: the spin never ends.
  if (auto st = Verify(f, {{"IndicatorAnimationAngle", d.IndicatorAnimationAngle, Check::NotNegative},
                           {"IndicatorAnimationDuration", d.IndicatorAnimationDuration, Check::Positive},
                           {"MinSpinDuration", d.MinSpinDuration, Check::Positive},
                           {"MaxSpinDuration", d.MaxSpinDuration, Check::Positive},
                           {"SpinAcceleration", d.SpinAcceleration, Check::Positive},
                           {"MaxSpinSpeed", d.MaxSpinSpeed, Check::Positive}});
      !st)
    return st;
  // Equal limits pass: 3 and 3 is accepted, a minimum of 5 with a maximum of 4 is not. Verify has
  // to run before this, since a NaN on either side would make the comparison false and let the
  // pair through.
  if (d.MaxSpinDuration < d.MinSpinDuration) return f.Fail("MaxSpinDuration", "must not be below MinSpinDuration");
  const nlohmann::json* curve = nullptr;
  if (auto st = f.Node("SpinDecelerationCurve", curve); !st) return st;
  if (auto st = engine::AnimationCurve::FromJson(path, *curve, d.SpinDecelerationCurve); !st) return st;

  const nlohmann::json* lights = nullptr;
  if (auto st = f.Node("Lights", lights); !st) return st;
  if (!lights->is_object()) return f.Fail("Lights", "must be an object");
  const engine::JsonFields lf(path, *lights, "Lights");
  // A reference into d, so the light values read below reach the caller together with the rest.
  FortuneWheelLights& l = d.Lights;
  for (auto st : {lf.Int("OuterLights", l.OuterLights), lf.Int("InnerLights", l.InnerLights)})
    if (!st) return st;
  if (l.OuterLights <= 0) return lf.Fail("OuterLights", "must be 1 or more: the win patterns run along them");
  if (l.InnerLights <= 0) return lf.Fail("InnerLights", "must be 1 or more");
  if (auto st = Numbers(lf, {{"LightsOnDuration", &l.LightsOnDuration},
                             {"LightsOffDuration", &l.LightsOffDuration},
                             {"SpinCount", &l.SpinCount},
                             {"SpinSpeed", &l.SpinSpeed},
                             {"DelayAfterSpin", &l.DelayAfterSpin},
                             {"FlashCount", &l.FlashCount},
                             {"FlashSpeed", &l.FlashSpeed},
                             {"CycleCount", &l.CycleCount},
                             {"CycleSpinSpeed", &l.CycleSpinSpeed},
                             {"CycleDelayAfterSpin", &l.CycleDelayAfterSpin},
                             {"CycleFlashCount", &l.CycleFlashCount},
                             {"CycleFlashSpeed", &l.CycleFlashSpeed}});
      !st)
    return st;
  // A step of 1 / speed with a speed of 0 never ends; an idle blink of 0 s on and off would
  // turn the lights every frame forever without waiting.
  if (auto st = Verify(lf, {{"SpinSpeed", l.SpinSpeed, Check::Positive},
                            {"FlashSpeed", l.FlashSpeed, Check::Positive},
                            {"CycleSpinSpeed", l.CycleSpinSpeed, Check::Positive},
                            {"CycleFlashSpeed", l.CycleFlashSpeed, Check::Positive},
                            {"LightsOnDuration", l.LightsOnDuration, Check::Positive},
                            {"LightsOffDuration", l.LightsOffDuration, Check::Positive},
                            {"SpinCount", l.SpinCount, Check::NotNegative},
                            {"DelayAfterSpin", l.DelayAfterSpin, Check::NotNegative},
                            {"FlashCount", l.FlashCount, Check::NotNegative},
                            {"CycleCount", l.CycleCount, Check::NotNegative},
                            {"CycleDelayAfterSpin", l.CycleDelayAfterSpin, Check::NotNegative},
                            {"CycleFlashCount", l.CycleFlashCount, Check::NotNegative}});
      !st)
    return st;
  // The first write to out: every earlier return leaves it as the caller passed it in.
  out = std::move(d);
  return engine::Status::Ok();
}
