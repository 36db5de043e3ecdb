/*
 * Checks source files, given as path and text, against the layering rules and returns the broken
 * ones as findings. A first pass gathers the includes of all files and the names of those that
 * define something in namespace Taloro; the second judges each include and records an arrow
 * between two folders where one includes the other. The folder graph is then searched for cycles,
 * which can only be seen once it is complete. Nothing here touches the disk but ReadSourceTree, so
 * the checker also runs on made-up files.
 */
#include "tests/architecture/IncludeRules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace architecture {

namespace {

// One #include line, counted from 1. quoted tells "..." from <...>: only the quoted form is
// treated as a path inside the source tree.
struct Include {
  int line = 0;
  std::string path;
  bool quoted = false;
};

std::vector<Include> IncludesOf(const std::string& text) {
  // Group 1 is the opening delimiter and group 2 the path. Blanks are allowed before and after
  // '#', so "  #  include <imgui.h>" matches, while a line starting with "//" does not.
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    // A plain search first spares most lines the much slower regex.
    if (line.find("include") == std::string::npos) continue;
    std::smatch m;
    if (std::regex_search(line, m, kInclude)) out.push_back({n, m[2].str(), m[1].str() == "\""});
  }
  return out;
}

// A path without a slash comes back whole, because substr takes npos as "to the end".
std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

/// engine/ 0, the game folders 1, scenes/ 2, app/ 3; none for paths outside the sources.
std::optional<int> LayerOf(const std::string& path) {
  static const std::map<std::string, int> kLayers = {{"engine", 0},   {"lib", 1},       {"flow", 1},
                                                     {"hole", 1},     {"finishing", 1}, {"meta", 1},
                                                     {"services", 1}, {"scenes", 2},    {"app", 3}};
  auto it = kLayers.find(TopFolder(path));
  // The slash is required because TopFolder() would turn a bare "app" into a folder name.
  if (it == kLayers.end() || path.find('/') == std::string::npos) return std::nullopt;
  return it->second;
}

const char* LayerName(int layer) {
  switch (layer) {
    case 0: return "engine/";
    case 1: return "a game folder";
    case 2: return "scenes/";
    default: return "app/";
  }
}

/// The library behind a platform header, or null for any other header.
const char* PlatformLibrary(const std::string& path) {
  // Matched as prefixes from the top, first hit wins. Entries without a slash cover families of
  // names: "GLES" fits GLES3/gl3.h and "btBullet" fits btBulletDynamicsCommon.h.
  static const std::vector<std::pair<std::string, const char*>> kPrefixes = {{"SDL2/", "SDL"},
                                                                             {"SDL.h", "SDL"},
                                                                             {"SDL_", "SDL"},
                                                                             {"GL/", "OpenGL"},
                                                                             {"GLES", "OpenGL"},
                                                                             {"epoxy/", "OpenGL"},
                                                                             {"bullet/", "Bullet"},
                                                                             {"BulletCollision/", "Bullet"},
                                                                             {"BulletDynamics/", "Bullet"},
                                                                             {"LinearMath/", "Bullet"},
                                                                             {"btBullet", "Bullet"},
                                                                             {"sqlite3", "SQLite"},
                                                                             {"imgui", "ImGui"},
                                                                             {"box2d/", "Box2D"},
                                                                             {"Box2D/", "Box2D"}};
  for (const auto& [prefix, library] : kPrefixes)
    if (path.starts_with(prefix)) return library;
  return nullptr;
}

/// The text with its comments blanked (string literals are not looked into: the sources
/// keep no comment markers in them that would matter here).
std::string StripComments(const std::string& text) {
  // Comments become blanks and newlines stay, so words on either side of a comment do not run
  // together.
  std::string out = text;
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] == '/' && out[i + 1] == '/') {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (out[i] == '/' && out[i + 1] == '*') {
      const std::size_t end = out.find("*/", i + 2);
      // A comment that is never closed is blanked to the end of the text.
      const std::size_t stop = end == std::string::npos ? out.size() : end + 2;
      for (; i < stop; ++i)
        if (out[i] != '\n') out[i] = ' ';
    }
  }
  return out;
}

/// Words and single punctuation characters; "::" stays one token.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    // The character functions are undefined for negative values, which a plain char can have for
    // bytes outside ASCII.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isspace(c)) {
      ++i;
    } else if (std::isalnum(c) || c == '_') {
      // Letters, digits and underscores run together, so a number is a token of the same kind as a
      // name; IsWord() tells them apart.
      std::size_t j = i;
      while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
      out.push_back(text.substr(i, j - i));
      i = j;
    } else if (text.compare(i, 2, "::") == 0) {
      out.emplace_back("::");
      i += 2;
    } else {
      out.emplace_back(1, text[i++]);
    }
  }
  return out;
}

