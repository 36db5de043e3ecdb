// The reminders file (reminders.json in the data folder) over any bytes: read at start, then
// the schedule is used as a run uses it (start, a reminder scheduled, the file rewritten).
#include "engine/core/Log.h"
#include "engine/services/notifications/FileNotifications.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput(engine::FileNotifications::kFileName, data, size);
  engine::Log log;
  engine::FileNotifications::Options options;
  options.clock = [] { return 1.8e9; };
  engine::FileNotifications reminders(path, log, options);
  reminders.Initialize(false);
  reminders.Schedule("Your hole misses you", "Come back and play", 86400.0);
  return 0;
}
