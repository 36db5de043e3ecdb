/*
 * Assembles skin models from coloured primitives and builds the shop that offers them.
 * BuildHoleSkins and BuildPetSkins walk the catalogue, turn each skin's Look strings and colours
 * into child parts, and return switched-off roots paired with their skins. BuildSkinShop makes the
 * shop, an opener holding a recipe for the popup, and the button that triggers it; the popup's
 * objects are created when that recipe runs, with clicks routed to SkinShopItem and SkinShopPopup.
 * The click handlers hold Refs and test them before use.
 */
#include "scenes/SkinParts.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupFrame.h"
#include "hole/feedback/SkinRimColor.h"
#include "meta/skins/SkinShop.h"
#include "meta/skins/SkinShopItem.h"
#include "meta/skins/SkinShopPopup.h"
#include "scenes/PetAnimation.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

using engine::PrimitiveShape;

// Scale and rotation are local, so a part hung on another part inherits both: a pupil of scale
// 0.55 on an eye of scale 0.2 has a combined scale of 0.11. Shadows start off; a caller that wants
// one turns it back on, as BuildPetBody does for the body.
engine::Object& Part(engine::World& w, engine::Object& parent, const char* name, PrimitiveShape shape, glm::vec4 color,
                     glm::vec3 position, glm::vec3 scale, glm::vec3 euler = glm::vec3(0.0f)) {
  engine::Object& o = w.CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalScale(scale);
  o.GetTransform().SetLocalEulerAngles(euler);
  o.AddComponent<engine::MeshRenderer>(shape, color).SetCastShadow(false);
  return o;
}

// Points on a circle of the given radius in the xz plane, starting at the back (+z).
glm::vec3 OnCircle(float radius, int i, int count, float y) {
  // The index runs from +z towards +x: with radius 0.6, i = 2 of 8 gives an angle of 1.57 and the
  // point (0.6, y, 0). count divides, so it must not be zero.
  const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
  return {radius * std::sin(a), y, radius * std::cos(a)};
}