bool IsWord(const std::string& token) {
  return !token.empty() && (std::isalpha(static_cast<unsigned char>(token[0])) || token[0] == '_');
}

/// Whether the text defines anything in namespace Taloro (a block of forward declarations
/// only, as a game header writes to name a library class, does not count).
bool DefinesInTaloro(const std::string& raw) {
  // With comments blanked first, a namespace that is merely mentioned in one does not count.
  const std::vector<std::string> t = Tokens(StripComments(raw));
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] != "namespace" || t[i + 1] != "Taloro") continue;
    // Steps over the rest of a nested name: in "namespace Taloro::Shop {" k moves from "::" to
    // "{".
    std::size_t k = i + 2;
    while (k + 1 < t.size() && t[k] == "::" && IsWord(t[k + 1])) k += 2;
    if (k >= t.size() || t[k] != "{") continue;  // an alias or a using-directive
    // Walk the block: anything but "class X;", "struct X;" and nested namespaces defines.
    int depth = 1;
    // In "class Shop; struct Row; }" the walk skips three tokens twice, then the brace brings
    // depth to 0 and the outer loop looks for a further block. In "class Shop {" the third token
    // is not ";", so the file defines something.
    for (++k; k < t.size() && depth > 0;) {
      if (t[k] == "}") {
        --depth;
        ++k;
      } else if ((t[k] == "class" || t[k] == "struct") && k + 2 < t.size() && IsWord(t[k + 1]) && t[k + 2] == ";") {
        k += 3;
      } else if (t[k] == "namespace" && k + 1 < t.size() && IsWord(t[k + 1])) {
        std::size_t j = k + 2;
        while (j + 1 < t.size() && t[j] == "::" && IsWord(t[j + 1])) j += 2;
        // A nested namespace name without a block, such as an alias, counts as a definition.
        if (j >= t.size() || t[j] != "{") return true;
        ++depth;
        k = j + 1;
      } else {
        return true;
      }
    }
  }
  return false;
}

// Dropping the extension gives Shop.h and Shop.cpp the same stem, so a source file is treated like
// its header.
std::string Stem(const std::string& path) { return path.substr(0, path.rfind('.')); }

/// The folder a file counts in for cycles: its own, or the parent of a detail/ folder.
std::string FolderOf(const std::string& path) {
  std::string folder = path.substr(0, path.rfind('/'));
  // "engine/physics/detail" becomes "engine/physics". The slash is part of the test, so a folder
  // whose name merely ends in "detail" is left alone.
  if (folder.ends_with("/detail")) folder.resize(folder.size() - std::string("/detail").size());
  return folder;
}

// The include line that stands as evidence for an arrow between two folders.
struct Edge {
  std::string file;
  int line = 0;
  std::string include;
};

/// The folder cycles, each as its folders in order (the first repeated at the end), found
/// from the strongly connected parts of the folder graph.
std::vector<std::vector<std::string>> Cycles(const std::map<std::string, std::map<std::string, Edge>>& graph) {
  // Tarjan's algorithm: index is the order of the first visit, low the smallest index found to be
  // reachable through folders still on the stack.
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::vector<std::string>> parts;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    if (auto it = graph.find(v); it != graph.end()) {
      for (const auto& [w, edge] : it->second) {
        if (!index.contains(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.contains(w)) {
          // A folder already visited but off the stack belongs to a finished part and cannot lead
          // back to v, so it is ignored.
          low[v] = std::min(low[v], index[w]);
        }
      }
    }
    // Only the first visited folder of a part keeps low equal to index; it then takes the whole
    // part off the stack.
    if (low[v] != index[v]) return;
    std::vector<std::string> part;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      part.push_back(w);
    } while (w != v);
    // A folder alone is no cycle, as arrows from a folder to itself are not put in the graph.
    if (part.size() > 1) parts.push_back(part);
  };
  for (const auto& [v, edges] : graph)
    if (!index.contains(v)) visit(v);

  // One concrete cycle per part: the shortest way back to its first folder.
  std::vector<std::vector<std::string>> cycles;
  for (auto& part : parts) {
    // Sorting makes the reported cycle start at the alphabetically first folder, whatever order
    // the search found them in.
    std::sort(part.begin(), part.end());
    const std::set<std::string> members(part.begin(), part.end());
    const std::string& start = part.front();
    // The folder from which each one was first reached. It also marks the visited ones, and as the
    // search goes breadth first, the way it keeps is a shortest one.
    std::map<std::string, std::string> cameFrom;
    std::vector<std::string> frontier = {start};
    std::optional<std::string> last;
    while (!frontier.empty() && !last) {
      std::vector<std::string> following;
      for (const auto& v : frontier) {
        for (const auto& [w, edge] : graph.at(v)) {
          // A way that leaves the part can never return to it, so it is not followed.
          if (!members.contains(w)) continue;
          if (w == start) {
            last = v;
            break;
          }
          if (cameFrom.emplace(w, v).second) following.push_back(w);
        }
        if (last) break;
      }
      frontier = std::move(following);
    }
    std::vector<std::string> cycle = {start};
    // last is set because any folder of such a part can be reached again from itself. Going
    // backwards, each step is inserted right after the start: for a -> b -> c -> a the list grows
    // from {a, c} to {a, b, c}, and the start is added at the end.
    for (std::string v = *last; v != start; v = cameFrom.at(v)) cycle.insert(cycle.begin() + 1, v);
    cycle.push_back(start);
    cycles.push_back(cycle);
  }
  return cycles;
}

}  // namespace

