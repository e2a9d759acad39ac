/*
 * Turns the game's keys into checksummed text and back, and finds which saved states can be
 * loaded. CommitGeneration hashes one header and body and stores the result twice: as a seal over
 * the live keys and as a whole copy in a rotating slot. FindSaveCandidates checks both kinds,
 * moves damaged ones to the set-aside keys and returns the rest, and RestoreGeneration writes a
 * chosen one back and seals it. Only FlushSave calls Flush, so the other functions leave that to
 * their callers.
 */
#include "frame/save_generations.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/data_pack.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace frame {
namespace {

constexpr std::string_view kSaveMagic = "formicary-save 1 ";
constexpr std::string_view kSealMagic = "formicary-seal 1 ";
constexpr std::size_t kHashDigits = 16;
constexpr std::size_t kSlots = std::size(kGenerationKeys);

// FNV-1a's step taken a 64-bit word at a time, with a shift that folds the high bits back in.
// Each step is a bijection of the running state (xor with the word, an odd multiplier, a
// xorshift), so a change to any one word, and so to any byte, always changes the result: that is
// the damage a save on disk suffers. Eight bytes a step keep a full nest's check well under a
// millisecond.
std::uint64_t Checksum(std::string_view text) {
  constexpr std::uint64_t kPrime = 1099511628211ull;
  // The length goes into the start value, so texts of different lengths start from different
  // states.
  std::uint64_t hash = 14695981039346656037ull ^ text.size();
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    // Copying avoids an unaligned read. The bytes are taken in the machine's own order, so the
    // same text hashes differently on little-endian and big-endian machines.
    std::memcpy(&word, text.data() + i, 8);
    hash = (hash ^ word) * kPrime;
    hash ^= hash >> 29;
  }
  // The last 0 to 7 bytes go in singly: a 19-byte text takes two words and then three bytes.
  for (; i < text.size(); ++i) {
    // Without the cast, a byte above 127 would be sign-extended where char is signed and give
    // another hash there.
    hash = (hash ^ static_cast<unsigned char>(text[i])) * kPrime;
    hash ^= hash >> 29;
  }
  return hash;
}

std::string HashText(std::uint64_t hash) {
  // Padded with zeros to kHashDigits, because Stamp cuts the hash out by that fixed width and
  // CommitGeneration leaves a gap of the same size.
  return fmt::format("{:016x}", hash);
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be used up: "12x" fails because ptr stops before the x, though out already
  // holds 12. A number too large for T fails through ec.
  return ec == std::errc() && ptr == end && !text.empty();
}

// The description lines every generation and seal carry.
std::string Header(const Generation& g) {
  // ReadHeader expects these names in this order, and the text is hashed, so a change here makes
  // stored saves fail. The tag must not contain a line feed, as it ends its field.
  return fmt::format("seq {}\ntag {}\nday {}\nat {}\n", g.seq, g.tag, g.day, g.savedAt);
}

// Each entry is a line with key, kind and length, then the value and a line feed. The number 42
// under antIdCount gives "antIdCount i 2" followed by "42"; an absent key gets kind "-", length 0
// and an empty value. The length marks where a value ends, so texts may contain line feeds
// themselves.
void AppendBody(std::string& out, const Generation& g) {
  for (const auto& [key, value] : g.values) {
    if (!value) {
      fmt::format_to(std::back_inserter(out), "{} - 0\n\n", key);
    } else if (const auto* number = std::get_if<std::int32_t>(&*value)) {
      const std::string digits = std::to_string(*number);
      fmt::format_to(std::back_inserter(out), "{} i {}\n{}\n", key, digits.size(), digits);
    } else {
      const std::string& text = std::get<std::string>(*value);
      fmt::format_to(std::back_inserter(out), "{} s {}\n", key, text.size());
      out += text;
      out += '\n';
    }
  }
}

