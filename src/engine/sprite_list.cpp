#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/render.h"

namespace engine {

struct SpriteList::Store {
  std::vector<Image> images;
  Paint paint;  // empty when every picture is given
  // One flag a picture: painting is done once, also if two threads ask at the same time.
  std::unique_ptr<std::once_flag[]> painted;
};

SpriteList::SpriteList() : SpriteList(std::vector<Image>{}) {}

SpriteList::SpriteList(std::vector<Image> images) : store_(std::make_shared<Store>()) {
  store_->images = std::move(images);
}

SpriteList::SpriteList(std::initializer_list<Image> images)
    : SpriteList(std::vector<Image>(images)) {}

SpriteList::SpriteList(std::size_t count, Paint paint) : store_(std::make_shared<Store>()) {
  store_->images.resize(count);
  store_->paint = std::move(paint);
  store_->painted = std::make_unique<std::once_flag[]>(count);
}

std::size_t SpriteList::size() const {
  return store_->images.size();
}

const Image& SpriteList::operator[](std::size_t index) const {
  Store& store = *store_;
  if (store.paint)
    std::call_once(store.painted[index],
                   [&store, index] { store.images[index] = store.paint(index); });
  return store.images[index];
}

const Image& SpriteList::at(std::size_t index) const {
  if (index >= size()) throw std::out_of_range("no sprite at that index");
  return (*this)[index];
}

}  // namespace engine
