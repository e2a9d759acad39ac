#include "ui/language_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

#include "engine/log.h"

namespace ui {
namespace {

int LineOf(const std::string& text, std::ptrdiff_t offset) {
  offset = std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// The length at which a UTF-8 text may be cut without splitting a letter: at most `limit`.
std::size_t CutPoint(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

// An entry's value is every piece of text inside its element, nested ones included, in
// document order; whitespace between nested elements counts too ("<b>A</b> <i>B</i>" is
// "A B"). The walk follows the tree's own links instead of recursing, so no depth of nesting
// can exhaust the stack, and it stops gathering once the value is over the cap.
void AppendText(const pugi::xml_node& entry, std::string& out, std::size_t cap) {
  pugi::xml_node node = entry.first_child();
  while (node && out.size() <= cap) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out += node.value();
    if (node.type() == pugi::node_element && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != entry && !node.next_sibling()) node = node.parent();
    if (node == entry) break;
    node = node.next_sibling();
  }
}

bool ParseId(const char* text, std::int32_t& out) {
  const char* end = text + std::char_traits<char>::length(text);
  auto [ptr, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && ptr == end && ptr != text;
}

}  // namespace

std::optional<Language> ReadLanguageFile(const TextAsset& asset, std::string* error) {
  auto fail = [&](int line, const std::string& why) -> std::optional<Language> {
    if (error) *error = fmt::format("{}:{}: {}", asset.name, line, why);
    return std::nullopt;
  };
  pugi::xml_document document;
  // Whitespace-only text is kept: inside an entry it is part of the value.
  const pugi::xml_parse_result result =
      document.load_buffer(asset.text.data(), asset.text.size(),
                           pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  if (!result) return fail(LineOf(asset.text, result.offset), result.description());

  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "Language")
    return fail(LineOf(asset.text, root.offset_debug()), "the root element is not Language");
  Language language;
  if (!ParseId(root.attribute("ID").value(), language.languageID))
    return fail(LineOf(asset.text, root.offset_debug()), "Language has no integer ID");
  language.languageString = root.attribute("LANG").value();
  for (pugi::xml_node entry : root.children()) {
    if (entry.type() != pugi::node_element) continue;
    TextKeyValue item;
    item.key = entry.attribute("key").value();
    AppendText(entry, item.value, kMaxEntryBytes);
    if (item.value.size() > kMaxEntryBytes) {
      item.value.resize(CutPoint(item.value, kMaxEntryBytes));
      engine::Log::Warning(fmt::format("{}:{}: the text of \"{}\" is cut to its first {} bytes",
                                       asset.name, LineOf(asset.text, entry.offset_debug()),
                                       item.key, item.value.size()));
    }
    language.textKeyValueList.push_back(std::move(item));
  }
  return language;
}

}  // namespace ui
