#pragma once
// Number formatting as the game's texts show numbers.
#include <string>

namespace Taloro {

/// The shortest text that reads back as the same float ("20", "25.5", "-0.25").
std::string FloatText(float value);
/// Fixed decimals, rounded ("F1" with one digit: 1.049 → "1.0"); a negative amount that
/// rounds to zero reads "0.0".
std::string FixedText(double value, int decimals);

/// Thousands with one decimal and "K", from the whole amount (rounded half away from zero,
/// as the thousands labels round): 100 → "0.1K", 2500 → "2.5K", 1050 → "1.1K".
std::string ThousandsText(long long amount);

}  // namespace Taloro
