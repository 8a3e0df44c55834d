/*
 * Holds the strings and ad kinds that the game and its host share, as compile-time constants with
 * no state. Callers use the constant's identifier, but the string value is what names the host
 * method, so the two can differ and only the value has to agree with the host. The ad kinds are an
 * enumeration whose names are turned back into strings by adClassName.
 */
#pragma once
#include <string_view>

namespace game {

/// Host method names of the command calls.
struct ClientIde {
  static constexpr std::string_view Interstitial = "ADInterstitial";
  static constexpr std::string_view Video = "ADShowVideo";
  static constexpr std::string_view NativeNt = "ADShowNativeNt";
  static constexpr std::string_view Native = "ADShowNative";
  // The spelling is part of the name, as in "ADShowTost" below; correcting it would name a
  // different host method.
  static constexpr std::string_view iconNative = "showIconNavtive";
  static constexpr std::string_view HideNative = "ADHideNative";
  static constexpr std::string_view Quit = "ADShowQuit";
  static constexpr std::string_view MoreExciting = "ADShowMoreExciting";
  static constexpr std::string_view Yscl = "YinSiZhengCe";
  static constexpr std::string_view YsclVal = "YinSiZhengCeVal";
  static constexpr std::string_view Alert = "ADShowAlert";
  static constexpr std::string_view Toast = "ADShowTost";
  // The three test names are the plain ones with "Test" in front: "ADShowNative" becomes
  // "TestADShowNative".
  static constexpr std::string_view TestNative = "TestADShowNative";
  static constexpr std::string_view TestInterstitial = "TestADInterstitial";
  static constexpr std::string_view TestVideo = "TestADShowVideo";
  static constexpr std::string_view Ready = "onReady";
  static constexpr std::string_view ChannelInfo = "onChannelInfo";
  static constexpr std::string_view Logout = "onLogout";
  static constexpr std::string_view ABPath = "onAbPath";
  static constexpr std::string_view ReqOperate = "onReqOperate";
  static constexpr std::string_view onSideBar = "onShowSideCardView";
  static constexpr std::string_view EnterGame = "onEnterGame";
  static constexpr std::string_view vibShort = "onVibrateShort";
  static constexpr std::string_view vibLong = "onVibrateLong";
};

/// The operations the host may push to the game.
struct JOperate {
  static constexpr std::string_view LBR = "Lucky bag rain";
  static constexpr std::string_view RP = "Random props";
};

/// Ad kinds of the button lists; each name is also the host method it requests.
enum class ADClass {
  ShowTestNative = 0,
  ShowTestTable = 1,
  ShowADOnPlay = 2,
  ShowADOnAnyWhere = 3,
  ShowOPPO = 4,
  ShowVIVO = 5,
  ShowOV = 6,
};

/// The enumerator's name ("ShowADOnPlay"), "" for a value outside the enumeration.
constexpr std::string_view adClassName(ADClass kind) {
  // The strings double as host method names, so renaming an enumerator must not change its string
  // without the host changing too.
  switch (kind) {
    case ADClass::ShowTestNative: return "ShowTestNative";
    case ADClass::ShowTestTable: return "ShowTestTable";
    case ADClass::ShowADOnPlay: return "ShowADOnPlay";
    case ADClass::ShowADOnAnyWhere: return "ShowADOnAnyWhere";
    case ADClass::ShowOPPO: return "ShowOPPO";
    case ADClass::ShowVIVO: return "ShowVIVO";
    case ADClass::ShowOV: return "ShowOV";
  }
  // Reached by a number cast to the enumeration, such as 7, which is one past ShowOV.
  return "";
}

}  // namespace game
