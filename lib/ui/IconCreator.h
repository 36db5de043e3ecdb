#pragma once
// The settings of the icon-capture tool that runs in the editor; the game runs none of it.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

class IconCreator : public engine::Component {
 public:
  engine::Template objectToCapture;
  int iconSize = 64;
  std::string screenshotSaveLocation = "Assets/Icons";
  bool _useCustomMaterial = false;
  std::string customMaterial;
  std::string customFileName = "Icon";
};
