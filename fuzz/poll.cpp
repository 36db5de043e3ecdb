// The player poll (assets/polls/poll.json) over any bytes.
#include "fuzz/support/FuzzInput.h"
#include "services/polls/PollSystemData.h"

// The poll itself is not inspected after loading; the check is on the returned status and its
// message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput("poll.json", data, size);
  PollSystemData poll;
  fuzz::ExpectNamed(PollSystemData::Load(path, poll), path, fuzz::Bytes(data, size));
  return 0;
}
