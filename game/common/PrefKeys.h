#pragma once
#include <string>
#include <string_view>

/// Every key the game keeps in the preference store. Keys built at run time are a prefix
/// plus a decimal number: `keys::numbered(keys::kLevel, 2)` is "Level2".
namespace game::keys {

/// prefix + the decimal text of n, no separator and no leading zeros.
inline std::string numbered(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

// Stage progress and navigation.
inline constexpr std::string_view kStage = "Stage";
inline constexpr std::string_view kLoadLevel = "LoadLevel";
inline constexpr std::string_view kPlayedLastlevel = "PlayedLastlevel";
/// Prefix: + level number; the furthest unlocked stage of that level.
inline constexpr std::string_view kLevel = "Level";
/// Prefix: + stage button 0..24; 1 = unlocked.
inline constexpr std::string_view kAdsUnlock = "AdsUnlock";
inline constexpr std::string_view kMoney = "Money";

// Checkpoint.
inline constexpr std::string_view kCheckPoint = "CheckPoint";
inline constexpr std::string_view kPPX = "PPX";
inline constexpr std::string_view kPPY = "PPY";
inline constexpr std::string_view kPPZ = "PPZ";
inline constexpr std::string_view kPRX = "PRX";
inline constexpr std::string_view kPRY = "PRY";
inline constexpr std::string_view kPRZ = "PRZ";
/// Prefixes: + trailer index i. (Each trailer's own index is stored under its object's name.)
inline constexpr std::string_view kTPX = "TPX";
inline constexpr std::string_view kTPY = "TPY";
inline constexpr std::string_view kTPZ = "TPZ";
inline constexpr std::string_view kTRX = "TRX";
inline constexpr std::string_view kTRY = "TRY";
inline constexpr std::string_view kTRZ = "TRZ";
/// Prefix + trailer index i: that trailer's object name (string), so trailers sharing a name keep their own poses.
inline constexpr std::string_view kTNM = "TNM";

// Game settings.
inline constexpr std::string_view kQlty = "Qlty";
inline constexpr std::string_view kVlm = "Vlm";
inline constexpr std::string_view kVbr = "Vbr";
inline constexpr std::string_view kSteer = "Steer";
inline constexpr std::string_view kSens = "Sens";
inline constexpr std::string_view kSteertimes = "Steertimes";
inline constexpr std::string_view kFirstSetting = "FirstSetting";
inline constexpr std::string_view kStartWheel = "StartWheel";
inline constexpr std::string_view kStartTimes = "StartTimes";
inline constexpr std::string_view kInAd = "InAd";

// Shell: economy, sound and services.
inline constexpr std::string_view kPelkoCoins = "PelkoCoins";
inline constexpr std::string_view kBrawns = "Brawns";
inline constexpr std::string_view kBrawnsTime = "BrawnsTime";
inline constexpr std::string_view kFirstPelkoValue = "FirstPelkoValue";
inline constexpr std::string_view kPelkoLevel = "PelkoLevel";
inline constexpr std::string_view kCheckDayCount = "checkDayCount";
inline constexpr std::string_view kCheckDay = "checkDay";
/// Prefix: + sign-in day 0..6.
inline constexpr std::string_view kCheckInRecord = "CheckInRecord";
inline constexpr std::string_view kSoundVolume = "SoundVolume";
inline constexpr std::string_view kMusicVolume = "MusicVolume";
inline constexpr std::string_view kFirstSettingPanel = "FirstSettingPanel";
inline constexpr std::string_view kGameMusicValue = "GameMusicValue";
inline constexpr std::string_view kGameSoundValue = "GameSoundValue";
inline constexpr std::string_view kBgmType = "BGM_TYPE";
inline constexpr std::string_view kBgmVolumeType = "BGM_VOLUME_TYPE";
/// Prefix: + skin id.
inline constexpr std::string_view kPelkoItemSkin = "PelkoItemSkin";
inline constexpr std::string_view kCurrentPelkoSkinNum = "CurrentPelkoSkinNum";
/// Prefixes: + skin id, + wear id.
inline constexpr std::string_view kRunItemSkin = "RunItemSkin";
inline constexpr std::string_view kRunItemWear = "RunItemWear";
inline constexpr std::string_view kCurrentSkinNum = "CurrentSkinNum";
inline constexpr std::string_view kCurrentWearNum = "CurrentWearNum";
/// Prefix: + skin id.
inline constexpr std::string_view kFogPerSonItemSkin = "FogPerSonItemSkin";
inline constexpr std::string_view kCurrentFogPersonSkinNum = "CurrentFogPersonSkinNum";
/// Prefix: + prize box id.
inline constexpr std::string_view kGirdBox = "GirdBox";
inline constexpr std::string_view kAgreePrivacyPolicy = "Agree to the privacy policy";

}  // namespace game::keys
