#pragma once
// One live manager per kind, reached through the kind's `Instance`.

#include <cxxabi.h>

#include <atomic>
#include <cstddef>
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

/// A number of its own for each manager kind, handed out on the kind's first use: the kind's
/// place among the managers each runtime keeps.
inline std::size_t NextManagerSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

/// Base of every manager kind T. At most one live instance per runtime; the first to wake is
/// kept. Each runtime keeps its own registrations, so two games never see each other's managers.
template <class T>
class SingletonBehaviour : public Component {
 public:
  /// The live instance in the game running on this thread (`Runtime::Running`). Logs
  /// "<full type name>is nothing" and returns null when there is none.
  static T* Instance() {
    Runtime* runtime = Runtime::Running();
    if (!runtime) {
      Log::Warning(TypeName<T>() + "is nothing");
      return nullptr;
    }
    return Instance(*runtime);
  }
  /// The live instance in `runtime`: the registered one, or else the first shown T in its
  /// loaded scene (registered then). Logs and returns null as Instance() does.
  static T* Instance(Runtime& runtime) {
    Ref<Component>& registered = Registered(runtime);
    if (Component* live = registered.Get()) return static_cast<T*>(live);
    T* found = runtime.FindObjectOfType<T>();
    registered = found;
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

  /// Registers this manager in its runtime if none is registered there; removes this component
  /// if another lives.
  bool CheckInstance() {
    Ref<Component>& registered = Registered(runtime());
    if (!registered) {
      registered = static_cast<T*>(this);
      return true;
    }
    if (Instance(runtime()) == static_cast<T*>(this)) return true;
    runtime().DestroyComponent(*this);
    return false;
  }

  /// The base's wake-up step: registration.
  void Awake() override { CheckInstance(); }

 private:
  static Ref<Component>& Registered(Runtime& runtime) {
    static const std::size_t slot = NextManagerSlot();
    return runtime.registry().ManagerSlot(slot);
  }
};

}  // namespace engine
