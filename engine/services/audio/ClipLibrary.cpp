/*
 * Keeps clips by name and turns a failed lookup into either a null pointer or an error message.
 */
#include "engine/services/audio/ClipLibrary.h"

#include <cassert>

#include "engine/assets/JsonText.h"

namespace engine {

void ClipLibrary::Add(ClipPtr clip) {
  assert(clip);
  // std::move is only a cast, so the name is still readable as the key; a clip of the same name is
  // replaced.
  _clips[clip->name] = std::move(clip);
}

ClipPtr ClipLibrary::Find(const std::string& name) const {
  const auto it = _clips.find(name);
  return it == _clips.end() ? nullptr : it->second;
}

Status ClipLibrary::Get(const std::string& name, const std::string& where, ClipPtr& out) const {
  // On failure out is left null, not at its earlier value.
  out = Find(name);
  if (out) return Status::Ok();
  return Status::Fail(where + ": there is no sound clip named " + QuoteForMessage(name, "\""));
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : _clips) names.push_back(name);
  return names;
}

}  // namespace engine