// The hole's opening has radius 0.5 in the hole's units; a rim sits just outside it.
void BuildRim(engine::World& w, engine::Object& root, const SkinLook& look) {
  constexpr float kY = 0.02f;
  // Shape and pattern are independent: one base is built, then at most one pattern goes on top. A
  // shape string not tested here gets the square rim, while an unknown pattern adds nothing.
  if (look.shape == "ring") {
    // Overlapping flat beads: a torus thin enough to leave the opening clear has no primitive.
    for (int i = 0; i < 30; ++i)
      Part(w, root, "Rim", PrimitiveShape::Sphere, look.color, OnCircle(0.6f, i, 30, kY), {0.2f, 0.1f, 0.2f});
  } else if (look.shape == "studs") {
    // Studs stand about 0.27 apart along the circle, more than their scale of 0.2, so gaps stay
    // between them; the 30 ring beads are only about 0.13 apart and merge.
    for (int i = 0; i < 14; ++i)
      Part(w, root, "Stud", PrimitiveShape::Sphere, look.color, OnCircle(0.6f, i, 14, kY), glm::vec3(0.2f));
  } else if (look.shape == "petals") {
    for (int i = 0; i < 9; ++i)
      Part(w, root, "Petal", PrimitiveShape::Sphere, look.color, OnCircle(0.63f, i, 9, kY), {0.3f, 0.08f, 0.3f});
  } else {  // square
    for (int side = 0; side < 4; ++side) {
      // Even sides run along x and odd ones along z; sides 0 and 1 lie at +0.62, sides 2 and 3 at
      // -0.62. A bar is 1.36 long, which is 2 * (0.62 + 0.06), so its ends reach the outer faces
      // of its neighbours and close the corners.
      const bool alongX = side % 2 == 0;
      const float at = side < 2 ? 0.62f : -0.62f;
      Part(w, root, "Edge", PrimitiveShape::Box, look.color, alongX ? glm::vec3(0, kY, at) : glm::vec3(at, kY, 0),
           alongX ? glm::vec3(1.36f, 0.08f, 0.12f) : glm::vec3(0.12f, 0.08f, 1.36f));
    }
  }
  if (look.pattern == "dots") {
    // Takes the odd slots 1, 3 ... 13 of 14. On a studded rim that puts a dot on every other stud,
    // and slot 0, straight behind the hole between the eyes, stays free.
    for (int i = 0; i < 7; ++i)
      Part(w, root, "Dot", PrimitiveShape::Sphere, look.accentColor, OnCircle(0.6f, i * 2 + 1, 14, 0.08f),
           glm::vec3(0.09f));
  } else if (look.pattern == "stripes") {
    for (int i = 0; i < 8; ++i) {
      // The yaw matches the angle OnCircle uses for slot i of 8, so the stripe's long z side lies
      // across the rim: slot 2 sits at +x and is turned 90 degrees. Changing the count means
      // changing the 45 too.
      const float deg = 45.0f * static_cast<float>(i);
      Part(w, root, "Stripe", PrimitiveShape::Box, look.accentColor, OnCircle(0.6f, i, 8, 0.06f), {0.05f, 0.06f, 0.22f},
           {0.0f, deg, 0.0f});
    }
  } else if (look.pattern == "spikes") {
    for (int i = 0; i < 10; ++i)
      Part(w, root, "Spike", PrimitiveShape::Cone, look.accentColor, OnCircle(0.66f, i, 10, 0.12f),
           {0.12f, 0.22f, 0.12f});
  }
  // Eyes peek over the far edge of the rim. Each eye turns about its own z axis to look the
  // way the stick points; at rest (turned 90 degrees) the pupil looks up the screen.
  for (float side : {-0.16f, 0.16f}) {
    engine::Object& eye = Part(w, root, "Eye", PrimitiveShape::Sphere, {1, 1, 1, 1}, {side, 0.1f, 0.6f},
                               glm::vec3(0.2f), {0.0f, 0.0f, 90.0f});
    // The eye's 90 degree turn carries the pupil's local x offset onto y: 0.1 times the eye's
    // scale 0.2 raises it by 0.02, while z moves it 0.06 towards the front. Being a child, it
    // swings round as the eye turns.
    Part(w, eye, "Pupil", PrimitiveShape::Sphere, look.eyeColor, {0.1f, 0.0f, -0.3f}, glm::vec3(0.55f));
  }
}

