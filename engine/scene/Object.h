#pragma once
// A scene object: name, tag, layer, active flag, transform and an ordered list of components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Life.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;

class Object {
 public:
  Object(World& world, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer & 31; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  /// Switching off runs disable hooks and stops the object's sequences; switching on runs
  /// creation hooks (first time) and enable hooks, down the hierarchy.
  void SetActive(bool active);

  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  World& GetWorld() const { return *_world; }
  bool IsDestroyed() const { return !_life->alive; }
  Ref<Object> SelfRef() { return Ref<Object>(this, _life); }
  const LifePtr& LifeBlock() const { return _life; }
  /// Objects created while a scene or template is being built wait for it to finish.
  bool IsPending() const { return _pending; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  /// The first live component of that type. Answers are kept per type until a component is
  /// added or freed (a kept one that has been destroyed since is looked up again), so asking
  /// every frame costs no cast.
  template <class T>
  T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (FoundComponent& f : _found)
      if (f.type == type) {
        if (!f.component || !f.component->IsDestroyed()) return static_cast<T*>(const_cast<void*>(f.typed));
        T* t = FindComponent<T>();
        f = {type, t, t};
        return t;
      }
    T* t = FindComponent<T>();
    _found.push_back({type, t, t});
    return t;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Self first, then children depth first; only active objects unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.Children())
      if (auto* t = child->GetObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// Self first, then the ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
      if (auto* c = t->GetObject().template GetComponent<T>()) return c;
    return nullptr;
  }
  /// A direct or deeper child by name (depth first), or nullptr.
  Object* FindChild(const std::string& name) const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
  /// The hooks (detail::HookBits) some component ever added to this object overrides: the
  /// physics tells contacts only to objects that listen for them.
  unsigned HookMask() const { return _hookMask; }

 private:
  friend class World;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : _transform.Children())
      child->GetObject().template CollectInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* FindComponent() const {
    for (const auto& c : _components)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  struct FoundComponent {
    const std::type_info* type;
    const Component* component;  ///< null: none of that type
    const void* typed;           ///< the same component as that type
  };
  void RegisterComponent(Component& c, unsigned hookMask);
  void OnParentChanged();

  World* _world;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _pending = false;
  bool _survives = false;
  bool _destroyHooksRan = false;
  unsigned _hookMask = 0;
  std::uint64_t _serial = 0;  ///< creation number: the world's objects are in this order
  LifePtr _life = MakeLife();
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::shared_ptr<SequenceState>> _sequences;
  // GetComponent's answers by type; cleared when a component is added or freed.
  mutable std::vector<FoundComponent> _found;
};

namespace detail {
enum HookBits : unsigned {
  kUpdate = 1,
  kLateUpdate = 2,
  kFixedUpdate = 4,
  kDebugGui = 8,
  kTrigger = 16,    ///< OnTriggerEnter or OnTriggerExit
  kCollision = 32,  ///< OnCollisionEnter
  kStart = 64,
};

template <class T>
constexpr unsigned HookMask() {
  unsigned m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnDebugGui), void (Component::*)()>) m |= kDebugGui;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>)
    m |= kTrigger;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>) m |= kCollision;
  if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) m |= kStart;
  return m;
}
}  // namespace detail

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  ref._object = this;
  _components.push_back(std::move(owned));
  _found.clear();
  RegisterComponent(ref, detail::HookMask<T>());
  return ref;
}

/// Handle to an object.
inline Ref<Object> RefOf(Object* o) { return o ? o->SelfRef() : Ref<Object>(); }

}  // namespace engine
