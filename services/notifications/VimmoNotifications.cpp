/*
 * Ties reminders to the focus of the app. Losing focus schedules one notification per entry of
 * kReminderHours; gaining it initialises the service and cancels what is pending, so reminders do
 * not pile up over several switches. Without a service both do nothing, after a single warning.
 */
#include "services/notifications/VimmoNotifications.h"

#include <array>

#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/services/notifications/LocalNotifications.h"

namespace {

struct ReminderText {
  const char* title;
  const char* text;
};

// Indexed by the random draw; UTF-8 with emoji, sent as they stand.
constexpr std::array<ReminderText, 6> kReminders = {{
    {"🥦 Veggie Wins! 🥕", "Eat veggies and win in Vimmo Hole! Play now! 🌽🏅"},
    {"🍎 Fruit Time! 🍇", "Eat tasty fruits in Vimmo Hole now! 🍉🍌"},
    {"🍔 Burger Fun! 🍟", "Join Vimmo Hole for yummy burgers! Play now! 🍔😋"},
    {"🚀 New Levels! 🌟", "Fresh challenges in Vimmo Hole! Play today! 🍕🔥"},
    {"🔥 Hot Streak! 🌟", "Keep winning in Vimmo Hole! Eat more food! 🔥🏆"},
    {"🥤 Drink Up! 🍹", "Quench your thirst with fun drinks in Vimmo Hole! Play now! 🍺🍷"},
}};

constexpr std::array<double, 3> kReminderHours = {24.0, 48.0, 72.0};

}  // namespace

engine::LocalNotifications* VimmoNotifications::Service() {
  auto* service = GetWorld().Find<engine::LocalNotifications>();
  if (!service && !_reportedMissing) {
    _reportedMissing = true;
    GetLog().Warning("VimmoNotifications: no local-notification service installed; no reminders");
  }
  return service;
}

void VimmoNotifications::Start() {
  // Does nothing when the scene starts unfocused; the service is then initialised at the first
  // focus gain.
  if (GetWorld().HasFocus()) OnApplicationFocus(true);
}

void VimmoNotifications::OnApplicationFocus(bool hasFocus) {
  auto* service = Service();
  if (!service) return;
  if (hasFocus)
    service->Initialize(/*cancelPending=*/true);
  else
    ScheduleReminders(*service);
}

void VimmoNotifications::ScheduleReminders(engine::LocalNotifications& service) {
  for (const double hours : kReminderHours) {
    // The index must stay within 0 to 5, the rows of kReminders. The draws are independent, so two
    // reminders may share a text.
    const ReminderText& row = kReminders[static_cast<std::size_t>(Rng().Range(0, static_cast<int>(kReminders.size())))];
    engine::Notification n;
    n.title = row.title;
    n.text = row.text;
    // Hours to seconds, counted from the loss of focus: 24 hours give 86400.
    n.delaySeconds = hours * 3600.0;
    service.Schedule(n);
  }
}