// The pet faces -z. Features are hung on the pet rather than on the body, so the body's uneven
// scale does not distort them; where they must follow its width or depth, their positions are
// multiplied by body.scale instead.
void BuildPetBody(engine::World& w, engine::Object& pet, const SkinLook& look) {
  struct Body {
    PrimitiveShape shape;
    glm::vec3 scale;
    float eyeHeight;
  };
  // An unknown shape falls back to the same sphere as "round", but gets no ears, because those are
  // added on an exact match below.
  const Body body = look.shape == "tall"     ? Body{PrimitiveShape::Capsule, {0.8f, 0.6f, 0.8f}, 0.45f}
                    : look.shape == "wide"   ? Body{PrimitiveShape::Sphere, {1.25f, 0.75f, 1.0f}, 0.22f}
                    : look.shape == "blocky" ? Body{PrimitiveShape::Box, {0.95f, 0.95f, 0.95f}, 0.25f}
                                             : Body{PrimitiveShape::Sphere, {1.0f, 1.0f, 1.0f}, 0.22f};
  engine::Object& b = Part(w, pet, "Body", body.shape, look.color, {0, 0, 0}, body.scale);
  b.GetComponent<engine::MeshRenderer>()->SetCastShadow(true);
  if (look.shape == "round") {  // ears
    for (float side : {-0.25f, 0.25f})
      Part(w, pet, "Ear", PrimitiveShape::Cone, look.color, {side, 0.5f, 0.0f}, {0.22f, 0.3f, 0.22f});
  } else if (look.shape == "tall") {  // a beak and a white belly
    // Turning -90 degrees about x tips the cone's point from +y to -z, out of the face.
    Part(w, pet, "Beak", PrimitiveShape::Cone, look.accentColor, {0.0f, 0.3f, -0.45f}, {0.14f, 0.2f, 0.14f},
         {-90, 0, 0});
    Part(w, pet, "Belly", PrimitiveShape::Sphere, {0.95f, 0.95f, 0.95f, 1.0f}, {0.0f, -0.1f, -0.2f},
         {0.55f, 0.8f, 0.3f});
  }
  if (look.pattern == "dots") {
    for (int i = 0; i < 6; ++i)
      Part(w, pet, "Spot", PrimitiveShape::Sphere, look.accentColor, OnCircle(0.5f * body.scale.x, i, 6, 0.15f),
           glm::vec3(0.14f));
  } else if (look.pattern == "stripes") {
    // The upper hoop is shrunk to follow the body as it curves in: on a round body the lower one
    // has x scale 1.02 and the upper one 1.02 * 0.92, about 0.94.
    for (float y : {0.1f, 0.25f})
      Part(w, pet, "Stripe", PrimitiveShape::Torus, look.accentColor, {0.0f, y, 0.0f},
           glm::vec3(body.scale.x * 1.02f, 0.4f, body.scale.z * 1.02f) * (y > 0.2f ? 0.92f : 1.0f));
  } else if (look.pattern == "spikes") {
    for (int i = 0; i < 3; ++i)
      Part(w, pet, "Antenna", PrimitiveShape::Cone, look.accentColor,
           {-0.2f + 0.2f * static_cast<float>(i), 0.6f, 0.0f}, {0.1f, 0.25f, 0.1f});
  }
  // The mouth under the eyes: the animator opens and shuts it as the pet eats.
  Part(w, pet, "Mouth", PrimitiveShape::Sphere, {0.45f, 0.08f, 0.12f, 1.0f},
       {0.0f, body.eyeHeight - 0.24f, -0.49f * body.scale.z}, {0.3f, 0.06f, 0.16f});
  for (float side : {-0.28f, 0.28f}) {
    // Scaling x and z keeps the eyes at the surface: on the wide body they move out to x = 0.35
    // either way, on the tall one they come in to 0.224 and z = -0.336.
    engine::Object& eye = Part(w, pet, "Eye", PrimitiveShape::Sphere, {1, 1, 1, 1},
                               {side * body.scale.x, body.eyeHeight, -0.42f * body.scale.z}, glm::vec3(0.2f));
    Part(w, eye, "Pupil", PrimitiveShape::Sphere, look.eyeColor, {0.0f, 0.0f, -0.35f}, glm::vec3(0.55f));
  }
}

}  // namespace

// The result keeps the catalogue's order, and an empty catalogue gives an empty vector. Entries
// are dereferenced unchecked, so none may be null.
std::vector<SkinToIdMap> BuildHoleSkins(engine::World& world, const SkinCatalog& skins, engine::Object& hole) {
  std::vector<SkinToIdMap> out;
  for (const auto& skin : skins.HoleSkins) {
    engine::Object& root = world.CreateObject("HoleSkin_" + skin->ItemID, &hole.GetTransform());
    BuildRim(world, root, skin->Look);
    root.AddComponent<SkinRimColor>()._rimColor = skin->Look.color;
    root.SetActive(false);
    out.push_back({root.SelfRef(), skin});
  }
  return out;
}

std::vector<SkinToIdMap> BuildPetSkins(engine::World& world, const SkinCatalog& skins, engine::Object& petContent) {
  std::vector<SkinToIdMap> out;
  for (const auto& skin : skins.PetSkins) {
    engine::Object& pet = world.CreateObject("Pet_" + skin->ItemID, &petContent.GetTransform());
    // With a scale of 3, a centred body one unit high reaches 1.5 below its middle, so this lift
    // stands it on petContent's origin.
    pet.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    pet.GetTransform().SetLocalScale(glm::vec3(3.0f));
    BuildPetBody(world, pet, skin->Look);
    AddPetClips(pet.AddComponent<engine::Animator>());
    pet.SetActive(false);
    out.push_back({pet.SelfRef(), skin});
  }
  return out;
}

