#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace th {
class Transform;
class World;
}  // namespace th

namespace game {

class BasePanel;

/// The shell's panel registry: panels are made by class name from the template "UI/" + name
/// under the shell's own UI root (made once from "UI/Canvas" and kept across scene loads), at
/// most one live panel per class. One per world, added the first time it is asked for.
///
/// Panel classes name their key: `static constexpr std::string_view kPanelName = "MainPanel";`.
class UIManager final : public th::System {
public:
  static constexpr std::string_view kCanvasTemplate = "UI/Canvas";
  static constexpr std::string_view kTemplatePrefix = "UI/";

  /// The world's registry, added on first use (the world needs Templates).
  static UIManager& instance(th::World& world);

  explicit UIManager(th::World& world) : world_(world) {}

  /// The shell's UI root, built from "UI/Canvas" the first time; null when the template is missing.
  th::Transform* canvasTrans();

  /// The registered panel of T unchanged, else a new one made from its template and popped in;
  /// null (logged) when the template is missing or lacks a T.
  template <class T>
  T* ShowPanel() {
    return static_cast<T*>(show(T::kPanelName, [](th::GameObject& o) -> BasePanel* { return o.getComponent<T>(); }));
  }
  /// Fades the registered panel of T out, then destroys and unregisters it; nothing when none.
  template <class T>
  void HidePanel() {
    hide(T::kPanelName);
  }
  /// The registered panel of T, or null.
  template <class T>
  T* GetPanel() const {
    return dynamic_cast<T*>(get(T::kPanelName));
  }

  using PanelFinder = std::function<BasePanel*(th::GameObject&)>;
  BasePanel* show(std::string_view key, const PanelFinder& finder);
  void hide(std::string_view key);
  BasePanel* get(std::string_view key) const;
  /// The key of the registered panel drawn on top (the last shown child of the shell root),
  /// skipping the keys in `except`; empty when none is showing.
  std::string topKey(std::initializer_list<std::string_view> except) const;
  /// Number of live registered panels.
  size_t registeredCount() const;

private:
  th::World& world_;
  th::Ref<th::GameObject> canvas_;
  std::map<std::string, th::Ref<BasePanel>, std::less<>> panelDic_;
};

/// Shorthands for the world's registry.
template <class T>
T* showPanel(th::World& world) {
  return UIManager::instance(world).ShowPanel<T>();
}
template <class T>
void hidePanel(th::World& world) {
  UIManager::instance(world).HidePanel<T>();
}
template <class T>
T* getPanel(th::World& world) {
  return UIManager::instance(world).GetPanel<T>();
}

}  // namespace game
