#pragma once
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace th {
class Object;
namespace detail {

/// Active while a hierarchy is being copied: handles copied into the new components
/// register here and are pointed at the copies once every copy exists.
class CloneContext {
public:
  static CloneContext* current() { return current_; }

  void addSource(const Object* source) { sources_.insert(source); }
  bool isSource(const Object* object) const { return sources_.contains(object); }
  void mapCopy(const Object* source, Object* copy) { copies_[source] = copy; }
  Object* copyOf(const Object* source) const {
    auto it = copies_.find(source);
    return it == copies_.end() ? nullptr : it->second;
  }
  void addFixup(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }

  /// Makes this the current context for the lifetime of the scope.
  class Scope {
  public:
    explicit Scope(CloneContext& context) : previous_(current_) { current_ = &context; }
    ~Scope() { current_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    CloneContext* previous_;
  };

  /// Points every registered handle at its copy; runs with this context current.
  void applyFixups() {
    for (auto& fixup : fixups_) fixup();
    fixups_.clear();
  }

private:
  static inline thread_local CloneContext* current_ = nullptr;
  std::unordered_set<const Object*> sources_;
  std::unordered_map<const Object*, Object*> copies_;
  std::vector<std::function<void()>> fixups_;
};

}  // namespace detail
}  // namespace th
