/*
 * Fills one answer row and passes its click on, if a listener is set.
 */
#include "services/polls/PollAnswer.h"

void PollAnswer::SetData(const std::string& text, const std::string& icon, int i) {
  if (_title) _title->SetText(text);
  if (_icon) _icon->sprite = icon;
  ID = i;
}

void PollAnswer::OnClicked() {
  if (OnClickedEvent) OnClickedEvent(*this);
}
