#include "ui/language_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

namespace ui {
namespace {

int LineOf(const std::string& text, std::ptrdiff_t offset) {
  offset = std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// An entry's value is every piece of text inside its element, nested ones included, in order.
void AppendText(const pugi::xml_node& node, std::string& out) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      out += child.value();
    else if (child.type() == pugi::node_element)
      AppendText(child, out);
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
  const pugi::xml_parse_result result = document.load_buffer(
      asset.text.data(), asset.text.size(), pugi::parse_default, pugi::encoding_utf8);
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
    AppendText(entry, item.value);
    language.textKeyValueList.push_back(std::move(item));
  }
  return language;
}

}  // namespace ui
