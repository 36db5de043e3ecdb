// A gate shows its title in the bonus or the penalty look.
#include <gtest/gtest.h>

#include "hole/food/Gate.h"
#include "tests/support/WorldFixture.h"

namespace {

// Wires up a gate with its renderer on the gate's own object and its label on a child, as two
// separate references.
class GateTest : public testing_support::WorldFixture {
 protected:
  GateTest() {
    engine::Object& o = world.CreateObject("Gate");
    gate = &o.AddComponent<Gate>();
    gate->_gateVisual = engine::RefOf(&o.AddComponent<engine::MeshRenderer>());
    engine::Object& title = world.CreateObject("Title", &o.GetTransform());
    gate->_title = engine::RefOf(&title.AddComponent<engine::Label>());
    // The two materials differ in name and colour, so a check on either shows which one was
    // applied.
    gate->_bonusMaterial.name = "Bonus";
    gate->_bonusMaterial.color = {0.2f, 0.9f, 0.3f, 1.0f};
    gate->_penaltyMaterial.name = "Penalty";
    gate->_penaltyMaterial.color = {0.9f, 0.2f, 0.2f, 1.0f};
  }
  Gate* gate = nullptr;
};

TEST_F(GateTest, TheTitleShowsInTheMaterialOfItsKind) {
  gate->SetGateData("x2", true);
  EXPECT_EQ(gate->_title->Text(), "x2");
  EXPECT_EQ(gate->_gateVisual->GetMaterial().name, "Bonus");
  // The same gate is set a second time, so the penalty look must replace the bonus look left by
  // the first call.
  gate->SetGateData("-10", false);
  EXPECT_EQ(gate->_title->Text(), "-10");
  EXPECT_EQ(gate->_gateVisual->GetMaterial().name, "Penalty");
  // The colour shows that the material was taken over with its contents, not just its name.
  EXPECT_EQ(gate->_gateVisual->GetMaterial().color, gate->_penaltyMaterial.color);
}

TEST_F(GateTest, AMissingLabelOrRendererIsLoggedNotDereferenced) {
  gate->_title = {};
  gate->_gateVisual = {};
  gate->SetGateData("x2", true);
  // One error for each missing reference: after reporting the first, the method must still go on
  // to check the other.
  EXPECT_EQ(Log().Count(engine::LogLevel::Error, "Gate"), 2);
}

}  // namespace
