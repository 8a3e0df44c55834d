/*
 * Turns recorded player input into checksummed text and back, and runs recording and replay inside
 * a world. Each fixed step becomes one line made by stepLine and read by parseStep.
 * RecordingWriter streams those lines to disk while encodeRecording builds the same bytes in
 * memory, so decodeRecording reads either. InputRecorder waits in beginFixedStep for its level
 * scene, seeds the random source, then captures or applies one step per call until the scene
 * changes or the steps run out. Writer and reader must agree on header order, separators and hash
 * range, so change them together.
 */
#include "engine/vehicle/InputRecording.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/DrivingControls.h"

namespace th {

namespace {

// The space that decodeRecording expects after this word keeps a longer word with the same
// beginning from matching.
constexpr std::string_view kMagic = "timberhaul-inputs";
/// Steps between flushes of a recording being written (one second of play).
constexpr size_t kFlushEvery = 50;

// Hashes byte by byte, so feeding the text in pieces gives the same result as hashing it whole.
// That lets the writer carry a running hash that decodeRecording checks in one go. A hash of 0
// means a fresh start.
uint64_t fnv1a(uint64_t hash, std::string_view text) {
  if (hash == 0) hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

/// Floats as the shortest text that reads back to the same bits.
std::string number(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

// The whole text has to be consumed, so "1.5x" and empty text both fail instead of yielding a
// partial number.
bool parseFloat(std::string_view text, float& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// As strict as parseFloat: leading spaces, trailing characters and values that do not fit Int are
// refused.
template <class Int>
bool parseInt(std::string_view text, Int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

/// Names go between separators: the separators, spaces and '%' are written as %XX.
std::string escape(std::string_view name) {
  // A name such as "Left Pedal" becomes "Left%20Pedal". '%' has to be escaped too, or a name that
  // already contains "%20" would come back changed.
  std::string out;
  for (char c : name) {
    if (c == '%' || c == ' ' || c == ',' || c == ':' || c == ';' || c == '|' || c == '\n' || c == '\r') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

// Reverses escape. Fails on a '%' without two hex digits after it, and then leaves `out` partly
// filled.
bool unescape(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned value = 0;
    if (i + 2 >= text.size()) return false;
    auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    if (ec != std::errc() || end != text.data() + i + 3) return false;
    out += static_cast<char>(value);
    // Skips the two digits; the loop's own increment steps over the '%'.
    i += 2;
  }
  return true;
}

// Empty text gives no parts, but an empty piece between or after separators is kept: "a," gives
// "a" and "". The parts are views into `text`, so it must outlive them.
std::vector<std::string_view> split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  if (text.empty()) return parts;
  size_t from = 0;
  while (true) {
    size_t at = text.find(by, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return parts;
}

// decodeRecording finds these lines by index, so their order and number are part of the format.
std::string headerText(const RecordingHeader& h) {
  std::ostringstream out;
  out << kMagic << ' ' << h.formatVersion << '\n'
      << "game " << escape(h.gameVersion) << '\n'
      << "seed " << h.seed << '\n'
      << "level " << h.level << '\n'
      << "stage " << h.stage << '\n';
  return out.str();
}

/// "s keys|axes|tilt|pointers|controls", each list '-' when empty.
std::string stepLine(const RecordedStep& step) {
  // With key W down, no axes or pointers, a level tilt of zeros and a held pedal named Gas, the
  // line reads "s W|-|0:0:0|-|p:Gas:0:1". The control's kind is written as the character behind
  // its enum value.
  auto list = [](std::string text) { return text.empty() ? std::string("-") : text; };
  std::string keys, axes, pointers, controls;
  for (const std::string& k : step.input.keys) keys += (keys.empty() ? "" : ",") + escape(k);
  for (const auto& [name, value] : step.input.axes) axes += (axes.empty() ? "" : ",") + escape(name) + ":" + number(value);
  for (const PointerState& p : step.input.pointers)
    pointers += (pointers.empty() ? "" : ",") + std::to_string(p.id) + ":" + number(p.position.x) + ":" + number(p.position.y);
  for (const ControlState& c : step.controls)
    controls += (controls.empty() ? "" : ",") + std::string(1, static_cast<char>(c.kind)) + ":" + escape(c.key) + ":" +
                number(c.value) + ":" + (c.held ? "1" : "0");
  const Vector3 t = step.input.tilt;
  return "s " + list(keys) + "|" + list(axes) + "|" + number(t.x) + ":" + number(t.y) + ":" + number(t.z) + "|" +
         list(pointers) + "|" + list(controls) + "\n";
}

// Reads one line written by stepLine, without its newline. It appends to the lists in `step`, so
// pass a fresh one; after a false return its contents are incomplete.
bool parseStep(std::string_view line, RecordedStep& step) {
  if (line.substr(0, 2) != "s ") return false;
  // Splitting before unescaping is what keeps a name holding a separator in one piece, since
  // escape has hidden that character.
  const auto fields = split(line.substr(2), '|');
  if (fields.size() != 5) return false;
  auto items = [](std::string_view field) {
    return field == "-" ? std::vector<std::string_view>{} : split(field, ',');
  };
  for (std::string_view k : items(fields[0])) {
    std::string key;
    if (!unescape(k, key) || key.empty()) return false;
    step.input.keys.push_back(std::move(key));
  }
  for (std::string_view a : items(fields[1])) {
    const auto parts = split(a, ':');
    std::string name;
    float value = 0;
    if (parts.size() != 2 || !unescape(parts[0], name) || !parseFloat(parts[1], value)) return false;
    step.input.axes.emplace_back(std::move(name), value);
  }
  const auto tilt = split(fields[2], ':');
  if (tilt.size() != 3 || !parseFloat(tilt[0], step.input.tilt.x) || !parseFloat(tilt[1], step.input.tilt.y) ||
      !parseFloat(tilt[2], step.input.tilt.z))
    return false;
  for (std::string_view p : items(fields[3])) {
    const auto parts = split(p, ':');
    PointerState state;
    if (parts.size() != 3 || !parseInt(parts[0], state.id) || !parseFloat(parts[1], state.position.x) ||
        !parseFloat(parts[2], state.position.y))
      return false;
    step.input.pointers.push_back(state);
  }
  for (std::string_view c : items(fields[4])) {
    const auto parts = split(c, ':');
    ControlState state;
    if (parts.size() != 4 || parts[0].size() != 1 || !unescape(parts[1], state.key) ||
        !parseFloat(parts[2], state.value) || (parts[3] != "0" && parts[3] != "1"))
      return false;
    const char kind = parts[0][0];
    // Checked before the cast, so no ControlState carries a kind outside the enum.
    if (kind != 'p' && kind != 'w' && kind != 's') return false;
    state.kind = static_cast<ControlState::Kind>(kind);
    state.held = parts[3] == "1";
    step.controls.push_back(std::move(state));
  }
  return true;
}

// The hash is padded to 16 hex digits because decodeRecording insists on exactly that length.
std::string endLine(size_t steps, uint64_t hash) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "end %zu %016llx\n", steps, static_cast<unsigned long long>(hash));
  return buf;
}

}  // namespace

// The hash is taken over the header and steps before the end line is added, the same range that
// RecordingWriter covers.
std::string encodeRecording(const InputRecording& recording) {
  std::string text = headerText(recording.header);
  for (const RecordedStep& step : recording.steps) text += stepLine(step);
  return text + endLine(recording.steps.size(), fnv1a(0, text));
}

// Checks run from the outside in: format, header, end line, checksum, step count, then each step.
// The first failure decides the error text, and no partly read recording is returned.
RecordingRead decodeRecording(std::string_view text, std::string_view gameVersion) {
  RecordingRead result;
  auto fail = [&](std::string why) {
    result.recording.reset();
    result.error = std::move(why);
    return result;
  };
  // A final newline yields one empty last part, which is dropped so that the end line is the last
  // element.
  std::vector<std::string_view> lines = split(text, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty() || lines[0].substr(0, kMagic.size() + 1) != std::string(kMagic) + " ")
    return fail("not a Timberhaul input recording");
  InputRecording rec;
  if (!parseInt(lines[0].substr(kMagic.size() + 1), rec.header.formatVersion))
    return fail("its format line is damaged");
  if (rec.header.formatVersion != RecordingHeader::kFormatVersion)
    return fail("it has format version " + std::to_string(rec.header.formatVersion) + "; this game reads version " +
                std::to_string(RecordingHeader::kFormatVersion));
  // Matches the lines headerText writes. Requiring one more for the end line also makes the fixed
  // indices below valid.
  constexpr size_t kHeaderLines = 5;
  if (lines.size() < kHeaderLines + 1) return fail("it is cut short (no end line)");
  auto field = [&](size_t index, std::string_view name) -> std::optional<std::string_view> {
    const std::string prefix = std::string(name) + " ";
    if (lines[index].substr(0, prefix.size()) != prefix) return std::nullopt;
    return lines[index].substr(prefix.size());
  };
  auto game = field(1, "game");
  auto seed = field(2, "seed");
  auto level = field(3, "level");
  auto stage = field(4, "stage");
  if (!game || !unescape(*game, rec.header.gameVersion) || !seed || !parseInt(*seed, rec.header.seed) || !level ||
      !parseInt(*level, rec.header.level) || !stage || !parseInt(*stage, rec.header.stage))
    return fail("its header is damaged");
  const std::string_view last = lines.back();
  if (last.substr(0, 4) != "end ") return fail("it is cut short (no end line)");
  const auto endParts = split(last.substr(4), ' ');
  size_t count = 0;
  uint64_t hash = 0;
  if (endParts.size() != 2 || !parseInt(endParts[0], count) || endParts[1].size() != 16) return fail("its end line is damaged");
  auto [hashEnd, hashError] = std::from_chars(endParts[1].data(), endParts[1].data() + 16, hash, 16);
  if (hashError != std::errc() || hashEnd != endParts[1].data() + 16) return fail("its end line is damaged");
  // The lines are views into `text`, so the pointer difference is the offset of the end line, and
  // everything before it was hashed, newlines included.
  const size_t bodyLength = static_cast<size_t>(last.data() - text.data());
  if (fnv1a(0, text.substr(0, bodyLength)) != hash) return fail("its checksum does not match: the file was changed or damaged");
  // Nine lines are five of header, one end line and three steps.
  if (count != lines.size() - kHeaderLines - 1)
    return fail("it says " + std::to_string(count) + " steps but holds " + std::to_string(lines.size() - kHeaderLines - 1));
  for (size_t i = kHeaderLines; i + 1 < lines.size(); ++i) {
    RecordedStep step;
    if (!parseStep(lines[i], step)) return fail("step " + std::to_string(i - kHeaderLines + 1) + " is damaged");
    rec.steps.push_back(std::move(step));
  }
  // The game version is compared last, so a damaged file is reported as damaged and not as one
  // from another version. The match must be exact.
  if (rec.header.gameVersion != gameVersion)
    return fail("it was made by game version " + rec.header.gameVersion + ", this is " + std::string(gameVersion));
  result.recording = std::move(rec);
  return result;
}

RecordingRead readRecording(const std::filesystem::path& file, std::string_view gameVersion) {
  // Binary mode keeps line endings as they were written; translating them would change the bytes
  // under the checksum.
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, "the file cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return {std::nullopt, "the file cannot be read"};
  return decodeRecording(text.str(), gameVersion);
}

// Starts a fresh .part file, dropping the contents of an old one. The file under the final name is
// not touched until finish.
bool RecordingWriter::open(const std::filesystem::path& file, const RecordingHeader& header, std::string& error) {
  file_ = file;
  part_ = file;
  part_ += ".part";
  out_.open(part_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write " + part_.string();
    return false;
  }
  const std::string head = headerText(header);
  out_ << head;
  // The running hash begins with the header, so add only has to continue it line by line.
  hash_ = fnv1a(0, head);
  steps_ = 0;
  return true;
}

// Does nothing unless open has succeeded. Steps must come in play order, as their position in the
// file is their only index.
void RecordingWriter::add(const RecordedStep& step) {
  if (!out_.is_open()) return;
  const std::string line = stepLine(step);
  out_ << line;
  hash_ = fnv1a(hash_, line);
  // Flushes on steps 50, 100 and so on, which bounds how much play sits unwritten in the stream's
  // buffer.
  if (++steps_ % kFlushEvery == 0) out_.flush();
}

bool RecordingWriter::finish(std::string& error) {
  if (!out_.is_open()) return false;
  out_ << endLine(steps_, hash_);
  // Closing comes before the check because it writes out the remaining buffer and can fail itself.
  // Earlier write errors are still set in the stream at this point.
  out_.close();
  if (!out_) {
    error = "cannot finish " + part_.string();
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(part_, file_, ec);
  if (ec) {
    error = "cannot move " + part_.string() + " to " + file_.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::vector<ControlState> InputRecorder::captureControls(World& world) {
  std::vector<ControlState> out;
  // Counts names per kind so that equal names get distinct keys: two pedals called Left become
  // "Left" and "Left#1". The kind is part of the counted name, so a slider called Left still gets
  // the plain key.
  std::map<std::string, int> seen;
  auto keyFor = [&](ControlState::Kind kind, const std::string& name) {
    const std::string base = std::string(1, static_cast<char>(kind)) + name;
    const int n = seen[base]++;
    return n == 0 ? name : name + "#" + std::to_string(n);
  };
  // Only the held state of a pedal is kept. Its input value follows from that, step by step, in
  // the pedal's own fixedUpdate.
  for (TouchPedal* pedal : world.findObjectsOfType<TouchPedal>())
    out.push_back({keyFor(ControlState::Kind::Pedal, pedal->name()), ControlState::Kind::Pedal, 0, pedal->isHeld()});
  for (SteeringWheelControl* wheel : world.findObjectsOfType<SteeringWheelControl>())
    out.push_back({keyFor(ControlState::Kind::Wheel, wheel->name()), ControlState::Kind::Wheel, wheel->wheelAngle(),
                   wheel->isHeld()});
  for (Slider* slider : world.findObjectsOfType<Slider>())
    out.push_back({keyFor(ControlState::Kind::Slider, slider->name()), ControlState::Kind::Slider, slider->value(), false});
  return out;
}

// Matches by kind and key, so controls missing from either side are skipped. captureControls
// builds the keys, which gives a repeated name the same numbering as when it was recorded.
void InputRecorder::applyControls(World& world, const std::vector<ControlState>& controls) {
  const std::vector<ControlState> now = captureControls(world);
  std::vector<TouchPedal*> pedals = world.findObjectsOfType<TouchPedal>();
  std::vector<SteeringWheelControl*> wheels = world.findObjectsOfType<SteeringWheelControl>();
  std::vector<Slider*> sliders = world.findObjectsOfType<Slider>();
  // captureControls lists pedals, then wheels, then sliders, in this same order.
  for (const ControlState& wanted : controls) {
    // An index into `now` maps onto the three lists by subtraction: with two pedals and one wheel,
    // index 3 is slider 0. Changing the order in captureControls breaks this.
    for (size_t i = 0; i < now.size(); ++i) {
      if (now[i].kind != wanted.kind || now[i].key != wanted.key) continue;
      if (wanted.kind == ControlState::Kind::Pedal) {
        pedals[i]->setHeld(wanted.held);
      } else if (wanted.kind == ControlState::Kind::Wheel) {
        wheels[i - pedals.size()]->setTurn(wanted.value, wanted.held);
      } else if (sliders[i - pedals.size() - wheels.size()]->value() != wanted.value) {
        // Reached only when the value differs, so a slider that did not move gets no setValue
        // call.
        sliders[i - pedals.size() - wheels.size()]->setValue(wanted.value);
      }
      break;
    }
  }
}

// The seed and game version come from the caller's header. Its level and stage are replaced once a
// level scene starts, and no file is made before then.
InputRecorder& InputRecorder::record(World& world, std::filesystem::path file, RecordingHeader header,
                                     LevelTest isLevel, StageOf stageOf) {
  auto& r = world.addSystem<InputRecorder>();
  r.mode_ = Mode::Record;
  r.file_ = std::move(file);
  r.header_ = std::move(header);
  r.isLevel_ = std::move(isLevel);
  r.stageOf_ = std::move(stageOf);
  return r;
}

InputRecorder& InputRecorder::replay(World& world, InputRecording recording) {
  auto& r = world.addSystem<InputRecorder>();
  r.mode_ = Mode::Replay;
  // Copied before the next line moves the recording away.
  r.header_ = recording.header;
  r.replay_ = std::move(recording);
  return r;
}

// Waits while sceneHandle_ is 0, then handles one step per call. The call that detects the level
// also handles its first step, so no step is lost between seeding and capture.
void InputRecorder::beginFixedStep(World& world) {
  if (done_) return;
  auto* scenes = world.findSystem<SceneManager>();
  auto* input = world.findSystem<Input>();
  if (!scenes || !input) return;
  const SceneInfo& scene = scenes->activeScene();
  // Compares scene handles, not build positions, so the recorder follows the particular scene it
  // started in.
  if (sceneHandle_ != 0 && scene.handle != sceneHandle_) {
    // The level scene was left.
    if (mode_ == Mode::Record) finishRecording(world);
    done_ = true;
    return;
  }
  if (sceneHandle_ == 0) {
    // A recording asks the level test, and never starts without one. A replay waits for the build
    // position stored in its header.
    const bool starts = mode_ == Mode::Record ? isLevel_ && isLevel_(world, scene.buildIndex)
                                              : scene.buildIndex == header_.level;
    if (!starts) return;
    sceneHandle_ = scene.handle;
    // Both modes seed at the same point, before the first step is captured or applied, so random
    // draws made earlier do not shift the sequence in a replay.
    world.random().seed(header_.seed);
    if (mode_ == Mode::Record) {
      // Level and stage have to be set before the writer opens, because open writes the header at
      // once.
      header_.level = scene.buildIndex;
      header_.stage = stageOf_ ? stageOf_(world) : 0;
      std::string error;
      if (!writer_.open(file_, header_, error)) {
        world.log().error("Recording: " + error + "; nothing is recorded");
        done_ = true;
        return;
      }
      world.log().info("Recording the inputs of level " + std::to_string(header_.level) + ", stage " +
                       std::to_string(header_.stage) + " to " + file_.string());
    }
  }
  if (mode_ == Mode::Record) {
    writer_.add({input->snapshot(), captureControls(world)});
    ++step_;
    return;
  }
  if (step_ < replay_.steps.size()) {
    const RecordedStep& step = replay_.steps[step_++];
    // Keys, axes, tilt and pointers go in first, then the on-screen controls are set over them.
    input->applySnapshot(step.input);
    applyControls(world, step.controls);
    return;
  }
  // Past the end of the recording the player lets go of everything.
  input->applySnapshot({});
  std::vector<ControlState> released = captureControls(world);
  // Sliders have nothing to let go of and stay where the last step put them.
  std::erase_if(released, [](const ControlState& c) { return c.kind == ControlState::Kind::Slider; });
  for (ControlState& c : released) {
    c.held = false;
    // The wheel is set straight to the middle instead of being left to spring back. A replay of
    // three steps does this on its fourth call, and an empty one on its first.
    if (c.kind == ControlState::Kind::Wheel) c.value = 0;
  }
  applyControls(world, released);
  done_ = true;
}

// Completes the file when the game quits in the middle of a level; without the end line it would
// be refused.
void InputRecorder::applicationQuit(World& world) { stop(world); }

// The done_ and isOpen checks keep a finished recording from being completed twice, and let a stop
// before any level write nothing.
void InputRecorder::stop(World& world) {
  if (mode_ == Mode::Record && !done_ && writer_.isOpen()) finishRecording(world);
  done_ = true;
}

void InputRecorder::finishRecording(World& world) {
  std::string error;
  if (writer_.finish(error))
    world.log().info("Recording: " + std::to_string(writer_.steps()) + " steps written to " + file_.string());
  else
    world.log().error("Recording: " + error);
  // Set after a failure as well, so the recorder does not try again on later steps.
  done_ = true;
}

}  // namespace th