std::vector<Finding> CheckIncludeRules(const std::vector<SourceFile>& files) {
  std::vector<Finding> findings;
  std::map<std::string, std::vector<Include>> includes;
  std::set<std::string> paths, taloroStems;
  // Runs over all files before any include is judged, since a source file may come before the
  // header that makes it a Taloro file.
  for (const auto& f : files) {
    includes[f.path] = IncludesOf(f.text);
    paths.insert(f.path);
    if (DefinesInTaloro(f.text)) taloroStems.insert(Stem(f.path));
  }
  const auto isTaloro = [&](const std::string& path) { return taloroStems.contains(Stem(path)); };

  std::map<std::string, std::map<std::string, Edge>> graph;
  for (const auto& f : files) {
    const std::optional<int> layer = LayerOf(f.path);
    if (!layer) continue;
    for (const Include& inc : includes[f.path]) {
      const auto at = [&](std::string message) { findings.push_back({f.path, inc.line, std::move(message)}); };
      // Done before the quoted test below, so a platform header is caught in either form of
      // include.
      if (const char* library = PlatformLibrary(inc.path); library && *layer != 0 && *layer != 3)
        at(std::string(LayerName(*layer)) + " includes the " + library + " header <" + inc.path +
           ">: only engine/ and app/ may");
      if (!inc.quoted) continue;
      const std::optional<int> target = LayerOf(inc.path);
      if (!target) continue;
      if (*target > *layer)
        at(std::string(LayerName(*layer)) + " includes \"" + inc.path + "\" from " + LayerName(*target) +
           ", a layer above it");
      // Only headers among the given files are judged, because whether a header belongs to Taloro
      // is known from its text.
      if (isTaloro(f.path) && *target != 0 && paths.contains(inc.path) && !isTaloro(inc.path))
        at("the Taloro class's file includes the game header \"" + inc.path +
           "\": the library reaches the game through interfaces the game implements");
      const std::string from = FolderOf(f.path), to = FolderOf(inc.path);
      // emplace keeps the first include found for a pair of folders, so the evidence depends on
      // the order of files.
      if (from != to) graph[from].emplace(to, Edge{f.path, inc.line, inc.path});
      graph[to];
    }
  }

  for (const auto& cycle : Cycles(graph)) {
    std::string path, how;
    for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
      // Each neighbouring pair in the cycle was followed as an arrow, so both lookups succeed.
      const Edge& e = graph.at(cycle[i]).at(cycle[i + 1]);
      path += cycle[i] + " -> ";
      how += (i ? "; " : "") + e.file + ":" + std::to_string(e.line) + " includes \"" + e.include + "\"";
    }
    path += cycle.back();
    const Edge& first = graph.at(cycle[0]).at(cycle[1]);
    findings.push_back({first.file, first.line, "include cycle between folders " + path + " (" + how + ")"});
  }
  return findings;
}

std::vector<SourceFile> ReadSourceTree(const std::filesystem::path& root) {
  std::vector<SourceFile> files;
  // The same folders as in LayerOf(); a new source folder has to be added in both places to be
  // checked.
  for (const char* top : {"engine", "lib", "flow", "hole", "finishing", "meta", "services", "scenes", "app"}) {
    if (!std::filesystem::exists(root / top)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      // The rules split paths at '/', so they are made relative to the root and written with
      // forward slashes.
      files.push_back({std::filesystem::relative(entry.path(), root).generic_string(), text.str()});
    }
  }
  // Directory order is unspecified; sorting keeps the findings, and the include named for each
  // arrow, the same from run to run.
  std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return files;
}

std::string Describe(const Finding& finding) {
  return finding.file + ":" + std::to_string(finding.line) + ": " + finding.message;
}

}  // namespace architecture
