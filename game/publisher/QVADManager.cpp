/*
 * Sends ad commands to the host by method name and keeps one facade object alive per world. The
 * named Show calls are static and end in guardedCall through a ShowAD overload, so they work
 * without a live facade. The instance itself matters for awake, which claims the single slot,
 * forwards the ad event to AdShow and loads the button lists.
 */
#include "game/publisher/QVADManager.h"

#include <string>

#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/host/HostBridge.h"
#include "engine/scene/Resources.h"
#include "game/publisher/AdShow.h"

namespace game {

namespace {

constexpr std::string_view kMissingPrefix = "接口：";
constexpr std::string_view kMissingSuffix = "没有实现";
constexpr std::string_view kNoArguments = "()";
constexpr std::string_view kOneArgument = "(String GameObjectName)";
constexpr std::string_view kTwoArguments = "(String GameObjectName,String Method)";
constexpr std::string_view kThreeArguments = "(String GameObjectName,String Method,String CallbackValue)";

// The bridge lookup throws inside the try, so a world without a host takes the same path as a
// failing call. Whatever the exception, the caller sees a normal return and the log gets one line.
// The signature serves only that line and must match the number of arguments: a failed ShowVideo
// logs "接口：ShowVideo(String GameObjectName,String Method,String CallbackValue)没有实现".
template <class... Args>
void guardedCall(th::World& world, std::string_view name, std::string_view signature, const Args&... args) {
  try {
    auto* bridge = world.findSystem<th::HostBridge>();
    if (!bridge) throw th::HostMethodMissing(std::string(name));
    bridge->call(name, args...);
  } catch (...) {
    world.log().error(std::string(kMissingPrefix) + std::string(name) + std::string(signature) +
                      std::string(kMissingSuffix));
  }
}

}  // namespace

void QVADManager::awake() {
  // The claim comes first: a later facade must leave before it subscribes, or one ad event would
  // be forwarded twice.
  if (!th::claimInstance(world(), *this)) {
    world().destroy(gameObject());
    return;
  }
  world().dontDestroyOnLoad(gameObject());
  th::World* w = &world();
  // The handler captures the world and not this, since AdCom needs nothing from the facade.
  world().events().subscribe(kAdComEvent, *this, [w](const th::MessageArg&) { AdShow::AdCom(*w); });
  auto* resources = world().findSystem<th::Resources>();
  const std::string text = resources ? resources->loadText(kButtonListAsset) : std::string();
  // With no resource system, or with a missing or empty asset, _ADList stays unset. The event
  // subscription above is already in place, so ads asked for by event still work.
  if (text.empty()) return;
  _ADList = parseADList(text, log());
}

QVADManager* QVADManager::_instance(const th::World& world) { return th::instanceOf<QVADManager>(world); }

void QVADManager::ShowTestNative(th::World& world) { ShowAD(world, "ShowTestNative"); }
void QVADManager::ShowTestTable(th::World& world) { ShowAD(world, "ShowTestChaPing"); }
void QVADManager::ShowADOnPlay(th::World& world) { ShowAD(world, "ShowADOnPlay"); }
void QVADManager::ShowADOnAnyWhere(th::World& world) { ShowAD(world, "ShowADOnAnyWhere"); }
void QVADManager::ShowADOnStart(th::World& world) { ShowAD(world, "ShowADOnStart"); }
void QVADManager::ShowADOnSetting(th::World& world) { ShowAD(world, "ShowADOnSetting"); }
void QVADManager::ShowADOnFinish(th::World& world) { ShowAD(world, "ShowADOnFinish"); }
void QVADManager::ShowADOnPause(th::World& world) { ShowAD(world, "ShowADOnPause"); }
void QVADManager::ShowADOnBack(th::World& world) { ShowAD(world, "ShowADOnBack"); }
void QVADManager::VantaExit(th::World& world) { ShowAD(world, "VantaExit"); }

// The three strings reach the host in this order: object, method, value. They name where the
// answer is to be delivered, so the object must exist under that name when it comes.
void QVADManager::ShowVideo(th::World& world, std::string_view objectName, std::string_view method,
                            std::string_view value) {
  ShowAD(world, "ShowVideo", objectName, method, value);
}

void QVADManager::ShowOPPO(th::World& world) { ShowAD(world, "ShowOPPO"); }
void QVADManager::ShowVIVO(th::World& world) { ShowAD(world, "ShowVIVO"); }
void QVADManager::Show233(th::World& world) { ShowAD(world, "Show233"); }
void QVADManager::ShowSanXing(th::World& world) { ShowAD(world, "ShowSanXing"); }

// Each call is guarded on its own, so a host that lacks the first method is still asked for the
// second.
void QVADManager::ShowOV(th::World& world) {
  ShowOPPO(world);
  ShowVIVO(world);
}

// The overloads differ only in how many strings they forward; each pairs its count with the
// signature text that the failure log shows.
void QVADManager::ShowAD(th::World& world, std::string_view name) { guardedCall(world, name, kNoArguments); }

void QVADManager::ShowAD(th::World& world, std::string_view name, std::string_view objectName) {
  guardedCall(world, name, kOneArgument, objectName);
}

void QVADManager::ShowAD(th::World& world, std::string_view name, std::string_view objectName,
                         std::string_view method) {
  guardedCall(world, name, kTwoArguments, objectName, method);
}

void QVADManager::ShowAD(th::World& world, std::string_view name, std::string_view objectName,
                         std::string_view method, std::string_view value) {
  guardedCall(world, name, kThreeArguments, objectName, method, value);
}

}  // namespace game
