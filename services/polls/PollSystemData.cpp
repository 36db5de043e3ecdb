/*
 * Reads a poll from a JSON file, checking each field in turn and returning at the first failure.
 * The values are gathered in a local object that is moved into the caller's only after the last
 * check, so a failed load leaves the caller's poll as it was.
 */
#include "services/polls/PollSystemData.h"

#include <cctype>

#include "engine/assets/JsonAsset.h"

engine::Status PollSystemData::Load(const std::string& path, PollSystemData& out) {
  nlohmann::json j;
  if (auto st = engine::ReadJsonFile(path, j); !st) return st;
  if (!j.is_object()) return engine::Status::Fail(path + ": a poll must be a JSON object");
  const engine::JsonFields f(path, j);
  PollSystemData d;
  if (auto st = f.String("ID", d.ID); !st) return st;
  // The id goes into a preference key and an analytics event name.
  if (d.ID.empty()) return f.Fail("ID", "must not be empty");
  for (char c : d.ID)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
      return f.Fail("ID", "may hold letters, digits and '_' only");
  const nlohmann::json* answers = nullptr;
  if (auto st = f.Node("Answers", answers); !st) return st;
  if (!answers->is_array() || answers->size() < 2) return f.Fail("Answers", "must list at least two answers");
  for (std::size_t i = 0; i < answers->size(); ++i) {
    const nlohmann::json& a = (*answers)[i];
    const std::string context = "Answers[" + std::to_string(i) + "]";
    if (!a.is_object()) return engine::Status::Fail(path + ": " + context + " must be an object");
    const engine::JsonFields af(path, a, context);
    PollAnswerData answer;
    // Both reads run before the loop looks at either status, because the braced list is built
    // first, from left to right. When both fail, the Title failure is the one returned.
    for (auto st : {af.String("Title", answer.Title), af.String("Icon", answer.Icon, false)})
      if (!st) return st;
    if (answer.Title.empty()) return af.Fail("Title", "must not be empty");
    d.Answers.push_back(std::move(answer));
  }
  out = std::move(d);
  return engine::Status::Ok();
}
