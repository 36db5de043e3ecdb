// The browser page's query string over any bytes: turned into arguments, then parsed as the
// page's main parses them.
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/Options.h"
#include "app/web/QueryOptions.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view query(reinterpret_cast<const char*>(data), size);
  app::QueryArguments queryArgs;
  const engine::Status st = app::QueryToArguments(query, queryArgs);
  fuzz::ExpectMessage(st, query);
  if (!st.ok()) return 0;
  std::vector<std::string> args{"vimmo"};
  args.insert(args.end(), queryArgs.args.begin(), queryArgs.args.end());
  std::vector<char*> argv;
  std::string decoded;  // what a message may quote from
  for (auto& arg : args) {
    argv.push_back(arg.data());
    decoded += arg + '\n';
  }
  argv.push_back(nullptr);
  app::Options options;
  fuzz::ExpectMessage(app::ParseOptions(static_cast<int>(args.size()), argv.data(), options), decoded);
  return 0;
}
