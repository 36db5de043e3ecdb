#pragma once
// Checks a laid-out interface the way a player's eye would on a given screen: nothing drawn
// is cut off by the screen's edge, and no two drawn elements overlap unless one is the
// other's parent or child. A full-screen element (a popup's dimmer, a modal backdrop) starts
// a new layer: what lies under it is background to what is drawn over it, and only elements
// of the same layer are compared. Texts are measured by the text they draw, not by their
// (often wider) rectangle.
//
//   engine::UiLayout layout;
//   engine::BuildUiLayout(world, {720, 1280}, layout);
//   EXPECT_TRUE(testing_support::LayoutIsClean(layout));
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/UiLayout.h"

namespace testing_support {

struct LayoutCheckOptions {
  /// Names of objects drawn as one piece (a dial of wedges, a badge of icon and text): the
  /// elements under each may overlap one another, and are still checked against the rest.
  std::vector<std::string> wholes;
  /// Screen pixels an overlap or an overhang may have before it counts.
  float tolerance = 2.0f;
  /// Elements at a lower effective alpha are not seen and not checked.
  float minAlpha = 0.05f;
};

/// One line per fault, naming the objects and the pixels involved; empty when clean.
std::vector<std::string> LayoutFaults(const engine::UiLayout& layout, const LayoutCheckOptions& options = {});

/// For EXPECT_TRUE: succeeds when LayoutFaults finds nothing, else lists the faults.
::testing::AssertionResult LayoutIsClean(const engine::UiLayout& layout, const LayoutCheckOptions& options = {});

/// The box a laid-out text covers on screen (centred or aligned in its rectangle, shrunk to
/// fit it as the drawer does), or a pie its wedge; for other items their bounds.
engine::ScreenRect DrawnBox(const engine::UiItem& item);

}  // namespace testing_support