// The same body, read straight from the store's keys without copying them first.
void AppendBodyOf(std::string& out, const engine::KeyValueStore& store) {
  // Must give the same bytes as AppendBody does for a captured generation, since RestoreGeneration
  // hashes through one and SealHolds checks through the other. The order of kGameKeys is therefore
  // part of the checksum.
  for (const char* key : kGameKeys) {
    if (const std::string* text = store.FindString(key)) {
      fmt::format_to(std::back_inserter(out), "{} s {}\n", key, text->size());
      out += *text;
      out += '\n';
    } else if (const auto number = store.GetInt(key)) {
      const std::string digits = std::to_string(*number);
      fmt::format_to(std::back_inserter(out), "{} i {}\n{}\n", key, digits.size(), digits);
    } else {
      fmt::format_to(std::back_inserter(out), "{} - 0\n\n", key);
    }
  }
}

std::size_t StoredSize(const engine::KeyValueStore& store) {
  // Only an estimate for reserving memory: 64 bytes per text entry for its key line, and 1024 for
  // the header, numbers and absent keys. Too low a figure costs a reallocation, nothing more.
  std::size_t size = 0;
  for (const char* key : kGameKeys)
    if (const std::string* text = store.FindString(key)) size += text->size() + 64;
  return size + 1024;
}

// Reads one line from `text` at `pos`; none at the end or without a line feed.
std::optional<std::string_view> Line(std::string_view text, std::size_t& pos) {
  const std::size_t end = text.find('\n', pos);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view line = text.substr(pos, end - pos);
  pos = end + 1;
  return line;
}

// Reads the four description lines into g; false when they are not there.
bool ReadHeader(std::string_view text, std::size_t& pos, Generation& g) {
  const char* names[] = {"seq ", "tag ", "day ", "at "};
  std::string_view fields[4];
  for (int i = 0; i < 4; ++i) {
    auto line = Line(text, pos);
    if (!line || !line->starts_with(names[i])) return false;
    fields[i] = line->substr(std::string_view(names[i]).size());
  }
  // The tag is set before the numbers are parsed, so g may be half filled when this returns false;
  // the callers here discard it then.
  g.tag = std::string(fields[1]);
  return ParseNumber(fields[0], g.seq) && ParseNumber(fields[2], g.day) &&
         ParseNumber(fields[3], g.savedAt);
}

// The checksum text at the start of a seal or a copy, and where the checked part begins.
std::optional<std::string_view> Stamp(std::string_view text, std::string_view magic,
                                      std::size_t& pos) {
  // The size is tested before the line feed is looked up, which keeps the index inside a text that
  // was cut short.
  if (!text.starts_with(magic) || text.size() < magic.size() + kHashDigits + 1 ||
      text[magic.size() + kHashDigits] != '\n')
    return std::nullopt;
  // Both magics have 17 characters, so the checked part begins at 17 + 16 + 1 = 34.
  pos = magic.size() + kHashDigits + 1;
  return text.substr(magic.size(), kHashDigits);
}

struct Seal {
  Generation described;  // no values
  std::string hash;
};

std::optional<Seal> ReadSeal(std::string_view text) {
  // Reads the seal's form only. Whether its hash is right can be told only against the live keys,
  // which SealHolds does.
  std::size_t pos = 0;
  const auto hash = Stamp(text, kSealMagic, pos);
  Seal seal;
  if (!hash || !ReadHeader(text, pos, seal.described) || pos != text.size()) return std::nullopt;
  seal.hash = std::string(*hash);
  return seal;
}

std::string SealText(const Generation& g, const std::string& hash) {
  return std::string(kSealMagic) + hash + "\n" + Header(g);
}

// The header and body of g, and their checksum.
std::pair<std::string, std::string> Checked(const Generation& g) {
  // The description is hashed along with the values, so an altered day or sequence number breaks
  // the checksum too.
  std::string checked = Header(g);
  AppendBody(checked, g);
  std::string hash = HashText(Checksum(checked));
  return {std::move(checked), std::move(hash)};
}

