// The layering of the source folders, read from the #include lines: first the checker on
// small made-up trees, then the real tree.
#include "tests/architecture/IncludeRules.h"

#include <gtest/gtest.h>

namespace {

using architecture::CheckIncludeRules;
using architecture::Describe;
using architecture::Finding;
using architecture::SourceFile;

// Joins the findings, one a line, for failure messages, so a failing case shows all that was found
// and not just a count.
std::string All(const std::vector<Finding>& findings) {
  std::string out;
  for (const auto& f : findings) out += Describe(f) + "\n";
  return out;
}

// A small made-up source tree and the verdict expected for it. The files exist only as strings, so
// their paths need not exist on disk.
struct RuleCase {
  // Becomes part of the test's name through the generator at the end of the suite, so it must be
  // unique and consist of letters and digits.
  const char* name;
  std::vector<SourceFile> files;
  const char* expected;  ///< the one finding's description; empty when none is expected
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name with it; without
// it the struct would appear as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class IncludeRulesCase : public testing::TestWithParam<RuleCase> {};

// The whole list of findings is checked, so a case also fails when its tree breaks a second rule
// by accident. New cases should therefore break one rule at most.
TEST_P(IncludeRulesCase, FindsExactlyTheBrokenRule) {
  const auto findings = CheckIncludeRules(GetParam().files);
  // Compared as a string because expected is a plain pointer: it is empty text, not null, that
  // marks a tree which keeps the rules.
  if (std::string(GetParam().expected).empty()) {
    EXPECT_TRUE(findings.empty()) << All(findings);
    return;
  }
  // Must stop the test when it fails, because the next line reads findings[0].
  ASSERT_EQ(findings.size(), 1u) << All(findings);
  // Compares the full text with file and line, so rewording a message in the checker means
  // changing these cases too.
  EXPECT_EQ(Describe(findings[0]), GetParam().expected);
}

// A class body inside the namespace, which makes the file holding it a Taloro file. The cases
// append it after their includes, so the includes keep their line numbers; the first literal is
// wrapped in std::string because two char pointers cannot be added.
const char* kTaloroClass = "namespace Taloro::Shop {\nclass Shop {};\n}\n";

INSTANTIATE_TEST_SUITE_P(
    Rules, IncludeRulesCase,
    testing::Values(
        RuleCase{"EngineIncludesAGameFolder",
                 {{"engine/core/A.h", "#pragma once\n#include \"flow/state/S.h\"\n"}, {"flow/state/S.h", ""}},
                 "engine/core/A.h:2: engine/ includes \"flow/state/S.h\" from a game folder, a layer above it"},
        RuleCase{"AGameFolderIncludesAScene",
                 {{"meta/map/M.cpp", "#include \"scenes/UiFactory.h\"\n"}, {"scenes/UiFactory.h", ""}},
                 "meta/map/M.cpp:1: a game folder includes \"scenes/UiFactory.h\" from scenes/, a layer above it"},
        RuleCase{"AGameFolderIncludesTheApp",
                 {{"hole/food/F.cpp", "\n\n#include \"app/cli/Options.h\"\n"}, {"app/cli/Options.h", ""}},
                 "hole/food/F.cpp:3: a game folder includes \"app/cli/Options.h\" from app/, a layer above it"},
        RuleCase{"SceneIncludesTheApp",
                 {{"scenes/S.cpp", "#include \"app/cli/Options.h\"\n"}, {"app/cli/Options.h", ""}},
                 "scenes/S.cpp:1: scenes/ includes \"app/cli/Options.h\" from app/, a layer above it"},
        RuleCase{
            "AGameFolderIncludesSdl",
            {{"services/audio/A.cpp", "#include <SDL2/SDL.h>\n"}},
            "services/audio/A.cpp:1: a game folder includes the SDL header <SDL2/SDL.h>: only engine/ and app/ may"},
        RuleCase{"AGameFolderIncludesEpoxy",
                 {{"lib/ui/U.cpp", "#include <epoxy/gl.h>\n"}},
                 "lib/ui/U.cpp:1: a game folder includes the OpenGL header <epoxy/gl.h>: only engine/ and app/ may"},
        RuleCase{"AGameFolderIncludesBullet",
                 {{"hole/player/P.h", "#include <btBulletDynamicsCommon.h>\n"}},
                 "hole/player/P.h:1: a game folder includes the Bullet header <btBulletDynamicsCommon.h>: only engine/ "
                 "and app/ may"},
        RuleCase{"ASceneIncludesSqlite",
                 {{"scenes/S.cpp", "#include <sqlite3.h>\n"}},
                 "scenes/S.cpp:1: scenes/ includes the SQLite header <sqlite3.h>: only engine/ and app/ may"},
        RuleCase{"AGameFolderIncludesImGui",
                 {{"flow/level/G.cpp", "  #  include <imgui.h>\n"}},
                 "flow/level/G.cpp:1: a game folder includes the ImGui header <imgui.h>: only engine/ and app/ may"},
        RuleCase{"AGameFolderIncludesBox2D",
                 {{"finishing/scene/F.cpp", "#include <box2d/box2d.h>\n"}},
                 "finishing/scene/F.cpp:1: a game folder includes the Box2D header <box2d/box2d.h>: only engine/ and "
                 "app/ may"},
        RuleCase{"TheEngineAndTheAppMayUseThePlatform",
                 {{"engine/render/R.cpp", "#include <epoxy/gl.h>\n#include <SDL2/SDL.h>\n"},
                  {"app/desktop/W.cpp", "#include <imgui.h>\n#include \"scenes/GameScenes.h\"\n"},
                  {"scenes/GameScenes.h", "#include \"flow/level/G.h\"\n"},
                  {"flow/level/G.h", "#include \"engine/scene/World.h\"\n"},
                  {"engine/scene/World.h", ""}},
                 ""},
        RuleCase{"ATaloroHeaderIncludesAGameHeader",
                 {{"meta/shop/Shop.h", std::string("#include \"services/ads/AdsManager.h\"\n") + kTaloroClass},
                  {"services/ads/AdsManager.h", "class AdsManager {};\n"}},
                 "meta/shop/Shop.h:1: the Taloro class's file includes the game header \"services/ads/AdsManager.h\": "
                 "the library reaches the game through interfaces the game implements"},
        RuleCase{"TheSourceOfATaloroHeaderCountsAsTaloro",
                 {{"meta/shop/Shop.h", kTaloroClass},
                  {"meta/shop/Shop.cpp", "#include \"meta/shop/Shop.h\"\n#include \"meta/shop/GameThing.h\"\n"},
                  {"meta/shop/GameThing.h", "class GameThing {};\n"}},
                 "meta/shop/Shop.cpp:2: the Taloro class's file includes the game header \"meta/shop/GameThing.h\": "
                 "the library reaches the game through interfaces the game implements"},
        RuleCase{"ATaloroClassMayIncludeTaloroAndEngineHeaders",
                 {{"meta/shop/Shop.h",
                   std::string("#include \"engine/core/Ref.h\"\n#include \"services/ads/Offer.h\"\n") + kTaloroClass},
                  {"services/ads/Offer.h", "namespace Taloro::Ads {\nclass Offer { virtual void Show() = 0; };\n}\n"},
                  {"engine/core/Ref.h", ""}},
                 ""},
        RuleCase{
            "ForwardDeclaringATaloroClassDoesNotMakeAFileTaloro",
            {{"scenes/Parts.h",
              "// namespace Taloro { class Commented {}; }\nnamespace Taloro::Shop {\nclass Shop;\nstruct Row;\n}\n"
              "#include \"meta/map/Map.h\"\n"},
             {"meta/map/Map.h", "class Map {};\n"}},
            ""},
        RuleCase{"ACycleBetweenTwoFolders",
                 {{"hole/food/A.h", "#include \"hole/camera/B.h\"\n"},
                  {"hole/camera/B.h", "\n#include \"hole/food/A.h\"\n"}},
                 "hole/camera/B.h:2: include cycle between folders hole/camera -> hole/food -> hole/camera "
                 "(hole/camera/B.h:2 includes \"hole/food/A.h\"; hole/food/A.h:1 includes \"hole/camera/B.h\")"},
        RuleCase{"ACycleThroughAParentFolder",
                 {{"app/main.cpp", "#include \"app/desktop/W.h\"\n"},
                  {"app/desktop/W.h", "#include \"app/Session.h\"\n"},
                  {"app/Session.h", "#include \"app/main.cpp\"\n"}},
                 "app/main.cpp:1: include cycle between folders app -> app/desktop -> app "
                 "(app/main.cpp:1 includes \"app/desktop/W.h\"; app/desktop/W.h:1 includes \"app/Session.h\")"},
        RuleCase{"ADetailFolderBelongsToItsParent",
                 {{"engine/physics/P.cpp", "#include \"engine/physics/detail/D.h\"\n"},
                  {"engine/physics/detail/D.h", "#include \"engine/physics/Types.h\"\n"},
                  {"engine/physics/Types.h", ""}},
                 ""},
        RuleCase{"OneWayArrowsAreNoCycle",
                 {{"flow/level/G.h", "#include \"flow/state/S.h\"\n#include \"hole/food/F.h\"\n"},
                  {"flow/state/S.h", "#include \"flow/progression/P.h\"\n"},
                  {"hole/food/F.h", "#include \"flow/progression/P.h\"\n"},
                  {"flow/progression/P.h", ""}},
                 ""}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// With three folders the order of the middle steps matters, which a cycle of two, with its single
// middle step, cannot show.
TEST(IncludeRules, ALongerCycleIsReportedWithEveryStep) {
  // Each file includes the next and the last closes the ring. All lie in game folders under meta/,
  // so no layer rule adds a finding of its own.
  const auto findings = CheckIncludeRules({{"meta/a/A.h", "#include \"meta/b/B.h\"\n"},
                                           {"meta/b/B.h", "#include \"meta/c/C.h\"\n"},
                                           {"meta/c/C.h", "#include \"meta/a/A.h\"\n"}});
  ASSERT_EQ(findings.size(), 1u) << All(findings);
  // Only the path is looked for, so the evidence in brackets after it may change without breaking
  // this test.
  EXPECT_NE(findings[0].message.find("meta/a -> meta/b -> meta/c -> meta/a"), std::string::npos) << findings[0].message;
}

// The tree as it is: every rule holds. A finding names the file and line to change.
TEST(IncludeRules, TheSourceTreeKeepsTheLayering) {
  // The root comes from the build as a macro, so the test does not depend on the directory it is
  // started in.
  const auto files = architecture::ReadSourceTree(VIMMO_SOURCE_DIR);
  // ReadSourceTree() skips folders that do not exist, so a wrong root gives an empty list, and an
  // empty list has no findings. Without this check the test would then pass having looked at
  // nothing.
  ASSERT_GT(files.size(), 100u) << "the sources were not found under " << VIMMO_SOURCE_DIR;
  const auto findings = CheckIncludeRules(files);
  // On failure all findings are printed at once, each with its file and line, so several broken
  // includes can be dealt with after a single run.
  EXPECT_TRUE(findings.empty()) << All(findings);
}

}  // namespace
