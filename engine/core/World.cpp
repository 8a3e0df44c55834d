/*
 * Runs a scene world: it owns the objects, drives each frame in step(), and takes components
 * through awake, enable, start and destroy. A new component reaches activate() directly or when
 * the outermost batch closes, and activate() queues its start for the next runStarts(). Destroying
 * only marks things dead, blanks their slots in components_ and sets haveDestroyed_; endFrame()
 * frees the memory later, so pointers and indices held by running loops stay usable. Sequences are
 * armed with a wait, polled by runSequences() and swept after the loop. Component callbacks go
 * through guarded(), so one that throws is logged and the frame goes on.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/detail/CloneContext.h"

namespace th {

namespace {
// Waits compare against accumulated clocks; allow for float steps that sum just short.
constexpr double kClockTolerance = 1e-6;
}  // namespace

// One started coroutine. There is no destructor, so whoever drops an entry must call
// handle.destroy() first. ownerLife can be checked even after the owner's memory is gone, which
// the raw owner pointer does not allow.
struct World::RunningSequence {
  SequenceId id;
  Component* owner;
  std::weak_ptr<Liveness> ownerLife;
  Sequence::Handle handle;
  bool stopped = false;
};

// log_ is declared before events_ in the class, so it is already constructed when passed here.
World::World(uint32_t randomSeed) : random_(randomSeed), events_(log_) {}

World::~World() {
  for (auto& object : objects_) {
    // Roots are enough: destroying one marks its whole subtree.
    if (!object->alive() || object->transform().parent()) continue;
    destroy(*object);
  }
  // Coroutine frames go before the objects they may refer to, and the systems go last, after the
  // objects and components.
  for (auto& s : sequences_) s->handle.destroy();
  sequences_.clear();
  objects_.clear();
  componentGraveyard_.clear();
  systems_.clear();
}

// ---------------------------------------------------------------- frame

void World::step(float realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  time_.frameCount += 1;
  time_.unscaledDeltaTime = realSeconds;
  time_.unscaledTime += realSeconds;
  time_.realtimeSinceStartup += realSeconds;
  // The cap applies to game time only; the unscaled clocks above take the full step. With a
  // maximum of 0.1 and a time scale of 2, a 0.5 s hitch advances game time by 0.2 s.
  const float frameDelta = std::min(realSeconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += frameDelta;

  // Systems are walked by index throughout: one may be added while a phase runs.
  // 1. Fixed steps.
  fixedAccumulator_ += frameDelta;
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforeFixedSteps(*this);
  runFixedSteps();
  // Fraction of a fixed step left over. With steps of 0.02 and 0.05 accumulated, two steps run,
  // 0.01 remains and alpha is 0.5. The clamp matters because the clock tolerance can leave the
  // accumulator slightly below zero.
  const float alpha = static_cast<float>(std::clamp(fixedAccumulator_ / time_.fixedDeltaTime, 0.0, 1.0));
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterFixedSteps(*this, alpha);
  // runFixedSteps() sets deltaTime to the fixed step, so the frame's own value must be put back
  // before update().
  time_.deltaTime = frameDelta;

  // 2. Input.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->sampleInput(*this);

  // 3. start, update, sequences.
  runStarts();
  // The count is taken up front, so components added during the pass are not visited. Destroyed
  // ones leave a null slot instead of shifting the rest. A component created in update() waits for
  // the next frame's runStarts(), so started_ also keeps it out of lateUpdate().
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c || !c->started_ || (c->skipped_ & Component::kUpdateBit) || !c->isActiveAndEnabled()) continue;
    guarded(*c, "update", [c] { c->update(); });
  }
  runSequences();

  // 4. lateUpdate, tweens, IK, cameras.
  const size_t lateCount = components_.size();
  for (size_t i = 0; i < lateCount; ++i) {
    Component* c = components_[i];
    if (!c || !c->started_ || (c->skipped_ & Component::kLateUpdateBit) || !c->isActiveAndEnabled()) continue;
    guarded(*c, "lateUpdate", [c] { c->lateUpdate(); });
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterLateUpdate(*this);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->animate(*this);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render(*this);

  // 5. End of frame.
  endFrame();
}

void World::runFixedSteps() {
  const double step = time_.fixedDeltaTime;
  // The tolerance lets a step run when float sums land just short of it. The small negative
  // remainder stays in the accumulator, so no time is gained.
  while (fixedAccumulator_ + kClockTolerance >= step) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFixedStep(*this);
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    // Count and flag must be set before runSequences(true), as due() compares fixed waits with
    // both.
    time_.fixedStepCount += 1;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    runSequences(true);
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = components_[i];
      if (!c || !c->started_ || (c->skipped_ & Component::kFixedUpdateBit) || !c->isActiveAndEnabled()) continue;
      guarded(*c, "fixedUpdate", [c] { c->fixedUpdate(); });
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(*this, time_.fixedDeltaTime);
    time_.inFixedStep = false;
  }
}

void World::runStarts() {
  std::vector<Component*> queue;
  // Swapping gives components queued by a start() call a fresh queue, which runs next frame.
  queue.swap(startQueue_);
  for (Component* c : queue) {
    c->startQueued_ = false;
    // A component that is inactive now simply leaves the queue. With startQueued_ cleared,
    // activate() can queue it again when it is next enabled.
    if (!c->alive() || c->started_ || !c->isActiveAndEnabled()) continue;
    // Set before the call, so a start() that throws is not repeated and the component still gets
    // its updates.
    c->started_ = true;
    guarded(*c, "start", [c] { c->start(); });
  }
}

void World::endFrame() {
  // Delayed destroys added by callbacks in this loop wait for the next frame. Indexing is needed
  // because such an addition may reallocate the vector.
  const size_t dueCount = delayedDestroys_.size();
  for (size_t i = 0; i < dueCount; ++i) {
    auto& d = delayedDestroys_[i];
    if (d.object && time_.time + kClockTolerance >= d.due) destroy(*d.object);
  }
  // Drops entries carried out above as well as those whose object was destroyed earlier by other
  // means.
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });

  if (haveDestroyed_) {
    haveDestroyed_ = false;
    // Order matters from here on: sequences and the start queue are filtered first, because the
    // queue's alive() test reads component memory that the later erasures free.
    std::erase_if(sequences_, [](const std::unique_ptr<RunningSequence>& s) {
      if (!s->stopped && !s->ownerLife.expired() && s->ownerLife.lock()->alive) return false;
      s->handle.destroy();
      return true;
    });
    // A component made after this frame's start pass may die before its start: drop it before its memory goes.
    std::erase_if(startQueue_, [](const Component* c) { return !c->alive(); });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
    componentGraveyard_.clear();
    // Closes the null gaps in order: [A, null, B] becomes [A, B] and B's worldIndex_ changes from
    // 2 to 1. markDestroyed() relies on that index to blank the right slot. componentsVersion_
    // stays as it is, since it already grew when the slot was blanked and the live set is
    // unchanged.
    size_t write = 0;
    for (Component* c : components_) {
      if (!c) continue;
      c->worldIndex_ = write;
      components_[write++] = c;
    }
    components_.resize(write);
  }

  // Whatever a system destroys here is only marked, and is freed at the end of the next frame.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endOfFrame(*this);
}

void World::setApplicationPaused(bool paused) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->applicationPause(*this, paused);
  // Iterates over a copy, since a callback may add components and reallocate components_. Pointers
  // to components destroyed meanwhile still refer to valid memory until endFrame().
  for (Component* c : std::vector<Component*>(components_)) {
    if (c && c->isActiveAndEnabled()) guarded(*c, "onApplicationPause", [c, paused] { c->onApplicationPause(paused); });
  }
}

void World::quit() {
  // Unlike pausing, quitting tells the components before the systems.
  for (Component* c : std::vector<Component*>(components_)) {
    if (c && c->isActiveAndEnabled()) guarded(*c, "onApplicationQuit", [c] { c->onApplicationQuit(); });
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->applicationQuit(*this);
}

void World::logException(Component& component, const char* what, const char* message) {
  std::string object = component.owner_ ? component.owner_->name() : std::string("?");
  log_.error("Exception in " + object + "/" + component.typeName() + "." + what + ": " + message);
}

// ---------------------------------------------------------------- objects

GameObject& World::createObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  ref.creationIndex_ = nextCreationIndex_++;
  // The innermost scene being built wins over the active scene; a parent's scene replaces either
  // one below.
  ref.sceneId_ = buildingScenes_.empty() ? activeScene_ : buildingScenes_.back();
  objects_.push_back(std::move(object));
  if (parent) {
    ++hierarchyVersion_;
    ref.transform_.parent_ = parent;
    parent->children_.push_back(&ref.transform_);
    ref.sceneId_ = parent->gameObject().sceneId_;
  }
  // Prototypes are never active in the hierarchy, so activate() refuses their components and
  // templates do not awaken.
  ref.activeInHierarchy_ = ref.sceneId_ != kPrototypeScene && (!parent || parent->gameObject().activeInHierarchy_);
  return ref;
}

void World::adoptScene(GameObject& object, int sceneId) {
  object.sceneId_ = sceneId;
  for (Transform* child : object.transform_.children()) adoptScene(child->gameObject(), sceneId);
}

// Works from the root, so passing a child moves its whole tree to the surviving scene.
void World::dontDestroyOnLoad(GameObject& object) { adoptScene(object.transform_.root().gameObject(), kSurvivingScene); }

void World::destroy(GameObject& object) {
  if (!object.alive()) return;
  // Callbacks run while the object is still attached. Only the top object is then detached, so a
  // surviving parent keeps no pointer to memory that endFrame() will free.
  markDestroyed(object);
  object.transform_.detachFromParent();
  ++hierarchyVersion_;
}

void World::destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds <= 0) {
    destroy(object);
    return;
  }
  // Due on the scaled clock and checked in endFrame(): a delay of 2 requested at time 10 is
  // carried out at the end of the first frame that reaches 12. While the time scale is 0 it does
  // not come nearer.
  delayedDestroys_.push_back({Ref<GameObject>(object), time_.time + delaySeconds});
}

void World::markDestroyed(GameObject& object) {
  for (auto& c : object.components_) markDestroyed(*c);
  // The children are copied because callbacks may re-parent or destroy them during the walk.
  for (Transform* child : std::vector<Transform*>(object.transform_.children())) {
    if (child->gameObject().alive()) markDestroyed(child->gameObject());
  }
  object.activeInHierarchy_ = false;
  object.markDestroyed();
  haveDestroyed_ = true;
  // Systems hear of descendants before their ancestor, and the object's memory is still valid at
  // this point.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->objectDestroyed(*this, object);
}

void World::markDestroyed(Component& c) {
  if (!c.alive()) return;
  if (c.enabledCalled_) {
    // Cleared before the call, so disabling the component again from inside onDisable() does not
    // repeat the callback.
    c.enabledCalled_ = false;
    guarded(c, "onDisable", [&c] { c.onDisable(); });
  }
  // Only a component whose awake() was called gets onDestroy().
  if (c.awakened_) guarded(c, "onDestroy", [&c] { c.onDestroy(); });
  c.stopAllSequences();
  c.markDestroyed();
  if (c.worldIndex_ < components_.size() && components_[c.worldIndex_] == &c) {
    // Blanked, not erased, so the index loops in step() and runFixedSteps() keep their place. The
    // version bump discards type scans that still hold this pointer.
    components_[c.worldIndex_] = nullptr;
    ++componentsVersion_;
  }
  haveDestroyed_ = true;
}

void World::destroy(Component& component) {
  if (!component.alive()) return;
  markDestroyed(component);
  auto& list = component.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) {
    // The component may be the one whose callback is running, so its memory is parked here until
    // endFrame().
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
  }
  ++hierarchyVersion_;
}

void World::destroyScene(int sceneId) {
  // Uses an index and re-reads the size, as callbacks may append objects; those created as roots
  // in this scene are destroyed too.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (o.alive() && o.sceneId_ == sceneId && !o.transform_.parent()) destroy(o);
  }
}

GameObject& World::instantiate(GameObject& source, Vector3 position, Quaternion rotation) {
  GameObject& copy = instantiate(source, nullptr, false);
  copy.transform().setPositionAndRotation(position, rotation);
  return copy;
}

GameObject& World::instantiate(GameObject& source, Transform* parent, bool worldPositionStays) {
  // Declared first and so destroyed last: unless an outer batch is open, awake() runs once every
  // copy is complete and the clone context is gone.
  CreationBatch batch(*this);
  detail::CloneContext context;

  // The sources are gathered before any copy exists, so copying under a parent inside the source
  // hierarchy does not copy the copies.
  std::vector<GameObject*> sources;
  source.visit(true, [&](GameObject& o) {
    sources.push_back(&o);
    context.addSource(&o);
    for (auto& c : o.components_)
      if (c->alive()) context.addSource(c.get());
    return true;
  });

  std::vector<GameObject*> copies;
  for (GameObject* s : sources) {
    Transform* sourceParent = s->transform_.parent();
    // Needs each parent visited before its children, so that the parent's copy is already mapped.
    Transform* copyParent = s == &source ? parent : &static_cast<GameObject*>(context.copyOf(&sourceParent->gameObject()))->transform_;
    GameObject& c = createObject(s == &source ? s->name_ + "(Clone)" : s->name_, copyParent);
    c.tag_ = s->tag_;
    c.layer_ = s->layer_;
    c.activeSelf_ = s->activeSelf_;
    c.transform_.localPosition_ = s->transform_.localPosition_;
    c.transform_.localRotation_ = s->transform_.localRotation_;
    c.transform_.localScale_ = s->transform_.localScale_;
    c.transform_.markDirty();
    context.mapCopy(s, &c);
    copies.push_back(&c);
  }
  GameObject& root = *copies.front();
  if (worldPositionStays) {
    root.transform_.setPositionAndRotation(source.transform_.position(), source.transform_.rotation());
  }

  std::vector<std::pair<GameObject*, std::unique_ptr<Component>>> made;
  {
    // While the scope is open, copied handles register their fixups with this context. These are
    // applied only after every component is mapped, since a handle may point at a component cloned
    // later.
    detail::CloneContext::Scope scope(context);
    for (size_t i = 0; i < sources.size(); ++i) {
      for (auto& c : sources[i]->components_) {
        if (!c->alive()) continue;
        auto copy = c->clone();
        context.mapCopy(c.get(), copy.get());
        made.emplace_back(copies[i], std::move(copy));
      }
    }
    context.applyFixups();
  }
  // createObject() worked out activity before activeSelf_ was copied, so it is refreshed here,
  // parents first, before components are attached.
  for (GameObject* c : copies) c->refreshActiveInHierarchy();
  for (auto& [owner, component] : made) owner->attach(std::move(component));
  return root;
}

// ---------------------------------------------------------------- look-ups

GameObject* World::find(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  // "Rig/Arm/Hand" gives the head "Rig", which must be a root, and leaves "Arm/Hand" for
  // Transform::find. Without a slash the head is the whole text and matches at any depth. If one
  // root lacks the path or its target is inactive, the next root of that name is tried.
  std::string_view head = nameOrPath.substr(0, slash);
  for (const auto& o : objects_) {
    if (!o->alive() || !o->activeInHierarchy_ || o->name_ != head) continue;
    if (slash == std::string_view::npos) return o.get();
    if (o->transform_.parent()) continue;
    Transform* t = o->transform_.find(nameOrPath.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
  }
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->alive() && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_)
    if (o->alive() && o->activeInHierarchy_ && o->tag_ == tag) found.push_back(o.get());
  return found;
}

std::vector<GameObject*> World::allObjects() const {
  std::vector<GameObject*> all;
  for (const auto& o : objects_)
    if (o->alive() && !o->isPrototype()) all.push_back(o.get());
  return all;
}

std::vector<GameObject*> World::rootObjects(int sceneId) const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (o->alive() && o->sceneId_ == sceneId && !o->transform_.parent()) roots.push_back(o.get());
  return roots;
}

bool World::isFindable(const Component& c, bool includeInactive) const {
  if (!c.alive() || !c.owner_ || !c.owner_->alive() || c.owner_->isPrototype()) return false;
  return includeInactive || c.owner_->activeInHierarchy_;
}

const std::vector<Component*>& World::componentsMatching(std::type_index type, bool (*isA)(const Component*)) const {
  TypeScan& scan = byType_[type];
  // A new scan has version 0, which matches only while no component was ever registered and an
  // empty result is right. The returned vector is refilled in place after a change, so callers
  // should not keep iterating it while adding or destroying components.
  if (scan.version != componentsVersion_) {
    scan.components.clear();
    for (Component* c : components_)
      if (c && isA(c)) scan.components.push_back(c);
    scan.version = componentsVersion_;
  }
  return scan.components;
}

// ---------------------------------------------------------------- creation

World::CreationBatch::CreationBatch(World& world) : world_(world) { ++world_.batchDepth_; }

World::CreationBatch::~CreationBatch() {
  // Nested batches only lower the depth; the outermost one awakens everything.
  if (--world_.batchDepth_ == 0) world_.awakenPending();
}

void World::registerComponent(Component& component) {
  component.worldIndex_ = components_.size();
  components_.push_back(&component);
  ++componentsVersion_;
}

void World::componentCreated(Component& component) {
  if (batchDepth_ > 0) {
    component.pendingAwake_ = true;
    pendingAwake_.push_back(&component);
    return;
  }
  activate(component);
}

void World::awakenPending() {
  while (!pendingAwake_.empty()) {
    std::vector<Component*> pending;
    pending.swap(pendingAwake_);
    // All flags are cleared before the first awake(), because that call may activate another
    // component of the batch and activate() refuses pending ones. When that component's own turn
    // comes, its flags make the second call do nothing.
    for (Component* c : pending) c->pendingAwake_ = false;
    for (Component* c : pending)
      if (c->alive()) activate(*c);
  }
}

void World::activate(Component& c) {
  if (c.pendingAwake_ || !c.alive() || !c.owner_->activeInHierarchy_) return;
  if (!c.awakened_) {
    c.awakened_ = true;
    guarded(c, "awake", [&c] { c.awake(); });
    // awake() may have destroyed the component or deactivated its object.
    if (!c.alive() || !c.owner_->activeInHierarchy_) return;
  }
  // A disabled component is still awakened; onEnable() and start() wait until it is enabled.
  if (c.enabled_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    guarded(c, "onEnable", [&c] { c.onEnable(); });
    // startQueued_ prevents a second entry when the component is switched off and on before its
    // start.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  }
}

void World::deactivate(Component& c, bool objectDeactivated) {
  // Disabling just the component leaves its sequences running. This comes before the early return
  // so that a component that is not enabled loses its sequences too.
  if (objectDeactivated) c.stopAllSequences();
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  guarded(c, "onDisable", [&c] { c.onDisable(); });
}

// ---------------------------------------------------------------- sequences

SequenceId World::startSequence(Component& owner, Sequence sequence) {
  if (!sequence.valid()) return 0;
  // The coroutine frame is now owned here: each path below either destroys it or stores it in
  // sequences_.
  auto handle = sequence.release();
  // A sequence that is already finished gets no entry; its error, if any, is logged and 0 is
  // returned. Real ids start at 1.
  if (handle.promise().finished) {
    if (auto error = handle.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        logException(owner, "sequence", e.what());
      } catch (...) {
        logException(owner, "sequence", "unknown exception");
      }
    }
    handle.destroy();
    return 0;
  }
  if (!owner.owner_ || !owner.owner_->activeInHierarchy_) {
    log_.error("Sequence not started: " + owner.name() + "/" + owner.typeName() + " is inactive");
    handle.destroy();
    return 0;
  }
  arm(handle.promise().wait);
  SequenceId id = nextSequenceId_++;
  sequences_.push_back(std::make_unique<RunningSequence>(RunningSequence{id, &owner, owner.liveness(), handle}));
  owner.sequences_.push_back(id);
  return id;
}

void World::stopSequence(SequenceId id) {
  for (auto& s : sequences_) {
    if (s->id == id) {
      // Only marked, because a sequence may stop itself and its frame cannot be destroyed while it
      // runs. The flag makes endFrame() sweep it if runSequences() has not done so.
      s->stopped = true;
      haveDestroyed_ = true;
    }
  }
}

size_t World::runningSequenceCount() const {
  return static_cast<size_t>(std::count_if(sequences_.begin(), sequences_.end(),
                                           [](const auto& s) { return !s->stopped; }));
}

bool World::arm(Wait& wait) {
  wait.armedFrame = time_.frameCount;
  switch (wait.kind) {
    case Wait::Kind::GameSeconds:
      wait.due = time_.time + wait.seconds;
      break;
    case Wait::Kind::RealSeconds:
      wait.due = time_.unscaledTime + wait.seconds;
      break;
    // With steps of 0.02, waiting 0.06 s at step count 10 is due at count 13. A wait shorter than
    // one step still takes one.
    case Wait::Kind::FixedSteps:
      // Counted from the step running now, or from the last one between steps.
      wait.due = static_cast<double>(time_.fixedStepCount) +
                 std::max(1.0, std::round(wait.seconds / static_cast<double>(time_.fixedDeltaTime)));
      break;
    // Recurses so that the innermost child's clock starts now.
    case Wait::Kind::Child:
      arm(Sequence::Handle::from_address(wait.child.address()).promise().wait);
      break;
    default:
      break;
  }
  return true;
}

bool World::due(Wait& wait) {
  if (wait.kind == Wait::Kind::FixedSteps)
    return time_.inFixedStep && static_cast<double>(time_.fixedStepCount) >= wait.due;
  // A wait armed in this frame is not due until a later one, so a loop yielding each frame
  // advances once per frame. Child waits pass through because the child's own wait makes this
  // check.
  if (time_.frameCount <= wait.armedFrame && wait.kind != Wait::Kind::Child) return false;
  switch (wait.kind) {
    case Wait::Kind::None:
    case Wait::Kind::NextFrame:
      return true;
    case Wait::Kind::GameSeconds:
      return time_.time + kClockTolerance >= wait.due;
    case Wait::Kind::RealSeconds:
      return time_.unscaledTime + kClockTolerance >= wait.due;
    case Wait::Kind::FixedSteps:
      return false;
    case Wait::Kind::Until:
      return !wait.condition || wait.condition();
    // This case has a side effect: it resumes the child when the child's wait is due. If that
    // finishes the child, true is returned and the parent continues in the same pass; otherwise
    // the child's new wait is armed.
    case Wait::Kind::Child: {
      auto child = Sequence::Handle::from_address(wait.child.address());
      if (child.promise().finished) return true;
      if (!due(child.promise().wait)) return false;
      child.resume();
      if (child.promise().finished) return true;
      arm(child.promise().wait);
      return false;
    }
  }
  return false;
}

namespace {
/// The wait that decides when a sequence resumes: its own, or that of the child it runs.
const Wait& innermostWait(const Wait& wait) {
  if (wait.kind != Wait::Kind::Child) return wait;
  return innermostWait(Sequence::Handle::from_address(wait.child.address()).promise().wait);
}
}  // namespace

void World::runSequences(bool fixedPhase) {
  // Sequences started by a resumed one are appended and wait for a later pass. The entry reference
  // below survives that growth because entries are held by pointer.
  const size_t count = sequences_.size();
  for (size_t i = 0; i < count; ++i) {
    RunningSequence& s = *sequences_[i];
    if (s.stopped) continue;
    // Other waits are left to the frame pass, so their conditions are not polled once per fixed
    // step.
    if (fixedPhase && innermostWait(s.handle.promise().wait).kind != Wait::Kind::FixedSteps) continue;
    auto life = s.ownerLife.lock();
    if (!life || !life->alive) {
      s.stopped = true;
      continue;
    }
    if (!due(s.handle.promise().wait)) continue;
    s.handle.resume();
    auto& promise = s.handle.promise();
    if (promise.finished) {
      if (promise.error) {
        try {
          std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
          logException(*s.owner, "sequence", e.what());
        } catch (...) {
          logException(*s.owner, "sequence", "unknown exception");
        }
      }
      // An error ends the sequence just as a normal finish does.
      s.stopped = true;
    } else {
      arm(promise.wait);
    }
  }
  // Erased only after the loop, so indices stay valid and no frame is destroyed while it is
  // executing.
  std::erase_if(sequences_, [](const std::unique_ptr<RunningSequence>& s) {
    if (!s->stopped) return false;
    s->handle.destroy();
    return true;
  });
}

}  // namespace th