// The sequence number a stored seal or copy claims, without checking it.
std::optional<std::int64_t> PeekSeq(std::string_view text) {
  std::size_t pos = 0;
  // Either magic will do, so this serves seals and copies alike. It also runs on copies whose
  // checksum failed, where the number itself may be damaged.
  if (!Stamp(text, kSaveMagic, pos) && !Stamp(text, kSealMagic, pos)) return std::nullopt;
  Generation g;
  if (!ReadHeader(text, pos, g)) return std::nullopt;
  return g.seq;
}

// Whether the game's keys are what `seal` describes.
bool SealHolds(const engine::KeyValueStore& store, const Seal& seal) {
  std::string checked;
  checked.reserve(StoredSize(store));
  checked = Header(seal.described);
  // The seal's own description goes in front of the live values, so a change in either makes the
  // hash differ.
  AppendBodyOf(checked, store);
  return HashText(Checksum(checked)) == seal.hash;
}

void DeleteGameKeys(engine::KeyValueStore& store) {
  for (const char* key : kGameKeys) store.DeleteKey(key);
}

// The keys whose values differ between two generations, for the log.
std::string DifferingKeys(const Generation& a, const Generation& b) {
  std::string names;
  // Compares by position, which relies on both lists following the order of kGameKeys. No name is
  // found when the values agree and only the seal's hash or description is off.
  for (std::size_t i = 0; i < a.values.size() && i < b.values.size(); ++i) {
    if (a.values[i] == b.values[i]) continue;
    if (!names.empty()) names += ", ";
    names += a.values[i].first;
  }
  return names.empty() ? "no key differs from its copy" : names;
}

}  // namespace

std::int32_t StoredDay(const engine::KeyValueStore& store) {
  const auto record = engine::DecodeDataPackString(store.GetString("UserManager"));
  return record ? record->GetInt("dayCount").value_or(0) : 0;
}

Generation CaptureGeneration(const engine::KeyValueStore& store, std::int64_t seq, std::string tag,
                             std::int64_t savedAt) {
  Generation g;
  g.seq = seq;
  g.tag = std::move(tag);
  g.day = StoredDay(store);
  g.savedAt = savedAt;
  g.values.reserve(std::size(kGameKeys));
  for (const char* key : kGameKeys) {
    std::optional<engine::StoreValue> value;
    if (auto number = store.GetInt(key))
      value = *number;
    else if (auto text = store.GetStringOpt(key))
      value = std::move(*text);
    // An absent key still gets an entry, so that RestoreGeneration deletes it instead of leaving a
    // value from another generation in place.
    g.values.emplace_back(key, std::move(value));
  }
  return g;
}

std::string EncodeGeneration(const Generation& generation) {
  auto [checked, hash] = Checked(generation);
  std::string text;
  text.reserve(kSaveMagic.size() + hash.size() + 1 + checked.size());
  text += kSaveMagic;
  text += hash;
  text += '\n';
  text += checked;
  return text;
}

