#pragma once
// One poll: its identifier (part of the preference key and the analytics event) and its
// answers in display order, read from assets/polls/poll.json.
#include <string>
#include <vector>

#include "engine/core/Status.h"

struct PollAnswerData {
  std::string Title;
  std::string Icon;
};

struct PollSystemData {
  std::string ID;
  std::vector<PollAnswerData> Answers;

  /// Fails naming the file and the field: an empty or odd identifier, fewer than 2 answers.
  static engine::Status Load(const std::string& path, PollSystemData& out);
};
