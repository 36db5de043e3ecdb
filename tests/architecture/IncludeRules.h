#pragma once
// The layering rules, checked on the #include lines of the sources:
//   - a folder includes nothing from a layer above it (engine/ < game folders < scenes/ < app/);
//   - only engine/ and app/ include SDL, OpenGL/epoxy, Bullet, SQLite, ImGui or Box2D headers;
//   - the files of a Taloro-namespace class include no game (non-Taloro) header;
//   - no include cycle between folders at the depth where the files sit (a detail/ folder
//     counts as part of its parent).
#include <filesystem>
#include <string>
#include <vector>

namespace architecture {

struct SourceFile {
  std::string path;  ///< relative to the source root, with forward slashes
  std::string text;
};

struct Finding {
  std::string file;
  int line = 0;
  std::string message;
};

/// Every rule broken by files; an empty list when the files keep them all.
std::vector<Finding> CheckIncludeRules(const std::vector<SourceFile>& files);

/// The .h and .cpp files of the source folders under root (engine/, the game folders,
/// scenes/ and app/), sorted by path.
std::vector<SourceFile> ReadSourceTree(const std::filesystem::path& root);

/// "file:line: message".
std::string Describe(const Finding& finding);

}  // namespace architecture
