#pragma once
// The sound clips of a run, by name: what sound assets refer to.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Status.h"
#include "engine/services/audio/AudioClip.h"

namespace engine {

class ClipLibrary {
 public:
  /// Adds a clip under its name, replacing one of the same name.
  void Add(ClipPtr clip);
  /// The clip of that name, or nullptr.
  ClipPtr Find(const std::string& name) const;
  /// The clip of that name; the error names the clip and `where` it was asked for (a file).
  Status Get(const std::string& name, const std::string& where, ClipPtr& out) const;
  /// Every name, sorted.
  std::vector<std::string> Names() const;
  std::size_t Size() const { return _clips.size(); }

 private:
  std::map<std::string, ClipPtr, std::less<>> _clips;
};

}  // namespace engine
