#pragma once
// The figure that ants and enemies of the nest are drawn as: the picture of their kind standing
// on their cell's floor, animated by their own copy of their animation set.

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace ui {

/// Shows picture `v` of `collection` on `figure`'s sprite, drawn standing on the cell's floor
/// (the owner itself, its contacts and its bar, stays at the cell's centre); then copies the
/// animation set `set` under `owner` as `copyName`, rewrites its clips for the kind ("Idle": v,
/// v+1; "Action": v, v+2) and plays "Idle" with them on `figure`'s animator. What is missing is
/// logged in the words of `kind` ("ant", "enemy"), and the figure is left as far as it got.
void DressFigure(engine::Runtime& runtime, engine::GameObject& owner, engine::GameObject* figure,
                 const engine::GameObject* set, const char* collection, int v, const char* copyName,
                 const char* kind);

}  // namespace ui
