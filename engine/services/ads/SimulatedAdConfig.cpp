/*
 * Fills the simulated ad settings from a JSON file or from a comma-separated text, and checks
 * their ranges. Both routes work on a copy of the caller's settings and assign it back as the last
 * step, so a failure on the way leaves the caller's object untouched. The file route reads its
 * fields first and then runs the shared range check, while the text route checks each number as it
 * is parsed. The first error found ends the work and comes back as the Status.
 */
#include "engine/services/ads/SimulatedAdConfig.h"

#include <charconv>
#include <cmath>
#include <set>

#include "engine/assets/JsonAsset.h"
#include "engine/assets/JsonText.h"
#include "engine/core/FloatChars.h"

namespace engine {

namespace {

// The result is a view into the same characters, valid only while the text behind s lives.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The whole text must be one finite number: with "0.5x" parsing stops at the x, ptr differs from
// last and the result is false. Callers may then compare the value with < and > without a case for
// NaN.
bool ParseNumber(std::string_view text, double& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = FloatFromChars(first, last, out);
  return ec == std::errc() && ptr == last && std::isfinite(out);
}

}  // namespace

Status ValidateSimulatedAdConfig(const SimulatedAdConfig& c, const std::string& where) {
  const auto share = [&](const char* name, float v) {
    // Written as what is allowed, so NaN, which fails both comparisons, is refused as well.
    return (v >= 0.0f && v <= 1.0f)
               ? Status::Ok()
               : Status::Fail(where + ": " + name + " must lie within 0 and 1, not " + std::to_string(v));
  };
  // An ad that takes longer than this to load or to watch is a typing error in the file.
  const auto seconds = [&](const char* name, float v) {
    return (std::isfinite(v) && v >= 0.0f && v <= kMaxSimulatedAdSeconds)
               ? Status::Ok()
               : Status::Fail(where + ": " + name + " must lie within 0 and " +
                              std::to_string(static_cast<int>(kMaxSimulatedAdSeconds)) + " seconds, not " +
                              std::to_string(v));
  };
  if (auto st = share("fill", c.fill); !st) return st;
  if (auto st = share("loadFailRate", c.loadFailRate); !st) return st;
  if (auto st = share("showFailRate", c.showFailRate); !st) return st;
  if (auto st = seconds("latencySeconds", c.latencySeconds); !st) return st;
  if (auto st = seconds("showSeconds", c.showSeconds); !st) return st;
  // The isfinite test has to be there: NaN is neither below 0 nor above the maximum and would pass
  // the other two.
  if (!std::isfinite(c.rewardAmount) || c.rewardAmount < 0.0 || c.rewardAmount > kMaxSimulatedAdReward)
    return Status::Fail(where + ": rewardAmount must lie within 0 and " +
                        std::to_string(static_cast<int>(kMaxSimulatedAdReward)));
  return Status::Ok();
}

Status LoadSimulatedAdConfig(const std::string& path, SimulatedAdConfig& out) {
  nlohmann::json doc;
  if (auto st = ReadJsonFile(path, doc); !st) return st;
  if (!doc.is_object()) return Status::Fail(path + ": must hold a JSON object");
  // Must list each field read below; one left out here would be refused as unknown before its
  // reader runs.
  static const std::set<std::string> kKnown = {"fill",         "latencySeconds", "loadFailRate",
                                               "showFailRate", "grantReward",    "showSeconds",
                                               "rewardType",   "rewardAmount",   "autoClose"};
  for (const auto& [key, value] : doc.items())
    if (!kKnown.count(key)) return Status::Fail(path + ": unknown field " + QuoteForMessage(key, "\""));

  // Starting from the caller's values gives an optional field that the file omits something to
  // keep.
  SimulatedAdConfig c = out;
  const JsonFields f(path, doc);
  if (auto st = f.Float("fill", c.fill); !st) return st;
  if (auto st = f.Float("latencySeconds", c.latencySeconds); !st) return st;
  if (auto st = f.Float("loadFailRate", c.loadFailRate); !st) return st;
  if (auto st = f.Float("showFailRate", c.showFailRate); !st) return st;
  if (auto st = f.Bool("grantReward", c.grantReward); !st) return st;
  if (auto st = f.Float("showSeconds", c.showSeconds); !st) return st;
  if (auto st = f.String("rewardType", c.rewardType, false); !st) return st;
  // The amount passes through a float. Whole amounts survive this exactly, since a float holds
  // every integer up to 16,777,216 and the largest reward is 1,000,000; a fraction such as 0.1 is
  // rounded to float precision.
  float amount = static_cast<float>(c.rewardAmount);
  if (auto st = f.Float("rewardAmount", amount, false); !st) return st;
  c.rewardAmount = amount;
  if (auto st = f.Bool("autoClose", c.autoClose, false); !st) return st;
  if (auto st = ValidateSimulatedAdConfig(c, path); !st) return st;
  out = std::move(c);
  return Status::Ok();
}

// Walks the text item by item: "fill=0.5,latency=1.5" has its comma at index 8, so the first item
// is "fill=0.5" and the second starts at 9. The names are shorter than the JSON fields and
// case-sensitive; rewardType and rewardAmount cannot be set this way.
Status ApplySimulatedAdOverrides(std::string_view text, SimulatedAdConfig& inOut) {
  SimulatedAdConfig c = inOut;
  std::set<std::string, std::less<>> seen;
  // Blank text has to leave here, because the loop would report it as an empty setting.
  if (Trim(text).empty()) return Status::Ok();
  std::size_t start = 0;
  for (;;) {
    // After a trailing comma, start equals the text's length; substr then yields an empty view,
    // which is reported as an empty setting.
    const std::size_t comma = text.find(',', start);
    const std::string_view item = Trim(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    const auto fail = [&](const std::string& what) {
      return Status::Fail("ads settings " + QuoteForMessage(text, "\"") + ": " + what);
    };
    if (item.empty()) return fail("an empty setting (two commas, or a comma at an end)");
    // Splits at the first '=', so "fill=0.5=1" has the value "0.5=1", which is then refused as not
    // a number.
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos) return fail(QuoteForMessage(item, "\"") + " needs the form name=value");
    const std::string name(Trim(item.substr(0, eq)));
    const std::string_view valueText = Trim(item.substr(eq + 1));
    // What the messages below show of the name and the value: at most 80 characters each.
    const std::string shownName = QuoteForMessage(name, "");
    const std::string shownValue = QuoteForMessage(valueText, "");
    // A repeated name is an error even with the same value, so the order of the settings never
    // decides the result.
    if (!seen.insert(name).second) return fail("\"" + shownName + "\" is given twice");
    double v = 0.0;
    if (!ParseNumber(valueText, v)) return fail(shownName + ": \"" + shownValue + "\" is not a number");
    const auto share = [&](float& field) {
      if (v < 0.0 || v > 1.0) return fail(name + " must lie within 0 and 1, not " + shownValue);
      field = static_cast<float>(v);
      return Status::Ok();
    };
    const auto flag = [&](bool& field) {
      // Compared as numbers, so "1.0" counts as 1, while 0.5 is refused instead of being rounded.
      if (v != 0.0 && v != 1.0) return fail(name + " must be 0 or 1, not " + shownValue);
      field = v == 1.0;
      return Status::Ok();
    };
    Status st = Status::Ok();
    if (name == "fill") {
      st = share(c.fill);
    } else if (name == "fail") {
      st = share(c.loadFailRate);
    } else if (name == "showfail") {
      st = share(c.showFailRate);
    } else if (name == "latency" || name == "show") {
      // Both durations share this check; the name then picks the field that is written.
      if (v < 0.0 || v > kMaxSimulatedAdSeconds)
        return fail(name + " must lie within 0 and " + std::to_string(static_cast<int>(kMaxSimulatedAdSeconds)) +
                    " seconds, not " + shownValue);
      (name == "latency" ? c.latencySeconds : c.showSeconds) = static_cast<float>(v);
    } else if (name == "reward") {
      st = flag(c.grantReward);
    } else if (name == "autoclose") {
      st = flag(c.autoClose);
    } else {
      return fail("unknown setting \"" + shownName +
                  "\" (known: fill, latency, fail, showfail, reward, show, autoclose)");
    }
    // Settings already applied to c by earlier items are dropped with it here.
    if (!st) return st;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  inOut = std::move(c);
  return Status::Ok();
}

}  // namespace engine
