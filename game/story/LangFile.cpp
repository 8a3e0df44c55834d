/*
 * Parses the language XML into one string map per child element of the root, logging faults with
 * their line and carrying on. A parse error still leaves a partial tree: the entry cut off by it
 * is marked first, then the sections are read and that entry is left out. Line numbers come from
 * an index of newline offsets built over the same text. The first section and the first id of a
 * given name win over later ones.
 */
#include "game/story/LangFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace game {

namespace {

/// The entry attribute that holds the string id.
constexpr const char* kIdAttribute = "name";
constexpr const char* kBlank = " \t\r\n";

/// Turns pugixml's byte offsets into 1-based line numbers.
class LineIndex {
public:
  // Offsets are stored in rising order, which the binary search in `lineOf` relies on.
  explicit LineIndex(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') newlines_.push_back(i);
  }
  int lineOf(std::ptrdiff_t offset) const {
    auto at = static_cast<size_t>(std::max<std::ptrdiff_t>(offset, 0));
    return static_cast<int>(std::lower_bound(newlines_.begin(), newlines_.end(), at) - newlines_.begin()) + 1;
  }

private:
  std::vector<size_t> newlines_;
};

bool isText(const pugi::xml_node& node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

bool isBlank(std::string_view text) {
  return text.find_first_not_of(kBlank) == std::string_view::npos;
}

/// All text inside `node`, nested elements included, in document order. Walks the tree without
/// recursion: the file comes from outside and may nest as deep as it likes.
void appendText(const pugi::xml_node& node, std::string& out) {
  // An element without children gives a null node here and adds nothing. For a<b>c</b>d the walk
  // goes down into b, climbs back out and yields "acd".
  pugi::xml_node at = node.first_child();
  while (at) {
    if (isText(at)) out += at.value();
    if (at.type() == pugi::node_element && at.first_child()) {
      at = at.first_child();
      continue;
    }
    while (at != node && !at.next_sibling()) at = at.parent();
    // Climbing back to `node` means its subtree is done; going on would collect text from the
    // entries that follow it.
    if (at == node) break;
    at = at.next_sibling();
  }
}

// One-shot parser for a single text. It keeps views and a log reference, not copies, so the
// caller's buffers must outlive it.
class Parser {
public:
  Parser(std::string_view text, std::string_view fileName, th::Log& log)
      : text_(text), fileName_(fileName), log_(log), lines_(text) {}

  LangFile run() {
    LangFile file;
    pugi::xml_document document;
    // Comments are dropped by default and are kept here so that `readSection` can report them. The
    // whitespace option keeps a blank text that is its element's only child, so an entry holding
    // just a space keeps that space.
    const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result = document.load_buffer(text_.data(), text_.size(), options, pugi::encoding_utf8);
    if (!result) {
      error(result.offset, std::string("malformed XML: ") + result.description() +
                               "; only the entries before this point are kept");
      // Has to run before the sections are read, because `readSection` skips the entry marked
      // here.
      markUnfinished(document, result.offset);
    }
    pugi::xml_node root = document.document_element();
    if (!root) {
      log_.error("lang: " + std::string(fileName_) + ": no root element; the table is empty");
      return file;
    }
    for (const pugi::xml_node& section : root.children()) {
      if (section.type() != pugi::node_element) continue;
      // The section is added before its entries are read, so an element without good entries is
      // still found, as an empty map.
      auto [it, added] = file.sections.try_emplace(section.name());
      if (!added) {
        error(section.offset_debug(), "duplicate section \"" + std::string(section.name()) +
                                          "\"; the first one is used");
        continue;
      }
      readSection(section, it->second);
    }
    return file;
  }

private:
  void readSection(const pugi::xml_node& section, LangStrings& strings) {
    const std::string sectionName = section.name();
    std::unordered_map<std::string, int> firstLine;
    std::string previousId;
    // Captures by reference, so each message names the id most recently kept at the time of the
    // call.
    auto where = [&] {
      return " in section \"" + sectionName + "\"" +
             (previousId.empty() ? std::string(" before the first id") : " after id \"" + previousId + "\"");
    };
    for (const pugi::xml_node& entry : section.children()) {
      if (entry.type() == pugi::node_comment) {
        error(entry.offset_debug(), "comment" + where() + "; skipped");
        continue;
      }
      if (isText(entry)) {
        // The reported offset is moved past leading blanks, so the line is that of the visible
        // text and not of the line break before it. The blank check comes first, which guarantees
        // that a non-blank character is found.
        const std::string_view loose = entry.value();
        if (!isBlank(loose))
          error(entry.offset_debug() + static_cast<std::ptrdiff_t>(loose.find_first_not_of(kBlank)),
                "loose text" + where() + "; skipped");
        continue;
      }
      if (entry.type() != pugi::node_element) continue;
      // Already logged by `markUnfinished`; after a clean parse the marker is null and matches no
      // entry.
      if (unfinished_ == entry) continue;
      pugi::xml_attribute id = entry.attribute(kIdAttribute);
      if (!id) {
        error(entry.offset_debug(), "entry without a name attribute" + where() + "; skipped");
        continue;
      }
      const int line = lines_.lineOf(entry.offset_debug());
      // Remembers the line as well as the id, so a later duplicate can point to the entry that was
      // kept.
      auto [seen, fresh] = firstLine.try_emplace(id.value(), line);
      if (!fresh) {
        error(entry.offset_debug(), "duplicate id \"" + std::string(id.value()) + "\" in section \"" +
                                        sectionName + "\" (first at line " + std::to_string(seen->second) +
                                        ", which is kept); skipped");
        continue;
      }
      std::string text;
      appendText(entry, text);
      strings.emplace(id.value(), std::move(text));
      // Updated only for kept entries, so messages refer to an id that is really in the table.
      previousId = id.value();
    }
  }

  /// After a parse error the elements still open at the error are cut short: the entry among them
  /// (if its closing tag was never reached) must not be taken as a good one.
  void markUnfinished(const pugi::xml_document& document, std::ptrdiff_t errorOffset) {
    // Only the last child at each level can still be open where parsing stopped, so the last entry
    // of the last section is the one candidate.
    pugi::xml_node root = document.document_element();
    pugi::xml_node section = root ? root.last_child() : pugi::xml_node();
    pugi::xml_node entry = section ? section.last_child() : pugi::xml_node();
    if (!entry || entry.type() != pugi::node_element) return;
    const auto start = static_cast<size_t>(entry.offset_debug());
    const auto end = std::min(static_cast<size_t>(std::max<std::ptrdiff_t>(errorOffset, 0)), text_.size());
    // The range check keeps `substr` from throwing when the start lies beyond the text; the empty
    // span then counts as unfinished.
    const std::string_view span = start < end ? text_.substr(start, end - start) : std::string_view{};
    // The entry is complete if its first tag ends in "/>" or its closing tag occurs before the
    // error. A span such as entry name="a">Hi has neither and is marked, while entry
    // name="a">Hi</entry passes.
    const size_t tagEnd = span.find('>');
    const bool selfClosing = tagEnd != std::string_view::npos && tagEnd > 0 && span[tagEnd - 1] == '/';
    if (selfClosing || span.find("</" + std::string(entry.name())) != std::string_view::npos) return;
    unfinished_ = entry;
    error(entry.offset_debug(), "entry \"" + std::string(entry.attribute(kIdAttribute).value()) +
                                    "\" is cut short by the XML error; skipped");
  }

  void error(std::ptrdiff_t offset, const std::string& what) {
    log_.error("lang: " + std::string(fileName_) + ":" + std::to_string(lines_.lineOf(offset)) + ": " + what);
  }

  std::string_view text_;
  std::string_view fileName_;
  th::Log& log_;
  LineIndex lines_;
  pugi::xml_node unfinished_;
};

}  // namespace

// The name must match exactly, case included. The pointer leads into this object's map, so it is
// good only while the file lives.
const LangStrings* LangFile::find(std::string_view language) const {
  auto it = sections.find(std::string(language));
  return it == sections.end() ? nullptr : &it->second;
}

LangFile parseLangFile(std::string_view text, std::string_view fileName, th::Log& log) {
  return Parser(text, fileName, log).run();
}

}  // namespace game
