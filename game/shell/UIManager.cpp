/*
 * Creates shell panels from templates on demand and tracks them by key under one lasting UI root.
 * show returns a live panel or builds, registers and opens a new one; hide asks the panel to close
 * and removes it when its callback runs. The map holds Refs, so an entry may outlive its panel,
 * and lookups treat such an entry as absent.
 */
#include "game/shell/UIManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/scene/Templates.h"
#include "game/shell/BasePanel.h"

namespace game {

UIManager& UIManager::instance(th::World& world) { return th::singletonSystem<UIManager>(world, world); }

th::Transform* UIManager::canvasTrans() {
  if (!canvas_) {
    th::GameObject* root = world_.system<th::Templates>().instantiate(th::Template(std::string(kCanvasTemplate)));
    if (!root) return nullptr;
    // Keeps the root, and the panels parented to it, across scene loads.
    world_.dontDestroyOnLoad(*root);
    canvas_ = root;
  }
  return &canvas_->transform();
}

BasePanel* UIManager::show(std::string_view key, const PanelFinder& finder) {
  // A live panel is returned as it is, without a second ShowPanel call.
  if (BasePanel* live = get(key)) return live;
  th::Transform* parent = canvasTrans();
  if (!parent) {
    world_.log().error("UIManager: no shell UI root, cannot show " + std::string(key));
    return nullptr;
  }
  const std::string path = std::string(kTemplatePrefix) + std::string(key);
  th::GameObject* object = world_.system<th::Templates>().instantiate(th::Template(path), parent, false);
  if (!object) return nullptr;
  BasePanel* panel = finder(*object);
  if (!panel) {
    world_.log().error("UIManager: template " + path + " has no " + std::string(key));
    world_.destroy(*object);
    return nullptr;
  }
  // Registered before ShowPanel, so code run from there can already find the panel. Assigning also
  // replaces an entry whose panel has died.
  panelDic_.insert_or_assign(std::string(key), th::Ref<BasePanel>(panel));
  panel->ShowPanel();
  return panel;
}

void UIManager::hide(std::string_view key) {
  BasePanel* panel = get(key);
  if (!panel) return;
  const th::Ref<BasePanel> handle(panel);
  th::World* world = &world_;
  // The callback may run after the caller's text is gone, so it owns a copy of the key.
  std::string name(key);
  panel->HidePanel([this, world, handle, name] {
    world->log().debug("删除面板");
    auto it = panelDic_.find(name);
    // Erases the entry just while it still refers to this panel, sparing a newer one under the
    // same key.
    if (it != panelDic_.end() && it->second == handle) panelDic_.erase(it);
    if (BasePanel* p = handle.get()) world->destroy(p->gameObject());
  });
}

BasePanel* UIManager::get(std::string_view key) const {
  auto it = panelDic_.find(key);
  return it == panelDic_.end() ? nullptr : it->second.get();
}

size_t UIManager::registeredCount() const {
  size_t n = 0;
  for (const auto& [key, panel] : panelDic_)
    if (panel) ++n;
  return n;
}

std::string UIManager::topKey(std::initializer_list<std::string_view> except) const {
  const th::GameObject* root = canvas_.get();
  if (!root) return {};
  const auto& children = root->transform().children();
  // Walks from the last child back, so later siblings win. With A, B and C active and C excepted,
  // the answer is B; objects that are not registered panels are passed over.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const th::GameObject& object = (*it)->gameObject();
    if (!object.activeSelf()) continue;
    for (const auto& [key, panel] : panelDic_) {
      if (!panel || &panel->gameObject() != &object) continue;
      if (std::find(except.begin(), except.end(), key) == except.end()) return key;
    }
  }
  return {};
}

}  // namespace game
