#pragma once
// One live manager per kind, reached through the kind's `Instance`.

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {

/// The kind's full type name as the game prints it, namespaces included ("ui::LanguageManager").
template <class T>
std::string TypeName() {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(T).name();
  std::free(demangled);
  return name;
}

/// Base of every manager kind T. At most one live instance; the first to wake is kept.
template <class T>
class SingletonBehaviour : public Component {
 public:
  /// The live instance: the registered one, or else the first shown T in the loaded scene
  /// (registered then). Logs "<full type name>is nothing" and returns null when there is none.
  static T* Instance() {
    if (T* live = instance().Get()) return live;
    Runtime* runtime = Runtime::Current();
    T* found = runtime ? runtime->FindObjectOfType<T>() : nullptr;
    instance() = found;
    if (!found) Log::Warning(TypeName<T>() + "is nothing");
    return found;
  }
  static T* GetInstance() { return Instance(); }
  /// The live instance, or engine::Missing for callers that cannot go on without it.
  static T& Require() {
    T* live = Instance();
    if (!live) throw Missing(TypeName<T>() + "is nothing");
    return *live;
  }

  /// Registers this manager if none is registered; removes this component if another lives.
  bool CheckInstance() {
    if (!instance()) {
      instance() = static_cast<T*>(this);
      return true;
    }
    if (Instance() == static_cast<T*>(this)) return true;
    runtime().DestroyComponent(*this);
    return false;
  }

  /// The base's wake-up step: registration.
  void Awake() override { CheckInstance(); }

 protected:
  static Ref<T>& instance() {
    static Ref<T> ref;
    return ref;
  }
};

}  // namespace engine
