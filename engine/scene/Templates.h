#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace th {

class World;

/// A template field: a stored template by path, or a live object to copy.
struct Template {
  std::string path;
  Ref<GameObject> object;

  Template() = default;
  Template(std::string templatePath) : path(std::move(templatePath)) {}
  Template(const char* templatePath) : path(templatePath) {}
  Template(GameObject& live) : object(live) {}
  bool empty() const { return path.empty() && !object; }
};

/// Stored templates registered by path ("UI/Canvas", "UI/MainPanel"). Each is built once, on
/// first use, into an inactive prototype whose edits every later copy keeps.
class Templates final : public System {
public:
  /// Fills `root` (already named after the path's last part) with the template's hierarchy.
  using Builder = std::function<void(World&, GameObject& root)>;

  explicit Templates(World& world) : world_(world) {}

  void add(std::string path, Builder builder);
  bool has(std::string_view path) const { return builders_.contains(std::string(path)); }
  /// The prototype for `path`, built on first use; null (and a logged error) for an unknown path.
  GameObject* prototype(std::string_view path);
  /// The source object a template field names; null when it names nothing alive.
  GameObject* resolve(const Template& t);

  /// A copy of the template at a world pose; null when it names nothing.
  GameObject* instantiate(const Template& t, Vector3 position, Quaternion rotation);
  /// A copy under `parent`, keeping the template's local layout unless `worldPositionStays`.
  GameObject* instantiate(const Template& t, Transform* parent = nullptr, bool worldPositionStays = false);

private:
  World& world_;
  std::map<std::string, Builder, std::less<>> builders_;
  std::map<std::string, Ref<GameObject>, std::less<>> prototypes_;
};

}  // namespace th
