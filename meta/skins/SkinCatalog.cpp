/*
 * Turns the skin list file into a catalog that is either complete or not handed over. Load parses
 * the file, runs LoadList for the hole skins and then for the pets, and last checks that both
 * default skins are listed. The two runs share one set of ids, so an id is unique across both
 * lists. The first problem found ends the load with a message that says where it is.
 */
#include "meta/skins/SkinCatalog.h"

#include <set>

#include "engine/assets/JsonAsset.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/JsonVectors.h"

namespace {

constexpr const char* kHoleShapes[] = {"ring", "studs", "petals", "square"};
constexpr const char* kPetShapes[] = {"round", "tall", "wide", "blocky"};
constexpr const char* kPatterns[] = {"none", "dots", "stripes", "spikes"};

template <std::size_t N>
bool OneOf(const std::string& value, const char* const (&names)[N]) {
  for (const char* n : names)
    if (value == n) return true;
  return false;
}

// Appends each entry to `out` once all its checks pass. `pets` only picks which shape names are
// accepted; every other rule is the same for both lists.
engine::Status LoadList(const std::string& path, const nlohmann::json& root, const char* field, bool pets,
                        std::set<std::string>& ids, SkinList& out) {
  const engine::JsonFields top(path, root);
  const nlohmann::json* list = nullptr;
  if (auto st = top.Node(field, list); !st) return st;
  if (!list->is_array() || list->empty()) return top.Fail(field, "must be a non-empty list of skins");
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& entry = (*list)[i];
    // Gives messages a place to point at, such as "PetSkins[2]" for the third pet, and
    // "PetSkins[2].Look" for the fields nested in it.
    const std::string context = std::string(field) + "[" + std::to_string(i) + "]";
    if (!entry.is_object()) return engine::Status::Fail(path + ": " + context + " must be an object");
    const engine::JsonFields f(path, entry, context);
    auto item = std::make_shared<SkinShopItemData>();
    // All three reads run, in the order written, before the loop looks at the first status, so the
    // earliest failing field is the one reported.
    for (auto st :
         {f.String("ItemID", item->ItemID), f.String("Sprite", item->Sprite, false), f.Int("Price", item->Price)})
      if (!st) return st;
    // The owned list joins identifiers with "...": one inside an id would split it in two.
    if (item->ItemID.empty() || item->ItemID.find("...") != std::string::npos)
      return f.Fail("ItemID", "must be a non-empty identifier without \"...\"");
    // `second` is false when the id is already in the set, which includes a pet that repeats a
    // hole skin's id.
    if (!ids.insert(item->ItemID).second)
      return f.Fail("ItemID", engine::QuoteForMessage(item->ItemID, "\"") + " is listed twice");
    if (item->Price < 0) return f.Fail("Price", "must be 0 or more");
    const nlohmann::json* look = nullptr;
    if (auto st = f.Node("Look", look); !st) return st;
    if (!look->is_object()) return f.Fail("Look", "must be an object");
    const engine::JsonFields lf(path, *look, context + ".Look");
    SkinLook& l = item->Look;
    for (auto st : {ReadVec4(lf, *look, "Color", l.color, engine::VectorRule::Unit),
                    ReadVec4(lf, *look, "AccentColor", l.accentColor, engine::VectorRule::Unit, false),
                    ReadVec4(lf, *look, "EyeColor", l.eyeColor, engine::VectorRule::Unit, false),
                    lf.String("Shape", l.shape), lf.String("Pattern", l.pattern, false)})
      if (!st) return st;
    // The kinds don't share shapes: "round" passes for a pet and fails for a hole skin, "ring" the
    // other way round.
    if (pets ? !OneOf(l.shape, kPetShapes) : !OneOf(l.shape, kHoleShapes))
      return lf.Fail("Shape", engine::QuoteForMessage(l.shape, "\"") + " is not a known shape");
    if (!OneOf(l.pattern, kPatterns))
      return lf.Fail("Pattern", engine::QuoteForMessage(l.pattern, "\"") + " is not a known pattern");
    out.push_back(std::move(item));
  }
  return engine::Status::Ok();
}

bool Lists(const SkinList& list, const std::string& id) {
  for (const auto& s : list)
    if (s->ItemID == id) return true;
  return false;
}

}  // namespace

engine::Status SkinCatalog::Load(const std::string& path, const std::string& defaultSkinID,
                                 const std::string& defaultPetID, SkinCatalog& out) {
  nlohmann::json j;
  if (auto st = engine::ReadJsonFile(path, j); !st) return st;
  if (!j.is_object()) return engine::Status::Fail(path + ": the skin list must be a JSON object");
  SkinCatalog c;
  std::set<std::string> ids;
  if (auto st = LoadList(path, j, "HoleSkins", false, ids, c.HoleSkins); !st) return st;
  if (auto st = LoadList(path, j, "PetSkins", true, ids, c.PetSkins); !st) return st;
  // The shop falls back on the defaults when no usable choice is stored, so each must be found in
  // the list of its own kind.
  if (!Lists(c.HoleSkins, defaultSkinID))
    return engine::Status::Fail(path + ": field \"HoleSkins\" lacks the default hole skin \"" + defaultSkinID + "\"");
  if (!Lists(c.PetSkins, defaultPetID))
    return engine::Status::Fail(path + ": field \"PetSkins\" lacks the default pet \"" + defaultPetID + "\"");
  // `out` is written only here, so a failed load leaves the caller's catalog as it was.
  out = std::move(c);
  return engine::Status::Ok();
}
