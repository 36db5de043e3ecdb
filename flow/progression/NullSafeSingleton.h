#pragma once
// Generic self-creating scene singleton: Current finds the registered instance, or an
// active one in the loaded scenes, or makes one on a new object named after the type.
#include <string>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

template <class T>
class NullSafeSingleton : public engine::Component {
 public:
  static engine::Ref<T> current;

  static T& Current(engine::World& world) {
    if (!current) {
      if (T* found = world.FindFirst<T>()) {
        current = engine::RefOf(found);
      } else {
        engine::Object& o = world.CreateObject(TypeName());
        // The new instance registers itself in its creation step.
        T& created = o.AddComponent<T>();
        if (current.Get() != &created) {
          current = engine::RefOf(&created);
          created.OnSingletonCreated();
        }
      }
    }
    return *current;
  }

  void Awake() override {
    if (!current) {
      current = engine::RefOf(static_cast<T*>(this));
      OnSingletonCreated();
    } else if (current.Get() != this) {
      GetWorld().Destroy(GetObject());
    }
    GetWorld().DontDestroyOnLoad(GetObject());
  }

  virtual void OnSingletonCreated() {}

  /// The unqualified type name, as the new object's name.
  static std::string TypeName() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(T).name();
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
  }
};

template <class T>
engine::Ref<T> NullSafeSingleton<T>::current;
