/*
 * Turns requests to move, scale, rotate, fade or blend plain values into pairs of closures for
 * makeTween: one reads the start value, the other writes the value for an eased fraction. Playback
 * runs the first once, at the tween's first application after its delay, and the second on every
 * application, so the end value is fixed at creation while the start value is not. Closures on
 * engine objects hold a Ref and look the object up on each call. Those tweens are also linked to
 * their target, while plain value tweens start unlinked.
 */
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenState.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectBox.h"

namespace th {
namespace {

// Each tween keeps its start value in a shared cell: read by `capture` when the tween starts,
// used by `apply` on every frame after.
template <class T>
using Start = std::shared_ptr<T>;

// The cell has to be shared because the two closures are stored and copied separately: with a
// plain captured value, apply would never see what capture read.
template <class T>
Start<T> makeStart() {
  return std::make_shared<T>();
}

// The fraction is not clamped, so an ease that overshoots, such as OutBack, can carry the value
// past its end: from 2 to 10 at 1.1 gives 10.8.
template <class T>
T blend(T a, T b, float t);
template <>
float blend(float a, float b, float t) { return mathf::lerpUnclamped(a, b, t); }
template <>
Vector2 blend(Vector2 a, Vector2 b, float t) { return Vector2::lerpUnclamped(a, b, t); }
template <>
Vector3 blend(Vector3 a, Vector3 b, float t) { return Vector3::lerpUnclamped(a, b, t); }
template <>
Color blend(Color a, Color b, float t) {
  return {mathf::lerpUnclamped(a.r, b.r, t), mathf::lerpUnclamped(a.g, b.g, t),
          mathf::lerpUnclamped(a.b, b.b, t), mathf::lerpUnclamped(a.a, b.a, t)};
}

/// A tween of one transform property: `get` reads it, `set` writes it.
template <class T, class Get, class Set>
std::pair<std::function<void()>, std::function<void(float)>> transformTween(Transform& transform, T to,
                                                                           Get get, Set set) {
  // The closures keep the object rather than the Transform reference, and do nothing when the Ref
  // yields null. T is deduced from the end value, so the result of `get` must be assignable to it.
  Ref<GameObject> object(transform.gameObject());
  auto from = makeStart<T>();
  auto capture = [object, from, get] {
    if (GameObject* o = object.get()) *from = get(o->transform());
  };
  auto apply = [object, from, to, set](float t) {
    if (GameObject* o = object.get()) set(o->transform(), blend(*from, to, t));
  };
  return {capture, apply};
}

}  // namespace

// The link ends the tween once the object is destroyed and lets kill(target) find it. The handle
// carries only the system and an id, so the returned copy refers to the same tween.
Tween TweenSystem::linkedTween(Transform& transform, std::function<void()> capture,
                               std::function<void(float)> apply, float seconds) {
  Tween tween = makeTween(std::move(capture), std::move(apply), seconds);
  tween.setLink(transform.gameObject());
  return tween;
}

// Each application writes an absolute world position, so a parent that moves meanwhile does not
// shift the path.
Tween TweenSystem::move(Transform& transform, Vector3 target, float seconds) {
  auto [capture, apply] = transformTween(
      transform, target, [](Transform& t) { return t.position(); },
      [](Transform& t, Vector3 v) { t.setPosition(v); });
  return linkedTween(transform, capture, apply, seconds);
}

Tween TweenSystem::moveLocal(Transform& transform, Vector3 target, float seconds) {
  auto [capture, apply] = transformTween(
      transform, target, [](Transform& t) { return t.localPosition(); },
      [](Transform& t, Vector3 v) { t.setLocalPosition(v); });
  return linkedTween(transform, capture, apply, seconds);
}

Tween TweenSystem::moveLocalY(Transform& transform, float y, float seconds) {
  auto [capture, apply] = transformTween(
      transform, y, [](Transform& t) { return t.localPosition().y; },
      [](Transform& t, float v) {
        // Reads the position afresh on each application and replaces only y, so other code or
        // another tween can drive x and z at the same time.
        Vector3 p = t.localPosition();
        p.y = v;
        t.setLocalPosition(p);
      });
  return linkedTween(transform, capture, apply, seconds);
}

Tween TweenSystem::scale(Transform& transform, Vector3 target, float seconds) {
  auto [capture, apply] = transformTween(
      transform, target, [](Transform& t) { return t.localScale(); },
      [](Transform& t, Vector3 v) { t.setLocalScale(v); });
  return linkedTween(transform, capture, apply, seconds);
}

// Each axis still starts from its own value: a scale of (1, 2, 1) going to 3 passes (2, 2.5, 2) at
// fraction 0.5.
Tween TweenSystem::scale(Transform& transform, float target, float seconds) {
  return scale(transform, Vector3{target, target, target}, seconds);
}

// A quaternion holds an orientation, not a number of turns: a target of 450 degrees about one axis
// is the same as 90. Use rotateBy for full turns.
Tween TweenSystem::rotate(Transform& transform, Vector3 degrees, float seconds) {
  Ref<GameObject> object(transform.gameObject());
  auto from = makeStart<Quaternion>();
  const Quaternion to = Quaternion::euler(degrees);
  auto capture = [object, from] {
    if (GameObject* o = object.get()) *from = o->transform().rotation();
  };
  auto apply = [object, from, to](float t) {
    if (GameObject* o = object.get()) o->transform().setRotation(Quaternion::slerpUnclamped(*from, to, t));
  };
  return linkedTween(transform, capture, apply, seconds);
}

// Works like rotate but on the local rotation, so a turning parent carries the object along.
Tween TweenSystem::rotateLocal(Transform& transform, Vector3 degrees, float seconds) {
  Ref<GameObject> object(transform.gameObject());
  auto from = makeStart<Quaternion>();
  const Quaternion to = Quaternion::euler(degrees);
  auto capture = [object, from] {
    if (GameObject* o = object.get()) *from = o->transform().localRotation();
  };
  auto apply = [object, from, to](float t) {
    if (GameObject* o = object.get())
      o->transform().setLocalRotation(Quaternion::slerpUnclamped(*from, to, t));
  };
  return linkedTween(transform, capture, apply, seconds);
}

Tween TweenSystem::rotateBy(Transform& transform, Vector3 degrees, float seconds) {
  Ref<GameObject> object(transform.gameObject());
  auto from = makeStart<Vector3>();
  // Euler angles blended as plain numbers turn through every degree, full turns included.
  auto capture = [object, from] {
    if (GameObject* o = object.get()) *from = o->transform().localEulerAngles();
  };
  auto apply = [object, from, degrees](float t) {
    // Computed from the captured angles rather than added to the last frame's, so frame length
    // does not affect the result: from 30 with 720 added, fraction 0.5 writes 390. The start is
    // captured only once, so a Restart loop begins again at the first angles instead of turning
    // further.
    if (GameObject* o = object.get()) o->transform().setLocalEulerAngles(*from + degrees * t);
  };
  return linkedTween(transform, capture, apply, seconds);
}

Tween TweenSystem::moveAnchored(RectBox& box, Vector2 target, float seconds) {
  Ref<RectBox> ref(box);
  auto from = makeStart<Vector2>();
  auto capture = [ref, from] {
    if (RectBox* b = ref.get()) *from = b->anchoredPosition();
  };
  auto apply = [ref, from, target](float t) {
    if (RectBox* b = ref.get()) b->setAnchoredPosition(blend(*from, target, t));
  };
  Tween tween = makeTween(capture, apply, seconds);
  // Both links must stay alive, so destroying either the box or its object ends the tween, and
  // kill(target) can be given either one.
  tween.setLink(box).setLink(box.gameObject());
  return tween;
}

// The blended alpha goes to setAlpha as it is, so an overshooting ease can pass it a value outside
// 0..1. As in moveAnchored, the component and its object are both linked.
Tween TweenSystem::fade(CanvasGroup& group, float alpha, float seconds) {
  Ref<CanvasGroup> ref(group);
  auto from = makeStart<float>();
  auto capture = [ref, from] {
    if (CanvasGroup* g = ref.get()) *from = g->alpha();
  };
  auto apply = [ref, from, alpha](float t) {
    if (CanvasGroup* g = ref.get()) g->setAlpha(blend(*from, alpha, t));
  };
  Tween tween = makeTween(capture, apply, seconds);
  tween.setLink(group).setLink(group.gameObject());
  return tween;
}

namespace {

// An empty setter is allowed: the tween still takes its full time and runs its other callbacks.
template <class T>
std::function<void(float)> valueApply(T from, T to, std::function<void(T)> setter) {
  return [from, to, setter = std::move(setter)](float t) {
    if (setter) setter(blend(from, to, t));
  };
}

}  // namespace

// There is no start value to read, and Playback skips an empty capture. `from` is therefore fixed
// when the tween is made, even if a delay follows. Without setLink the setter keeps being called
// until the tween ends or is killed, so whatever it refers to must live that long.
Tween TweenSystem::value(float from, float to, float seconds, std::function<void(float)> setter) {
  return makeTween(nullptr, valueApply(from, to, std::move(setter)), seconds);
}

Tween TweenSystem::value(Vector2 from, Vector2 to, float seconds, std::function<void(Vector2)> setter) {
  return makeTween(nullptr, valueApply(from, to, std::move(setter)), seconds);
}

Tween TweenSystem::value(Vector3 from, Vector3 to, float seconds, std::function<void(Vector3)> setter) {
  return makeTween(nullptr, valueApply(from, to, std::move(setter)), seconds);
}

Tween TweenSystem::value(Color from, Color to, float seconds, std::function<void(Color)> setter) {
  return makeTween(nullptr, valueApply(from, to, std::move(setter)), seconds);
}

}  // namespace th
