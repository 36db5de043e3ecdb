#pragma once
// Puts what a world-space canvas laid out (in canvas pixels) on the screen through its camera.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiLayout.h"

namespace engine {

class Canvas;

/// Canvas pixels (from the canvas's top-left, y down) to screen pixels through the canvas's
/// camera; z is the distance in front of the camera. Needs a live worldCamera.
glm::vec3 WorldCanvasToScreen(const Canvas& canvas, const glm::vec2& canvasPoint, const glm::vec2& screenSize);

/// Moves items laid out in canvas pixels onto the screen and appends them to out. Items with
/// a corner at or behind the camera's near plane are dropped (their projection would fold
/// over), and so is everything when the canvas has no live camera.
void ProjectWorldCanvas(const Canvas& canvas, const std::vector<UiItem>& laidOut, const glm::vec2& screenSize,
                        std::vector<UiItem>& out);

}  // namespace engine