std::optional<Generation> DecodeGeneration(std::string_view text, std::string* why) {
  auto fail = [why](std::string reason) -> std::optional<Generation> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  std::size_t pos = 0;
  const auto hash = Stamp(text, kSaveMagic, pos);
  if (!hash) return fail("it is not a saved generation");
  // Checked before any parsing, so the failures below concern text whose bytes match their
  // checksum but whose layout does not fit.
  if (HashText(Checksum(text.substr(pos))) != *hash) return fail("its checksum does not hold");
  Generation g;
  if (!ReadHeader(text, pos, g)) return fail("its description cannot be read");
  while (pos < text.size()) {
    const auto line = Line(text, pos);
    if (!line) return fail("an entry is cut short");
    const std::size_t first = line->find(' ');
    const std::size_t second = line->find(' ', first + 1);
    std::size_t length = 0;
    // The kind must be a single character: in "antIdCount i 2" the spaces are at 10 and 12. The
    // length is compared with what remains rather than added to pos, so a huge one cannot
    // overflow, and one more byte must be left for the closing line feed.
    if (first == std::string_view::npos || second != first + 2 ||
        !ParseNumber(line->substr(second + 1), length) || length > text.size() - pos ||
        text.size() - pos - length < 1 || text[pos + length] != '\n')
      return fail("an entry cannot be read");
    const std::string_view value = text.substr(pos, length);
    pos += length + 1;
    std::string key(line->substr(0, first));
    std::optional<engine::StoreValue> parsed;
    const char kind = (*line)[first + 1];
    if (kind == 'i') {
      std::int32_t number = 0;
      if (!ParseNumber(value, number)) return fail("the number under " + key + " is damaged");
      parsed.emplace(std::in_place_index<0>, number);
    } else if (kind == 's') {
      // Index 1 is the text and 0 the number. Building in place allows the string to be made from
      // a string_view, which does not convert implicitly.
      parsed.emplace(std::in_place_index<1>, value);
    } else if (kind != '-') {
      return fail("an entry has an unknown kind");
    }
    // For kind "-" parsed is still empty here, which records the key as absent.
    g.values.emplace_back(std::move(key), std::move(parsed));
  }
  return g;
}

engine::StoreFailure FlushSave(engine::KeyValueStore& store) {
  if (store.Flush()) return engine::StoreFailure::none;
  if (store.ReadOnly()) return engine::StoreFailure::none;
  const engine::StoreFailure why = store.LastFailure();
  // A failed flush with no stated reason must not come back as none, which means the save was
  // written.
  return why == engine::StoreFailure::none ? engine::StoreFailure::other : why;
}

std::int64_t NextGenerationSeq(const engine::KeyValueStore& store) {
  // The day-start copy counts as well as the seal and the slots, so its number is not given out
  // again. Texts without a readable header are passed over, and a store with no generation yields
  // 1.
  std::int64_t highest = 0;
  auto consider = [&](const char* key) {
    if (const std::string* text = store.FindString(key))
      if (auto seq = PeekSeq(*text)) highest = std::max(highest, *seq);
  };
  consider(kSealKey);
  consider(kDayStartKey);
  for (const char* key : kGenerationKeys) consider(key);
  return highest + 1;
}

Generation CommitGeneration(engine::KeyValueStore& store, std::string tag, std::int64_t now) {
  Generation g;
  g.seq = NextGenerationSeq(store);
  g.tag = std::move(tag);
  g.day = StoredDay(store);
  g.savedAt = now;
  // The copy is made straight from the keys: a full nest is some 120 KB, copied once.
  std::string copy;
  copy.reserve(kSaveMagic.size() + kHashDigits + 1 + StoredSize(store));
  copy += kSaveMagic;
  // Holds the place of the 16 digits and the line feed. The hash is known only once the rest is
  // written, and filling it in afterwards does not shift the body.
  copy.append(kHashDigits + 1, ' ');
  const std::size_t checkedFrom = copy.size();
  copy += Header(g);
  AppendBodyOf(copy, store);
  const std::string hash = HashText(Checksum(std::string_view(copy).substr(checkedFrom)));
  copy.replace(kSaveMagic.size(), kHashDigits, hash);
  copy[kSaveMagic.size() + kHashDigits] = '\n';
  // One hash serves both, because the copy's header and body are the same bytes that SealHolds
  // rebuilds from the seal and the live keys.
  store.SetString(kSealKey, SealText(g, hash));
  // Sequence 7 goes to index 1, 8 to index 2 and 9 to index 0, so successive saves take the slots
  // in turn.
  store.SetString(kGenerationKeys[static_cast<std::size_t>(g.seq) % kSlots], std::move(copy));
  // Only the description is filled in; values stays empty.
  return g;
}

