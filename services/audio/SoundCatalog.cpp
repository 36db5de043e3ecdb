/*
 * Reads the sound catalog from JSON and turns its entries into sound objects that hold their
 * clips. Load walks the file: for each sound it reads name and kind, then passes an EntryReader to
 * the Read function of that kind, which checks the fields and fills a new object. Errors travel
 * back as a Status, and the first one ends the load. The clip library must already be filled,
 * because clip names are resolved during loading. Afterwards Find and Get look sounds up by name.
 */
#include "services/audio/SoundCatalog.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonAsset.h"
#include "engine/assets/JsonText.h"
#include "services/audio/AudioCollection.h"
#include "services/audio/AudioTrack.h"
#include "services/audio/AudioTrackCustomCount.h"
#include "services/audio/AudioTrackPitchable.h"
#include "services/audio/AudioTrackSequence.h"
#include "services/audio/AudioTrackSpecificCount.h"

namespace Taloro::Managers::AudioSystem {

namespace {

using engine::Status;
using nlohmann::json;

// Reads the fields of one JSON object; every error carries the file and the entry.
class EntryReader {
 public:
  // Keeps references to entry and clips, so both must outlive the reader. The context is the
  // entry's place in the file as messages show it; it is empty for the root object.
  EntryReader(const std::string& file, const json& entry, std::string context, const engine::ClipLibrary& clips)
      : _fields(file, entry, std::move(context)), _entry(entry), _clips(clips) {}

  Status Fail(const std::string& field, const std::string& what) const { return _fields.Fail(field.c_str(), what); }

  /// Every key of the entry must be one of `allowed`: a misspelt field is an error, not a default.
  Status OnlyFields(std::initializer_list<const char*> allowed) const {
    for (const auto& item : _entry.items()) {
      const std::string& key = item.key();
      // key is a std::string, so == compares the text and not the pointers.
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
        return Fail(key, "is not a field of this kind");
    }
    return Status::Ok();
  }

  Status String(const char* field, std::string& out) const {
    // A failure to read the field is passed on as it is; only the rule against empty text is added
    // here.
    if (auto st = _fields.String(field, out); !st) return st;
    if (out.empty()) return Fail(field, "must not be empty");
    return Status::Ok();
  }

  Status Clip(const char* field, engine::ClipPtr& out) const {
    std::string name;
    if (auto st = String(field, name); !st) return st;
    return Resolve(field, name, out);
  }

  /// A non-empty list of clip names; with `distinct`, no name twice.
  Status ClipList(const char* field, std::vector<engine::ClipPtr>& out, bool distinct = false) const {
    const json* node = nullptr;
    if (auto st = _fields.Node(field, node); !st) return st;
    if (!node->is_array()) return Fail(field, "must be a list of clip names");
    if (node->empty()) return Fail(field, "must name at least one clip");
    // Drops what out held before, so the list is replaced and not extended.
    out.clear();
    for (std::size_t i = 0; i < node->size(); ++i) {
      // Names the element in errors, such as clips[2] for the third one.
      const std::string at = std::string(field) + "[" + std::to_string(i) + "]";
      const json& item = (*node)[i];
      // The type test must come first: get<std::string>() throws on a value that is not a string.
      if (!item.is_string() || item.get<std::string>().empty()) return Fail(at, "must be a clip name");
      engine::ClipPtr clip;
      if (auto st = Resolve(at, item.get<std::string>(), clip); !st) return st;
      // Compares the resolved clips, not the names. The search is linear over the clips read so
      // far, which is fine for short lists.
      if (distinct && std::find(out.begin(), out.end(), clip) != out.end()) return Fail(at, "repeats a clip");
      out.push_back(std::move(clip));
    }
    return Status::Ok();
  }

  Status Float(const char* field, float min, float max, float& out) const {
    if (auto st = _fields.Float(field, out); !st) return st;
    // NaN compares false with both bounds and would pass without the isfinite test.
    if (!std::isfinite(out) || out < min || out > max)
      return Fail(field, "must lie between " + Number(min) + " and " + Number(max));
    return Status::Ok();
  }

  Status Volume(float& out) const { return Float("volume", 0.0f, 1.0f, out); }

  // The types of min and out choose between the two overloads: 0.0f with a float field takes this
  // one, 1 with an int field the next.
  Status AtLeast(const char* field, float min, float& out) const {
    if (auto st = _fields.Float(field, out); !st) return st;
    // There is no upper bound here, so without isfinite an infinite value would pass as well as
    // NaN.
    if (!std::isfinite(out) || out < min) return Fail(field, "must be at least " + Number(min));
    return Status::Ok();
  }

