#pragma once
// The 64 food kinds, numbered densely from 0. Assets name the kinds by member name, so the
// misspellings (Watermallon, Tomatoe, YellowCheescake) are part of the data format.
#include <cstdint>
#include <optional>
#include <string_view>

enum class CollectableType : std::int32_t {
  Apple = 0,
  Cherry = 1,
  Banana = 2,
  Watermallon = 3,
  Coconut = 4,
  Lemon = 5,
  Pineapple = 6,
  Orange = 7,
  Carrot = 8,
  Onion = 9,
  Tomatoe = 10,
  Radish = 11,
  Leek = 12,
  Eggplant = 13,
  Cabbage = 14,
  DonutBlack = 15,
  CupCakeBlue = 16,
  CupCakeYellow = 17,
  CupCakeWhite = 18,
  CupCakePink = 19,
  CakePink = 20,
  CakeBlack = 21,
  AmericanPie = 22,
  GreenBigCake = 23,
  CarrotCake = 24,
  StrawberryCake = 25,
  Croissant = 26,
  MatchaCake = 27,
  EclairWhite = 28,
  TartYellow = 29,
  MiniCherryCheesecake = 30,
  YellowCheescake = 31,
  NapoleonPink = 32,
  NapoleonChocolate = 33,
  WhiteDonut = 34,
  ColaSmall = 35,
  SmallBurger = 36,
  ClubSw = 37,
  BigBurger = 38,
  Fries = 39,
  HotDog = 40,
  HugeCola = 41,
  Khinkali = 42,
  Pizza = 43,
  OnionFries = 44,
  Noodles = 45,
  ChickenBucket = 46,
  Sushi_1 = 47,
  Sushi_2 = 48,
  Sushi_3 = 49,
  Sushi_4 = 50,
  Sushi_5 = 51,
  Sushi_6 = 52,
  Sushi_7 = 53,
  Sushi_8 = 54,
  Sushi_9 = 55,
  Sushi_10 = 56,
  Sushi_11 = 57,
  Sushi_12 = 58,
  Sushi_13 = 59,
  FF_8 = 60,
  FF_9 = 61,
  Sushi_14 = 62,
  Sushi_15 = 63,
};

constexpr int kCollectableTypeCount = 64;

/// The member name ("Watermallon"); "(unknown)" for a value outside the enumeration.
const char* ToString(CollectableType type);
/// The kind with exactly this member name (case-sensitive), if any.
std::optional<CollectableType> CollectableTypeFromName(std::string_view name);