std::vector<SaveCandidate> FindSaveCandidates(engine::KeyValueStore& store,
                                              std::int64_t* newestDamaged) {
  std::vector<SaveCandidate> found;
  auto damaged = [newestDamaged](std::int64_t seq) {
    if (newestDamaged) *newestDamaged = std::max(*newestDamaged, seq);
  };
  // The copies are read before the live keys, because a broken seal is compared with the copy of
  // the same number to name the differing keys.
  for (const char* key : kGenerationKeys) {
    const auto text = store.GetStringOpt(key);
    if (!text) continue;
    std::string why;
    if (auto g = DecodeGeneration(*text, &why)) {
      found.push_back({std::move(*g), key, false});
      continue;
    }
    engine::Log::Warning(
        fmt::format("the saved copy {} is damaged ({}): it is set aside", key, why));
    // The header may still be readable though the checksum failed; if not, the copy counts as
    // sequence 0.
    damaged(PeekSeq(*text).value_or(0));
    SetAside(store, *text);
    store.DeleteKey(key);
  }

  std::optional<SaveCandidate> live;
  if (const auto sealText = store.GetStringOpt(kSealKey)) {
    const auto seal = ReadSeal(*sealText);
    Generation keys = CaptureGeneration(store, seal ? seal->described.seq : 0,
                                        seal ? seal->described.tag : "damaged",
                                        seal ? seal->described.savedAt : 0);
    // The hash was made with the seal's day, so that one replaces the day worked out from the
    // keys.
    if (seal) keys.day = seal->described.day;
    if (seal && SealHolds(store, *seal)) {
      live = SaveCandidate{std::move(keys), kSealKey, false};
    } else {
      std::string differing = seal ? "no whole copy of it to compare" : "the seal cannot be read";
      for (const SaveCandidate& copy : found)
        if (seal && copy.generation.seq == seal->described.seq)
          differing = DifferingKeys(keys, copy.generation);
      engine::Log::Warning(
          fmt::format("the saved game's keys do not match their checksum (generation {}; {}): "
                      "they are set aside",
                      seal ? seal->described.seq : 0, differing));
      damaged(keys.seq);
      // Encoding gives the text a fresh checksum, so it will decode again later; that vouches for
      // the keys as found, not for the save they came from. It has to happen before the keys are
      // deleted.
      SetAside(store, EncodeGeneration(keys));
      store.DeleteKey(kSealKey);
      DeleteGameKeys(store);
    }
  } else if (!store.GetString("antData").empty()) {
    // Written before saves were sealed: it can only be taken as it stands, after every copy.
    live = SaveCandidate{CaptureGeneration(store, 0, kNestTag, 0), kSealKey, true};
  }

  std::stable_sort(found.begin(), found.end(), [](const SaveCandidate& a, const SaveCandidate& b) {
    return a.generation.seq > b.generation.seq;
  });
  if (live && !live->unsealed) {
    // The live keys and their own copy are one generation, so the copy is dropped. The live one
    // then goes first whatever its number: after RestoreGeneration has brought back number 4, it
    // still precedes a copy numbered 6.
    std::erase_if(found,
                  [&](const SaveCandidate& c) { return c.generation.seq == live->generation.seq; });
    found.insert(found.begin(), std::move(*live));
  } else if (live) {
    found.push_back(std::move(*live));
  }
  return found;
}

bool HasReadableGeneration(const engine::KeyValueStore& store) {
  for (const char* key : kGenerationKeys)
    if (const std::string* text = store.FindString(key); text && DecodeGeneration(*text))
      return true;
  if (const std::string* sealText = store.FindString(kSealKey)) {
    const auto seal = ReadSeal(*sealText);
    // A seal that is present decides the answer. If it does not hold, the roster below is not
    // consulted, just as FindSaveCandidates discards such keys.
    return seal && SealHolds(store, *seal);
  }
  // Written before saves were sealed: a stored roster is the colony, as the title always held.
  return !store.GetString("antData").empty();
}

