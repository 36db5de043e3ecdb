/*
 * Builds an empty world and checks that one 1/60 s step counts one frame.
 */
#include <gtest/gtest.h>
#include "engine/scene/World.h"
TEST(Smoke, Builds) { engine::World w; w.Step(1.0f/60); EXPECT_EQ(w.GetTime().frameCount, 1); }
