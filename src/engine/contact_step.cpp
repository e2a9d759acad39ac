#include "engine/contact_step.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/components.h"
#include "engine/guarded.h"

namespace engine {

void ContactStep::Run(const std::vector<TriggerVolume*>& triggers) {
  std::vector<TriggerVolume*>& volumes = contactVolumes_;
  std::vector<ContactBox>& boxes = contactBoxes_;
  volumes.clear();
  boxes.clear();
  // The kinds of volume (layer and mask) present, and whether each meets any of them: a volume
  // whose kind meets nothing present (every ant, while no food or enemy is in the nest) needs
  // no box. Kinds are told from the volumes themselves; whether a volume's object is shown is
  // asked only where it matters (once for a kind to be present, then for the volumes that need
  // boxes), so a crowd of ants meeting nothing costs one look at each ant's volume.
  using Layers = ContactLayers;
  std::vector<Layers>& layers = contactLayers_;
  std::vector<Candidate>& candidates = contactCandidates_;
  layers.clear();
  candidates.clear();
  for (TriggerVolume* t : triggers) {
    if (!t->IsAlive() || !t->enabled) continue;
    const auto l = std::find_if(layers.begin(), layers.end(), [t](const Layers& x) {
      return x.layer == t->contactLayer && x.mask == t->contactMask;
    });
    const auto kind = static_cast<std::uint32_t>(l - layers.begin());
    if (l == layers.end()) layers.push_back({t->contactLayer, t->contactMask, false, false});
    candidates.push_back({t, kind});
  }
  auto shown = [](const TriggerVolume& t) {
    const GameObject& o = t.gameObject();
    return o.activeInHierarchy() && !o.IsTemplate();
  };
  for (const Candidate& c : candidates) {
    Layers& l = layers[c.kind];
    if (!l.present && shown(*c.volume)) l.present = true;
  }
  for (Layers& a : layers)
    for (const Layers& b : layers)
      a.meets = a.meets || (a.present && b.present && (a.layer & b.mask) && (b.layer & a.mask));
  for (const Candidate& c : candidates) {
    TriggerVolume* t = c.volume;
    if (!layers[c.kind].meets || !shown(*t)) continue;
    volumes.push_back(t);
    const GameObject& o = t->gameObject();
    const Vec2 p = o.WorldPosition();
    const Vec2 s = o.WorldScale();
    const float hw = std::abs(t->size.x * s.x) / 2, hh = std::abs(t->size.y * s.y) / 2;
    boxes.push_back({p.x - hw, p.x + hw, p.y - hh, p.y + hh, t->contactLayer, t->contactMask});
  }
  contactGrid_.Overlaps(boxes, contactPairs_);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> now;
  now.reserve(contactPairs_.size());
  struct NewPair {
    TriggerVolume* first;
    TriggerVolume* second;
  };
  std::vector<NewPair> fresh;
  for (const auto& [i, j] : contactPairs_) {
    TriggerVolume* a = volumes[i];
    TriggerVolume* b = volumes[j];
    if (&a->gameObject() == &b->gameObject()) continue;
    const std::uint64_t sa = a->Serial(), sb = b->Serial();
    const std::pair<std::uint64_t, std::uint64_t> key{std::min(sa, sb), std::max(sa, sb)};
    now.push_back(key);
    if (!std::binary_search(overlaps_.begin(), overlaps_.end(), key)) {
      if (b->gameObject().Serial() < a->gameObject().Serial()) std::swap(a, b);
      fresh.push_back({a, b});
    }
  }
  std::sort(now.begin(), now.end());
  overlaps_ = std::move(now);
  // Pairs by their objects' creation order (and, for objects with several volumes, by the
  // volumes' own), whatever order the grid found them in.
  std::sort(fresh.begin(), fresh.end(), [](const NewPair& a, const NewPair& b) {
    return std::tuple(a.first->gameObject().Serial(), a.second->gameObject().Serial(),
                      a.first->Serial(), a.second->Serial()) <
           std::tuple(b.first->gameObject().Serial(), b.second->gameObject().Serial(),
                      b.first->Serial(), b.second->Serial());
  });
  for (const NewPair& pair : fresh) {
    Ref<TriggerVolume> first(pair.first), second(pair.second);
    auto tell = [](Ref<TriggerVolume>& self, Ref<TriggerVolume>& other) {
      if (!self || !other) return;
      GameObject& me = self->gameObject();
      std::vector<Ref<Component>> targets;
      for (auto& c : me.components()) targets.emplace_back(c.get());
      for (auto& c : targets) {
        if (!c || !other || !me.activeInHierarchy() || !other->gameObject().activeInHierarchy())
          return;
        GameObject& them = other->gameObject();
        Guarded("OnContactBegin", [&] { c->OnContactBegin(them); });
      }
    };
    tell(first, second);
    tell(second, first);
  }
}

}  // namespace engine
