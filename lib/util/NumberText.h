#pragma once
// Number formatting as the game's texts show numbers.
#include <string>

namespace Taloro {

/// The shortest text that reads back as the same float ("20", "25.5", "-0.25").
std::string FloatText(float value);
/// Fixed decimals, rounded ("F1" with one digit: 1.049 → "1.0"); a negative amount that
/// rounds to zero reads "0.0".
std::string FixedText(double value, int decimals);

}  // namespace Taloro
