#pragma once
// A marker component of the entry scene; the analytics service is started by the entry
// initialisation, not here.
#include "engine/scene/Component.h"

class AnalyticsController : public engine::Component {};
