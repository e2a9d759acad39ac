/*
 * Fans each roster call out in a fixed order: first to the live selection panel or library, if the
 * call concerns one, then unchanged to `next`. The singletons are looked up again on every call,
 * so a panel that is absent is simply skipped and never stops the forwarding. `next` may be null,
 * which ends the chain here.
 */
#include "ants/panel_events.h"

#include "ants/choice_manager.h"
#include "ants/library_manager.h"

namespace ants {

void PanelEvents::ChoiceOne(AntTypeS type) {
  if (ChoiceManager* choice = ChoiceManager::Instance()) choice->ChoiceOne(type);
  if (next) next->ChoiceOne(type);
}

void PanelEvents::ChoiceTwo(AntTypeS type) {
  if (ChoiceManager* choice = ChoiceManager::Instance()) choice->ChoiceTwo(type);
  if (next) next->ChoiceTwo(type);
}

// Forwarded even when `hadSelection` is false, because the listeners still have the result to
// blank then.
void PanelEvents::OnChancelOne(bool hadSelection) {
  if (ChoiceManager* choice = ChoiceManager::Instance()) choice->OnChancelOne(hadSelection);
  if (next) next->OnChancelOne(hadSelection);
}

void PanelEvents::OnChancelTwo(bool hadSecond) {
  if (ChoiceManager* choice = ChoiceManager::Instance()) choice->OnChancelTwo(hadSecond);
  if (next) next->OnChancelTwo(hadSecond);
}

void PanelEvents::ShowDiscoveryAntPanel(AntTypeS type) {
  if (LibraryManager* library = LibraryManager::Instance()) library->ShowDiscoveryAntPanel(type);
  if (next) next->ShowDiscoveryAntPanel(type);
}

void PanelEvents::ChangeLibraryItem(AntTypeS type) {
  if (LibraryManager* library = LibraryManager::Instance()) library->ChangeLibraryItem(type);
  if (next) next->ChangeLibraryItem(type);
}

// From here on the calls only pass through. Without these overrides the base class's empty bodies
// would swallow them and `next` would never hear of them.
void PanelEvents::ShowEnding() {
  if (next) next->ShowEnding();
}

void PanelEvents::ResetSaveData() {
  if (next) next->ResetSaveData();
}

void PanelEvents::AntDied(AntTypeS type, engine::Vec2 where) {
  if (next) next->AntDied(type, where);
}

void PanelEvents::AntHatched(int antId) {
  if (next) next->AntHatched(antId);
}

void PanelEvents::AntsCombined(int antId, AntTypeS kindA, engine::Vec2 fromA, AntTypeS kindB,
                               engine::Vec2 fromB) {
  if (next) next->AntsCombined(antId, kindA, fromA, kindB, fromB);
}

}  // namespace ants
