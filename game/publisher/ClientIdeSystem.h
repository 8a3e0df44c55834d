#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "game/publisher/ChannelObj.h"

namespace th {
class World;
}

namespace game {

/// The host's path-list reply, as the host sent it.
struct PathList {
  std::string paths;
};

using VideoCompletion = std::function<void(bool watched)>;
using TextCompletion = std::function<void(const std::string& text)>;
using PathListCompletion = std::function<void(const PathList& paths)>;
using ChannelCompletion = std::function<void(const ChannelObj& channel)>;

/// Whether a command call goes to the host's test form ("Test" + name).
enum class CallForm { Live, Test };

/// The command calls: every form ends in one host call with one string. Unlike the guarded
/// calls of QVADManager, a failure (the host lacks the method) is not caught here: it rises out
/// of the calling component, where the engine logs it with the component's name.
/// Every form except ClientCell needs the world's live ClientIdeMessage and throws without one.
class ClientIdeSystem {
public:
  static void Control(th::World& world, std::string_view name);
  static void Control(th::World& world, std::string_view name, std::string_view parameter);
  /// index goes as its decimal text.
  static void Control(th::World& world, std::string_view name, int index);
  static void Control(th::World& world, std::string_view name, CallForm form);
  static void Control(th::World& world, std::string_view name, std::string_view parameter, CallForm form);
  /// The completion waits for the video's answer when `name` is a video request, else is dropped.
  static void Control(th::World& world, std::string_view name, std::string_view parameter,
                      VideoCompletion completion);
  static void Control(th::World& world, std::string_view name, std::string_view parameter, CallForm form,
                      VideoCompletion completion);
  static void Control(th::World& world, std::string_view name, TextCompletion completion);
  static void Control(th::World& world, std::string_view name, PathListCompletion completion);
  static void Control(th::World& world, std::string_view name, ChannelCompletion completion);
  static void Control(th::World& world, std::string_view name, std::string_view parameter,
                      ChannelCompletion completion);

  static void IS_VANTA_CLIENT(th::World& world, std::string_view name, std::string_view parameter,
                              VideoCompletion completion);
  static void Is_VANTA_RPK_YSVAL(th::World& world, std::string_view name, TextCompletion completion);
  static void IS_VANTA_AB_PATH(th::World& world, std::string_view name, std::string_view parameter,
                               PathListCompletion completion);
  static void IS_VANTA_CLIENT_CHANNEL(th::World& world, std::string_view name, std::string_view parameter,
                                      ChannelCompletion completion);
  /// The host call itself, unguarded: throws th::HostMethodMissing when the host lacks `name`.
  static void ClientCell(th::World& world, std::string_view name, std::string_view parameter);
};

}  // namespace game