namespace {

// The grid in BuildRows has room for exactly this many: a seventh row, i = 6, would land on top of
// i = 3. Skins past the sixth get no row of their own.
constexpr int kRowsPerTab = 6;
const glm::vec4 kRowColor{0.24f, 0.2f, 0.42f, 1.0f};

// Builds all the rows whatever the size of the list and appends them to rows in index order.
// Everything is parented under the page, so switching the page off hides them together.
void BuildRows(engine::World& w, engine::Object& page, const char* prefix, const SkinList& skins,
               std::vector<engine::Ref<SkinShopItem>>& rows) {
  for (int i = 0; i < kRowsPerTab; ++i) {
    const std::string name = prefix + std::to_string(i);
    // Columns fall at x = -250, 0 and 250, and the first three rows form the upper line. Rows of
    // 230 by 170 leave gaps of 20 across and 14 down.
    const float x = (static_cast<float>(i % 3) - 1.0f) * 250.0f;
    const float y = (i < 3 ? -92.0f : 92.0f);
    // The row's face selects an owned skin; its bottom shows "Owned", "Selected" or the price.
    auto& select = MakeButton(w, page, name, "", {0.5f, 0.5f}, {230, 170}, {x, y}, kRowColor);
    engine::Object& row = select.GetObject();
    auto& item = row.AddComponent<SkinShopItem>();
    engine::Object& icon = w.CreateObject(name + "Icon", &row.GetTransform());
    icon.AddComponent<engine::UiRect>().Place({0.5f, 0.27f}, {64, 64});
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.sprite = "round";
    // A list shorter than the grid leaves the surplus icons at their default colour instead of
    // reading past its end.
    if (static_cast<std::size_t>(i) < skins.size()) iconImage.color = skins[static_cast<std::size_t>(i)]->Look.color;
    auto& owned = MakeLabel(w, row, name + "Owned", "Owned", {0.5f, 0.8f}, {200, 44}, 28.0f);
    owned.color = {0.85f, 0.85f, 0.95f, 1.0f};
    // "Selected" and the purchase cover "Owned" in its place when they show: they are its children.
    engine::Object& selected = MakePanel(w, owned.GetObject(), name + "SelectedLook", {0.3f, 0.75f, 0.4f, 1.0f}, false);
    selected.GetComponent<engine::UiRect>()->Place({0.5f, 0.5f}, {190, 48});
    MakeLabel(w, selected, name + "SelectedText", "Selected", {0.5f, 0.5f}, {190, 48}, 28.0f);
    // Painted in the row's own colour and larger than the "Owned" label, so the text underneath
    // disappears behind it.
    engine::Object& purchase = MakePanel(w, owned.GetObject(), name + "BuyLook", kRowColor, false);
    purchase.GetComponent<engine::UiRect>()->Place({0.5f, 0.5f}, {200, 56});
    auto& buy =
        MakeButton(w, purchase, name + "Buy", "", {0.5f, 0.5f}, {180, 48}, glm::vec2(0.0f), {0.3f, 0.8f, 0.4f, 1.0f});
    auto& price = MakeLabel(w, buy.GetObject(), name + "Price", "0", {0.42f, 0.5f}, {100, 44}, 30.0f);
    engine::Object& gem = w.CreateObject(name + "Gem", &buy.GetTransform());
    gem.AddComponent<engine::UiRect>().Place({0.78f, 0.5f}, {30, 30});
    gem.AddComponent<engine::Image>().sprite = "gem";
    item._selectedUI = selected.SelfRef();
    item._purchaseUI = purchase.SelfRef();
    item._selectButton = engine::RefOf(&select);
    item._purchaseButton = engine::RefOf(&buy);
    item._skinIcon = engine::RefOf(&iconImage);
    item._priceTitle = engine::RefOf(&price);
    // Both buttons lead to the same OnClicked. The handlers copy this Ref because the local item
    // reference ends with the loop pass, and they test it in case the item is gone by the time of
    // a click.
    const engine::Ref<SkinShopItem> ref = engine::RefOf(&item);
    for (engine::Button* b : {&select, &buy})
      b->OnClick.Add([ref] {
        if (ref) ref->OnClicked();
      });
    rows.push_back(ref);
  }
}

}  // namespace

