// The autoplay's level line shows the collected share as the win rule judges it.
#include <gtest/gtest.h>

#include "app/headless/Autoplay.h"

namespace {

TEST(AutoplayShare, TheShareIsCutDownToATenthSoAFailedShareNeverReadsAsTheTarget) {
  struct Case {
    double collected, total;
    const char* text;
  };
  for (const Case& c : {Case{796.0, 1000.0, "79.6%"}, Case{799.6, 1000.0, "79.9%"}, Case{80.0, 100.0, "80.0%"},
                        Case{824.9, 1000.0, "82.4%"}, Case{1.0, 0.0, "0.0%"}}) {
    EXPECT_EQ(app::Autoplay::ShareText(c.collected, c.total), c.text) << c.collected << " of " << c.total;
  }
}

}  // namespace
