/*
 * Converts between a food kind and its member name through one table, whose positions equal the
 * enum's numbers. ToString indexes the table and CollectableTypeFromName scans it, so the two
 * agree only while the table keeps the enum's order.
 */
#include "hole/food/CollectableType.h"

#include <array>

namespace {

// A name too many fails to compile, but one too few would leave a null pointer at the end for the
// lookups to trip over.
constexpr std::array<const char*, kCollectableTypeCount> kNames = {
    "Apple",
    "Cherry",
    "Banana",
    "Watermallon",
    "Coconut",
    "Lemon",
    "Pineapple",
    "Orange",
    "Carrot",
    "Onion",
    "Tomatoe",
    "Radish",
    "Leek",
    "Eggplant",
    "Cabbage",
    "DonutBlack",
    "CupCakeBlue",
    "CupCakeYellow",
    "CupCakeWhite",
    "CupCakePink",
    "CakePink",
    "CakeBlack",
    "AmericanPie",
    "GreenBigCake",
    "CarrotCake",
    "StrawberryCake",
    "Croissant",
    "MatchaCake",
    "EclairWhite",
    "TartYellow",
    "MiniCherryCheesecake",
    "YellowCheescake",
    "NapoleonPink",
    "NapoleonChocolate",
    "WhiteDonut",
    "ColaSmall",
    "SmallBurger",
    "ClubSw",
    "BigBurger",
    "Fries",
    "HotDog",
    "HugeCola",
    "Khinkali",
    "Pizza",
    "OnionFries",
    "Noodles",
    "ChickenBucket",
    "Sushi_1",
    "Sushi_2",
    "Sushi_3",
    "Sushi_4",
    "Sushi_5",
    "Sushi_6",
    "Sushi_7",
    "Sushi_8",
    "Sushi_9",
    "Sushi_10",
    "Sushi_11",
    "Sushi_12",
    "Sushi_13",
    "FF_8",
    "FF_9",
    "Sushi_14",
    "Sushi_15",
};

}  // namespace

const char* ToString(CollectableType type) {
  const auto index = static_cast<std::int32_t>(type);
  // A cast can put any integer in the enum, so the range is tested before indexing: 63 gives
  // "Sushi_15", 64 gives "(unknown)".
  if (index < 0 || index >= kCollectableTypeCount) return "(unknown)";
  return kNames[static_cast<std::size_t>(index)];
}

std::optional<CollectableType> CollectableTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<CollectableType>(i);
  return std::nullopt;
}