SkinShop& BuildSkinShop(engine::World& world, const GameContent& content, engine::Object& parent,
                        engine::Object** shopButton) {
  // Created without a parent, so switching the warmup panel off does not take the shop with it;
  // the opener and the button do sit on that panel.
  auto& shop = world.CreateObject("SkinShop").AddComponent<SkinShop>();
  shop._availableSkins = content.skins.HoleSkins;
  shop._availablePetSkins = content.skins.PetSkins;
  shop._gameData = content.gameData;

  auto& opener = world.CreateObject("SkinShopOpener", &parent.GetTransform()).AddComponent<engine::PopupOpener>();
  // The catalogue is copied into the closure because it runs when the popup is opened, when
  // content may no longer exist. It builds into the world it is handed, w.
  opener.popupTemplate = [skins = content.skins](engine::World& w) -> engine::Object& {
    engine::Object& root = w.CreateObject("SkinShopPopup");
    root.AddComponent<engine::UiRect>().Stretch();
    root.AddComponent<engine::Canvas>().sortOrder = 50;
    engine::Object& panel = *engine::MakePopupFrame(w, root, "SkinShop", {820, 600}).panel;
    MakeLabel(w, panel, "SkinShopTitle", "Skins", {0.5f, 0.07f}, {400, 60}, 44.0f);
    auto& holeTab = MakeButton(w, panel, "HoleSkinsTab", "Hole", {0.33f, 0.17f}, {200, 56});
    auto& petTab = MakeButton(w, panel, "PetSkinsTab", "Pets", {0.67f, 0.17f}, {200, 56});
    engine::Object& holePage = w.CreateObject("HoleSkinsPage", &panel.GetTransform());
    holePage.AddComponent<engine::UiRect>().Place({0.5f, 0.62f}, {800, 380});
    engine::Object& petPage = w.CreateObject("PetSkinsPage", &panel.GetTransform());
    petPage.AddComponent<engine::UiRect>().Place({0.5f, 0.62f}, {800, 380});
    petPage.SetActive(false);
    auto& close = MakeButton(w, panel, "SkinShopCloseButton", "X", {0.95f, 0.06f}, {60, 60}, glm::vec2(0.0f),
                             {0.9f, 0.35f, 0.4f, 1.0f});
    // Added before the rows because BuildRows fills this component's two item lists directly.
    auto& popup = root.AddComponent<SkinShopPopup>();
    BuildRows(w, holePage, "SkinRow", skins.HoleSkins, popup.ShopItems);
    BuildRows(w, petPage, "PetSkinRow", skins.PetSkins, popup.ShopPetItems);
    popup._holeSelectButton = engine::RefOf(holeTab.GetObject().GetComponent<engine::Image>());
    popup._petSelectButton = engine::RefOf(petTab.GetObject().GetComponent<engine::Image>());
    popup._selectedSprite = {"", {0.2f, 0.55f, 0.95f, 1.0f}};
    popup._notSelectedSprite = {"", {0.35f, 0.32f, 0.5f, 1.0f}};
    popup._holeSelection = holePage.SelfRef();
    popup._petSelection = petPage.SelfRef();
    // The first view must match the pages: the hole page is on, and its tab already has
    // MakeButton's default blue, the same as the selected colour. Only the pet tab needs
    // recolouring.
    petTab.GetObject().GetComponent<engine::Image>()->color = popup._notSelectedSprite.color;
    const engine::Ref<SkinShopPopup> p = engine::RefOf(&popup);
    holeTab.OnClick.Add([p] {
      if (p) p->OnHoleSelectButtonClicked();
    });
    petTab.OnClick.Add([p] {
      if (p) p->OnPetSelectButtonClicked();
    });
    close.OnClick.Add([p] {
      if (p) p->Close();
    });
    return root;
  };
  auto& button = MakeButton(world, parent, "ShopButton", "Skins", {0.12f, 0.45f}, {180, 80}, glm::vec2(0.0f),
                            {0.95f, 0.55f, 0.25f, 1.0f});
  const engine::Ref<engine::PopupOpener> o = engine::RefOf(&opener);
  button.OnClick.Add([o] {
    if (o) o->OpenSingle();
  });
  if (shopButton) *shopButton = &button.GetObject();
  return shop;
}

}  // namespace scenes
