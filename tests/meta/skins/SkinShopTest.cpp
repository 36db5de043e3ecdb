/*
 * Plays through the skin shop with the shipped skins: what the rows show, what buying and
 * selecting cost, store and report, and how stored choices are restored. A test first writes the
 * preferences it needs, then calls Build, which runs the shop's first frame, and then OpenShop,
 * which opens the popup through its button. Buttons are pressed by object name, and the outcome is
 * read back from the balance, the preferences, the analytics events and the selection callbacks
 * gathered by the fixture.
 */
#include <gtest/gtest.h>

#include "tests/meta/skins/SkinShopFixture.h"

namespace {

class SkinShopTest : public testing_support::SkinShopFixture {
 protected:
  // False both for a hidden object and for a name that does not exist, so EXPECT_FALSE alone does
  // not show that the object is there.
  bool Active(const std::string& name) {
    engine::Object* o = world.FindObject(name);
    return o && o->ActiveInHierarchy();
  }
};

// The shipped prices: skin_lime 30, skin_candy 60.
struct ForSaleCase {
  // Balance at the start, followed by which of the two buy buttons it should enable.
  float premium;
  bool limeBuyable, candyBuyable;
};

class SkinShopForSaleTest : public SkinShopTest, public ::testing::WithParamInterface<ForSaleCase> {};

// The last checks also cover startup: the shop reports both defaults through its callbacks and
// records them as purchased, the hole skin before the pet, although nothing was bought.
TEST_P(SkinShopForSaleTest, AFreshInstallShowsTheDefaultsActiveAndEveryOtherRowForSaleAtItsPrice) {
  const ForSaleCase c = GetParam();
  Build(c.premium);
  OpenShop();
  EXPECT_TRUE(Active("SkinRow0SelectedLook"));
  EXPECT_FALSE(Active("SkinRow0BuyLook"));
  EXPECT_TRUE(Active("SkinRow1BuyLook"));
  EXPECT_FALSE(Named("SkinRow1")->interactable) << "an unowned skin cannot be selected";
  EXPECT_EQ(Named("SkinRow1Buy")->interactable, c.limeBuyable);
  EXPECT_EQ(Named("SkinRow2Buy")->interactable, c.candyBuyable);
  EXPECT_EQ(world.FindObject("SkinRow1Price")->GetComponent<engine::Label>()->Text(), "30");
  EXPECT_EQ(holeSelections.back(), "skin_classic");
  EXPECT_EQ(petSelections.back(), "pet_cat");
  EXPECT_EQ(Prefs().GetString(SkinShop::_purchasedSkinsPrefID), "skin_classic...pet_cat");
}

// The balances sit on the edges of the prices: 29 is one short of skin_lime, 30 buys it exactly,
// and 60 is exactly enough for skin_candy.
INSTANTIATE_TEST_SUITE_P(Balances, SkinShopForSaleTest,
                         ::testing::Values(ForSaleCase{0, false, false}, ForSaleCase{29, false, false},
                                           ForSaleCase{30, true, false}, ForSaleCase{60, true, true}));

TEST_F(SkinShopTest, BuyingAtExactlyThePriceSpendsItAllAndActivatesTheSkin) {
  Build(30);
  OpenShop();
  // Startup has already reported the default skins. Clearing both records here lets the exact
  // comparisons below see only what the purchase causes.
  Analytics().Clear();
  holeSelections.clear();
  ASSERT_TRUE(Press("SkinRow1Buy"));
  EXPECT_FLOAT_EQ(Premium(), 0.0f);
  // The whole list is compared, so the order counts: the unlock is reported before the activation,
  // and nothing else may be sent.
  EXPECT_EQ(Analytics().DesignNames(),
            (std::vector<std::string>{"Unlocked_Skin_skin_lime", "Actvated_Skin_skin_lime"}));
  EXPECT_EQ(Prefs().GetString(SkinShop::_holeSkinPrefID), "skin_lime");
  EXPECT_EQ(holeSelections, (std::vector<std::string>{"skin_lime"}));
  EXPECT_TRUE(Active("SkinRow1SelectedLook"));
  EXPECT_FALSE(Active("SkinRow0SelectedLook"));
  EXPECT_TRUE(Active("SkinRow0Owned")) << "the old skin stays owned";
  // One press leaves two trace records, because buying a skin also selects it.
  const auto skins = world.GetTrace().OfKind("skin");
  ASSERT_EQ(skins.size(), 2u);
  EXPECT_EQ(skins[0]["event"], "buy");
  EXPECT_EQ(skins[0]["type"], "hole") << "the record's own kind is \"skin\"";
  EXPECT_EQ(skins[0]["id"], "skin_lime");
  EXPECT_EQ(skins[1]["event"], "select");
}

// Every redraw binds the rows again: a click after many redraws must still buy only once.
TEST_F(SkinShopTest, OneClickBuysOnceAfterManyRedraws) {
  Build(100);
  OpenShop();
  for (int i = 0; i < 5; ++i) currency->AddPremiumCoinAmount(0);  // each change redraws the rows
  ASSERT_TRUE(Press("SkinRow1Buy"));
  // 100 - 30 = 70. A second charge for the same click would leave 40.
  EXPECT_FLOAT_EQ(Premium(), 70.0f);
  EXPECT_EQ(Prefs().GetString(SkinShop::_purchasedSkinsPrefID), "skin_classic...pet_cat...skin_lime");
  EXPECT_EQ(Analytics().CountDesign("Unlocked_Skin_skin_lime"), 1);
}

TEST_F(SkinShopTest, SelectingAnOwnedPetSendsOnlyTheActivationAndKeepsTheOldPetOwned) {
  // Written before Build so that the shop finds pet_frog already owned when it starts. The string
  // has the same "..." form that the shop writes.
  Prefs().SetString(SkinShop::_purchasedSkinsPrefID, "skin_classic...pet_cat...pet_frog");
  Build(0);
  OpenShop();
  ASSERT_TRUE(Press("PetSkinsTab"));
  Analytics().Clear();
  ASSERT_TRUE(Press("PetSkinRow1"));
  // An exact match: an unlock event here would mean that selecting an owned pet was treated as a
  // purchase.
  EXPECT_EQ(Analytics().DesignNames(), (std::vector<std::string>{"Actvated_Pet_Skin_pet_frog"}));
  EXPECT_EQ(petSelections.back(), "pet_frog");
  EXPECT_TRUE(shop->GetIsPurchased("pet_cat"));
  EXPECT_TRUE(Active("PetSkinRow0Owned"));
  EXPECT_FALSE(Active("PetSkinRow4")) << "rows past the four pets are hidden";
  EXPECT_FALSE(Active("PetSkinRow5"));
  EXPECT_FALSE(Active("SkinRow0")) << "the hole tab's page is hidden";
}

TEST_F(SkinShopTest, AClickOnASkinNeitherOwnedNorAffordableDoesNothing) {
  Build(29);
  OpenShop();
  Analytics().Clear();
  EXPECT_FALSE(Press("SkinRow1Buy")) << "the buy button is not interactable";
  // Calling the handler directly goes around the button's own check, so this shows that the shop
  // compares price and balance itself. ShopItems[1] is the skin_lime row, at 30 against a balance
  // of 29.
  shop->OnShopItemClicked(*popup->ShopItems[1]);  // even when the click reaches the shop
  EXPECT_FLOAT_EQ(Premium(), 29.0f);
  EXPECT_TRUE(Analytics().DesignNames().empty());
}

// The popup is never opened here: the stored choices are resolved in the first frame, which Build
// runs. The pet, still on sale, is restored as stored, while the missing hole skin falls back to
// the default for display only and is named in the log.
TEST_F(SkinShopTest, AStoredSkinThatIsNoLongerOnSaleShowsTheDefaultAndIsKept) {
  Prefs().SetString(SkinShop::_holeSkinPrefID, "skin_retired");
  Prefs().SetString(SkinShop::_petSkinPrefID, "pet_frog");
  Build(0);
  EXPECT_EQ(holeSelections.back(), "skin_classic");
  EXPECT_EQ(petSelections.back(), "pet_frog");
  EXPECT_EQ(Prefs().GetString(SkinShop::_holeSkinPrefID), "skin_retired") << "nothing the player had is erased";
  EXPECT_TRUE(Log().Contains("skin_retired"));
}

TEST_F(SkinShopTest, ThePurchasedListHoldsEachIdOnceInTheOrderOfBuying) {
  Build(200);
  OpenShop();
  // The "Buy" button purchases, while the row itself selects a skin that is already owned.
  // Returning to skin_candy through its row must neither charge again nor add a second entry to
  // the list.
  ASSERT_TRUE(Press("SkinRow2Buy"));
  ASSERT_TRUE(Press("SkinRow0"));  // back to the default
  ASSERT_TRUE(Press("SkinRow2"));
  ASSERT_TRUE(Press("PetSkinsTab"));
  ASSERT_TRUE(Press("PetSkinRow1Buy"));
  EXPECT_EQ(Prefs().GetString(SkinShop::_purchasedSkinsPrefID), "skin_classic...pet_cat...skin_candy...pet_frog");
  // 200 - 60 for skin_candy - 50 for pet_frog = 90.
  EXPECT_FLOAT_EQ(Premium(), 90.0f);
}

TEST_F(SkinShopTest, TheShopButtonOpensOneShopAtATime) {
  Build(0);
  OpenShop();
  ASSERT_TRUE(Press("ShopButton"));
  Frames(1);
  EXPECT_EQ(world.FindAll<SkinShopPopup>().size(), 1u);
  // After this, popup still points at the closed shop; OpenShop below looks it up again. The frame
  // in between lets the closing finish before the next press.
  popup->Close();
  Frames(1);
  OpenShop();
  EXPECT_EQ(world.FindAll<SkinShopPopup>().size(), 1u);
}

}  // namespace
