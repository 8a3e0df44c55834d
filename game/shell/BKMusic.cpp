/*
 * Plays music, one-shot effects and voice chains, and keeps both volumes in the preferences. Music
 * stays on bkSource, while effects and voices get a temporary tagged object from tempSource.
 * Volume getters read the preferences afresh and setters save at once, so the fields only mirror
 * the stored values. A voice chain continues by starting a new sequence after each clip, until
 * ClaerVoice sets isStopVoice.
 */
#include "game/shell/BKMusic.h"

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/common/PrefKeys.h"

namespace game {

BKMusic& BKMusic::Instance(th::World& world) {
  if (BKMusic* live = th::instanceOf<BKMusic>(world)) return *live;
  th::World::CreationBatch batch(world);
  auto& object = world.createObject(std::string(kObjectName));
  // The source is added before BKMusic, so awake finds it instead of adding a second one.
  object.addComponent<th::AudioSource>();
  return object.addComponent<BKMusic>();
}

void playSound(th::World& world, std::string_view res) { BKMusic::Instance(world).PlaySound(res); }

void BKMusic::awake() {
  // The newest sound player wins: a scene that brings its own replaces the shared one.
  th::singletonSystem<th::InstanceSlot<BKMusic>>(world()).instance = th::Ref<BKMusic>(this);
  bkSource = gameObject().getComponent<th::AudioSource>();
  if (!bkSource) bkSource = gameObject().addComponent<th::AudioSource>();
  // Writing back what was just read also stores the default: with no saved value, 1.0 is saved
  // here.
  ChangeMusicValue(MusicValue());
  setSoundValue(SoundValue());
  // Only a root object is kept; one with a parent shares its parent's fate.
  if (!transform().parent()) world().dontDestroyOnLoad(gameObject());
}

bool BKMusic::onMessage(std::string_view name, const th::MessageArg& arg) {
  if (name != kPlaySoundMessage) return false;
  PlaySound(arg.text());
  return true;
}

float BKMusic::MusicValue() {
  musicValue = world().system<th::Prefs>().getFloat(keys::kGameMusicValue, kFullVolume);
  return musicValue;
}

// Stores only; ChangeMusicValue also adjusts the playing source.
void BKMusic::setMusicValue(float value) {
  musicValue = value;
  auto& prefs = world().system<th::Prefs>();
  prefs.setFloat(keys::kGameMusicValue, value);
  prefs.save();
}

float BKMusic::SoundValue() {
  soundValue = world().system<th::Prefs>().getFloat(keys::kGameSoundValue, kFullVolume);
  return soundValue;
}

void BKMusic::setSoundValue(float value) {
  soundValue = value;
  auto& prefs = world().system<th::Prefs>();
  prefs.setFloat(keys::kGameSoundValue, value);
  prefs.save();
}

th::AudioClipPtr BKMusic::load(std::string_view res) {
  auto* audio = world().findSystem<th::AudioSystem>();
  // Without an audio system the clip is null, and voiceChain then takes its length as 0.
  return audio ? audio->loadClip(res) : nullptr;
}

th::AudioSource& BKMusic::tempSource() {
  auto& object = world().createObject(std::string(kTempName));
  // ClaerVoice finds these objects by this tag.
  object.setTag(std::string(kTempTag));
  return object.addComponent<th::AudioSource>();
}

void BKMusic::PlaySound(std::string_view res) {
  th::AudioSource& source = tempSource();
  const float volume = SoundValue();
  // Any value below full volume silences effects completely: the switch stores 0 or 1.
  source.setMute(volume != kFullVolume);
  source.setClip(load(res));
  source.setVolume(volume);
  source.play();
  // Cuts longer clips: a 3 s effect is heard for its first second.
  world().destroy(source.gameObject(), kTempLife);
}

void BKMusic::PlayMusic(std::string_view res) {
  if (!bkSource) return;
  bkSource->setClip(load(res));
  bkSource->setVolume(MusicValue());
  bkSource->play();
}

void BKMusic::StopMusic() {
  if (bkSource) bkSource->stop();
}

void BKMusic::SetIsOpen(bool isOpen) {
  if (bkSource) bkSource->setMute(!isOpen);
}

void BKMusic::ChangeMusicValue(float value) {
  if (bkSource) bkSource->setVolume(value);
  setMusicValue(value);
}

void BKMusic::ChangeSoundValue(float value) { setSoundValue(value); }

void BKMusic::PlayVoice() { startSequence(voiceChain({}, true)); }

void BKMusic::PlayVoice(std::vector<th::AudioClipPtr> clips) { startSequence(voiceChain(std::move(clips), false)); }

th::Sequence BKMusic::voiceChain(std::vector<th::AudioClipPtr> clips, bool fromNames) {
  th::AudioSource& source = tempSource();
  const th::Ref<th::GameObject> object(source.gameObject());
  if (fromNames) {
    const int index = random().range(0, kVoiceChoices);
    // The size is tested after the draw: with three names, draws 0 to 2 pass and only 3 throws.
    // The temporary object is destroyed first so that it is not left behind.
    if (index >= static_cast<int>(talkVoiceRes.size())) {
      world().destroy(source.gameObject());
      throw std::out_of_range("BKMusic: talkVoiceRes needs at least four names");
    }
    source.setClip(load(std::string(kSoundPrefix) + talkVoiceRes[static_cast<size_t>(index)]));
  } else if (!clips.empty()) {
    source.setClip(clips[static_cast<size_t>(random().range(0, static_cast<int>(clips.size())))]);
  }
  source.setVolume(SoundValue());
  source.play();
  // Once the flag is set, a newly started chain removes its object and ends here without a next
  // link.
  if (isStopVoice) {
    world().destroy(source.gameObject());
    co_return;
  }
  const double length = source.clip() ? source.clip()->length() : 0.0;
  co_await th::waitSeconds(length);
  if (fromNames)
    PlayVoice();
  else
    PlayVoice(std::move(clips));
  // The reference is checked because the object may have been destroyed during the wait.
  if (object) world().destroy(*object, kTempLife);
}

void BKMusic::ClaerVoice() {
  // Sequences stop first so that no waiting chain starts another link. The tag is shared, so
  // one-shot effects still playing are removed too.
  stopAllSequences();
  isStopVoice = true;
  for (th::GameObject* object : world().findAllWithTag(kTempTag)) world().destroy(*object);
}

}  // namespace game