void RestoreGeneration(engine::KeyValueStore& store, const Generation& generation) {
  for (const auto& [key, value] : generation.values) {
    if (!value)
      store.DeleteKey(key);
    else if (const auto* number = std::get_if<std::int32_t>(&*value))
      store.SetInt(key, *number);
    else
      store.SetString(key, std::get<std::string>(*value));
  }
  // The hash is taken over the generation's own entries, while SealHolds goes through kGameKeys.
  // The seal holds only if the generation lists every game key in that order, as CaptureGeneration
  // does.
  store.SetString(kSealKey, SealText(generation, Checked(generation).second));
}

void SetAside(engine::KeyValueStore& store, std::string text) {
  // Runs from the last slot down, so each text moves on before its slot is overwritten: the second
  // goes to the third, the first to the second, the new one to the first. With all three filled,
  // the oldest is lost.
  for (std::size_t i = std::size(kSetAsideKeys) - 1; i > 0; --i) {
    if (auto older = store.GetStringOpt(kSetAsideKeys[i - 1]))
      store.SetString(kSetAsideKeys[i], std::move(*older));
  }
  store.SetString(kSetAsideKeys[0], std::move(text));
}

void SetAsideCandidate(engine::KeyValueStore& store, const SaveCandidate& candidate) {
  // Stored before the deletions below, so the generation stays in the store under a set-aside key.
  SetAside(store, EncodeGeneration(candidate.generation));
  for (const char* key : kGenerationKeys) {
    const auto text = store.GetStringOpt(key);
    if (text && PeekSeq(*text) == candidate.generation.seq) store.DeleteKey(key);
  }
  // The seal and the game's keys go whichever source the candidate names, so they must hold
  // nothing still wanted.
  store.DeleteKey(kSealKey);
  DeleteGameKeys(store);
}

void ForgetGenerations(engine::KeyValueStore& store) {
  // The game's keys stay. A roster left in them without a seal is afterwards taken for a save from
  // before sealing, so a caller dropping a colony must clear them as well.
  store.DeleteKey(kSealKey);
  for (const char* key : kGenerationKeys) store.DeleteKey(key);
}

std::string KeepUnreadableData(engine::KeyValueStore& store, std::int64_t now) {
  std::string kept;
  bool anyKey = false;
  for (const char* key : kGameKeys) anyKey = anyKey || store.HasKey(key);
  // Sequence 0 lies below every number NextGenerationSeq gives out. The set-aside texts are then
  // appended one after another, each beginning with its own magic.
  if (anyKey) kept += EncodeGeneration(CaptureGeneration(store, 0, "unreadable", now));
  for (const char* key : kSetAsideKeys)
    if (auto text = store.GetStringOpt(key)) kept += *text;
  if (kept.empty()) return {};

  const std::string folder = store.Folder();
  if (folder.empty()) {
    store.SetString("saveUnreadable", std::move(kept));
    return "saveUnreadable";
  }
  const engine::LocalTime t = engine::ToLocalTime(now);
  const std::filesystem::path path =
      std::filesystem::path(folder) /
      fmt::format("formicary-unreadable-{:04}{:02}{:02}-{:02}{:02}{:02}.txt", t.year, t.month,
                  t.day, t.hour, t.minute, t.second);
  // Binary mode keeps line feeds as they are; translating them would upset the stored lengths and
  // checksums.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << kept;
  // Closed before the test, because buffered bytes may fail to reach the disk only at this point,
  // and close reports that in the stream's state.
  out.close();
  if (!out) {
    engine::Log::Error(
        fmt::format("could not write {}: the unreadable save stays in the store "
                    "under saveUnreadable",
                    path.string()));
    store.SetString("saveUnreadable", std::move(kept));
    return "saveUnreadable";
  }
  return path.string();
}

}  // namespace frame