  Status AtLeast(const char* field, int min, int& out) const {
    if (auto st = _fields.Int(field, out); !st) return st;
    if (out < min) return Fail(field, "must be at least " + std::to_string(min));
    return Status::Ok();
  }

  Status Node(const char* field, const json*& out) const { return _fields.Node(field, out); }
  const std::string& File() const { return _fields.File(); }

 private:
  // Writes the number as JSON does, which keeps messages short: 1.0f becomes 1.0, where
  // std::to_string would give 1.000000.
  static std::string Number(float v) {
    json j = v;
    return j.dump();
  }
  Status Resolve(const std::string& field, const std::string& name, engine::ClipPtr& out) const {
    // The sound keeps the clip itself, so playing it later needs no lookup by name.
    out = _clips.Find(name);
    if (!out) return Fail(field, "names no known sound clip: " + engine::QuoteForMessage(name, "\""));
    return Status::Ok();
  }

  engine::JsonFields _fields;
  const json& _entry;
  const engine::ClipLibrary& _clips;
};

// The pattern of the Read functions: fill a new object and hand it to out only when the checks
// have passed, so a half-read sound is dropped on failure.
Status ReadTrack(const EntryReader& r, SoundPtr& out) {
  auto s = std::make_shared<AudioTrack>();
  // The list is evaluated from left to right and in full before the loop starts, and the loop
  // returns the first failure. OnlyFields stands first so that a misspelt "volum" is reported as
  // an unknown field and not as trouble with "volume". It must also list name and kind, which Load
  // reads from the same entry.
  for (auto st : {r.OnlyFields({"name", "kind", "clip", "volume"}), r.Clip("clip", s->Clip), r.Volume(s->Volume)})
    if (!st) return st;
  out = std::move(s);
  return Status::Ok();
}

Status ReadCollection(const EntryReader& r, SoundPtr& out) {
  auto s = std::make_shared<AudioCollection>();
  for (auto st :
       {r.OnlyFields({"name", "kind", "clips", "volume"}), r.ClipList("clips", s->AudioClips), r.Volume(s->Volume)})
    if (!st) return st;
  out = std::move(s);
  return Status::Ok();
}

Status ReadPitchable(const EntryReader& r, SoundPtr& out) {
  auto s = std::make_shared<AudioTrackPitchable>();
  for (auto st : {r.OnlyFields({"name", "kind", "clip", "volume", "pitchIncrement", "replayDelay"}),
                  r.Clip("clip", s->Clip), r.Volume(s->Volume), r.AtLeast("pitchIncrement", 0.0f, s->PitchIncrement),
                  r.AtLeast("replayDelay", 0.0f, s->ReplayDelay)})
    if (!st) return st;
  out = std::move(s);
  return Status::Ok();
}

// Takes the same fields as ReadCollection; only the class of the object differs, and with it how
// the clips are played.
Status ReadSpecificCount(const EntryReader& r, SoundPtr& out) {
  auto s = std::make_shared<AudioTrackSpecificCount>();
  for (auto st :
       {r.OnlyFields({"name", "kind", "clips", "volume"}), r.ClipList("clips", s->AudioClips), r.Volume(s->Volume)})
    if (!st) return st;
  out = std::move(s);
  return Status::Ok();
}

Status ReadCustomCount(const EntryReader& r, SoundPtr& out) {
  auto s = std::make_shared<AudioTrackCustomCount>();
  // countToPlay is a whole number from 1 up; the int literal picks the int overload of AtLeast.
  for (auto st : {r.OnlyFields({"name", "kind", "clips", "volume", "countToPlay"}), r.ClipList("clips", s->AudioClips),
                  r.Volume(s->Volume), r.AtLeast("countToPlay", 1, s->CountToPlay)})
    if (!st) return st;
  out = std::move(s);
  return Status::Ok();
}

// Needs context and clips besides the reader, because each step is an object of its own and gets
// its own EntryReader.
Status ReadSequence(const EntryReader& r, const std::string& context, const engine::ClipLibrary& clips, SoundPtr& out) {
  auto s = std::make_shared<AudioTrackSequence>();
  // Separate checks instead of one list, since the steps can be walked only after the node is
  // known to be a non-empty array.
  if (auto st = r.OnlyFields({"name", "kind", "steps", "volume"}); !st) return st;
  if (auto st = r.Volume(s->Volume); !st) return st;
  const json* steps = nullptr;
  if (auto st = r.Node("steps", steps); !st) return st;
  if (!steps->is_array() || steps->empty()) return r.Fail("steps", "must be a list of at least one step");
  for (std::size_t i = 0; i < steps->size(); ++i) {
    const json& step = (*steps)[i];
    const std::string where = context + ": steps[" + std::to_string(i) + "]";
    if (!step.is_object()) return Status::Fail(r.File() + ": " + where + ": must be an object");
    // Errors inside a step carry both places, the sound and then steps[1] for the second step.
    const EntryReader sr(r.File(), step, where, clips);
    AudioSequenceData data;
    for (auto st :
         {sr.OnlyFields({"clip", "delay"}), sr.Clip("clip", data.Clip), sr.AtLeast("delay", 0.0f, data.Delay)})
      if (!st) return st;
    s->_sequence.push_back(std::move(data));
  }
  out = std::move(s);
  return Status::Ok();
}

}  // namespace

// Fills a local catalog and moves it into out as the last act, so an early return leaves the
// caller's catalog untouched.
Status SoundCatalog::Load(const std::string& path, const engine::ClipLibrary& clips, SoundCatalog& out) {
  json root;
  if (auto st = engine::ReadJsonFile(path, root); !st) return st;
  if (!root.is_object()) return Status::Fail(path + ": the sound catalog must be a JSON object");
  const EntryReader top(path, root, {}, clips);
  if (auto st = top.OnlyFields({"sounds", "music"}); !st) return st;

  SoundCatalog catalog;
  catalog._file = path;
  const json* sounds = nullptr;
  if (auto st = top.Node("sounds", sounds); !st) return st;
  if (!sounds->is_array()) return top.Fail("sounds", "must be a list");
  for (std::size_t i = 0; i < sounds->size(); ++i) {
    const json& entry = (*sounds)[i];
    std::string context = "sounds[" + std::to_string(i) + "]";
    if (!entry.is_object()) return Status::Fail(path + ": " + context + ": must be an object");
    std::string name;
    // The name is read with a reader that knows only the index, because a bad name cannot be
    // quoted. Once it is known it joins the context, and later errors show both, as in sounds[0]
    // "swallow".
    if (auto st = EntryReader(path, entry, context, clips).String("name", name); !st) return st;
    context += " " + engine::QuoteForMessage(name, "\"");
    const EntryReader r(path, entry, context, clips);
    // emplace below would silently keep the first sound and drop the second, so a repeated name
    // has to be caught here.
    if (catalog._sounds.count(name)) return r.Fail("name", "is used by an earlier sound");
    std::string kind;
    if (auto st = r.String("kind", kind); !st) return st;

    SoundPtr sound;
    Status st = Status::Ok();
    // A new kind needs a Read function, a branch here and its name in the error text below.
    if (kind == "AudioTrack")
      st = ReadTrack(r, sound);
    else if (kind == "AudioCollection")
      st = ReadCollection(r, sound);
    else if (kind == "AudioTrackPitchable")
      st = ReadPitchable(r, sound);
    else if (kind == "AudioTrackSpecificCount")
      st = ReadSpecificCount(r, sound);
    else if (kind == "AudioTrackCustomCount")
      st = ReadCustomCount(r, sound);
    else if (kind == "AudioTrackSequence")
      st = ReadSequence(r, context, clips, sound);
    else
      st = r.Fail("kind",
                  "must be one of AudioTrack, AudioCollection, AudioTrackPitchable, AudioTrackSpecificCount, "
                  "AudioTrackCustomCount, AudioTrackSequence; got " +
                      engine::QuoteForMessage(kind, "\""));
    if (!st) return st;
    catalog._sounds.emplace(std::move(name), std::move(sound));
  }

  const json* music = nullptr;
  if (auto st = top.Node("music", music); !st) return st;
  if (!music->is_object()) return top.Fail("music", "must be an object");
  const EntryReader m(path, *music, "music", clips);
  // The music's next-track choice needs a non-empty list without repeats.
  for (auto st : {m.OnlyFields({"tracks", "maxVolume"}), m.ClipList("tracks", catalog._musicTracks, true),
                  m.Float("maxVolume", 0.0f, 1.0f, catalog._musicMaxVolume)})
    if (!st) return st;

  out = std::move(catalog);
  return Status::Ok();
}

// Hands out the catalog's own pointer, so two lookups of one name give the same sound object.
SoundPtr SoundCatalog::Find(const std::string& name) const {
  const auto it = _sounds.find(name);
  return it == _sounds.end() ? nullptr : it->second;
}

Status SoundCatalog::Get(const std::string& name, SoundPtr& out) const {
  // On failure out becomes null, unlike Load, which leaves its out alone.
  out = Find(name);
  if (out) return Status::Ok();
  return Status::Fail(_file + ": there is no sound named \"" + name + "\"");
}

std::vector<std::string> SoundCatalog::Names() const {
  std::vector<std::string> names;
  // The map iterates in key order, which is what makes the result sorted.
  for (const auto& [name, sound] : _sounds) names.push_back(name);
  return names;
}

}  // namespace Taloro::Managers::AudioSystem
