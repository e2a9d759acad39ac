#pragma once
// The min-heap the path finder orders its next steps with. The order in which equal elements
// come out follows from the exact heap steps below, and the paths depend on it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Assets::modules::Astar {

/// Compares two elements with their own CompareTo (through the pointer for pointers).
template <class T>
int CompareItems(const T& a, const T& b) {
  if constexpr (std::is_pointer_v<T>) {
    return a->CompareTo(*b);
  } else {
    return a.CompareTo(b);
  }
}

/// An element's text form (through the pointer for pointers).
template <class T>
std::string ItemText(const T& item) {
  if constexpr (std::is_pointer_v<T>) {
    return item->ToString();
  } else {
    return item.ToString();
  }
}

/// A list of at most N elements kept in place: heap storage for queues whose size is bounded.
template <class T, std::size_t N>
class InlineList {
 public:
  void push_back(T item) {
    if (size_ == N) throw std::length_error("InlineList is full");
    items_[size_++] = std::move(item);
  }
  void pop_back() { --size_; }
  T& back() { return items_[size_ - 1]; }
  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }

 private:
  std::array<T, N> items_;  // only the first size_ are set
  std::conditional_t<(N < 256), std::uint8_t, std::size_t> size_ = 0;
};

/// A min-heap over elements that compare themselves; `data` is the heap array: the children of
/// index i are 2i + 1 and 2i + 2.
template <class T, class Storage = std::vector<T>>
class PriorityQueue {
 public:
  Storage data;

  /// Appends the item and moves it up while it is less than its parent.
  void Enqueue(T item) { Enqueue(std::move(item), ItemsCompare{}); }
  /// The same with the elements compared by `compare(a, b)` (negative, zero or positive, as
  /// CompareTo): for elements that are handles of what they are ordered by.
  template <class Compare>
  void Enqueue(T item, Compare&& compare) {
    data.push_back(std::move(item));
    std::ptrdiff_t c = static_cast<std::ptrdiff_t>(data.size()) - 1;
    while (c > 0) {
      const std::ptrdiff_t p = (c - 1) / 2;
      if (compare(data[Index(c)], data[Index(p)]) >= 0) break;
      std::swap(data[Index(c)], data[Index(p)]);
      c = p;
    }
  }

  /// Removes and returns the least element: the last element takes the root's place and moves
  /// down towards the lesser child while it is greater than that child.
  T Dequeue() { return Dequeue(ItemsCompare{}); }
  /// The same with the elements compared by `compare`.
  template <class Compare>
  T Dequeue(Compare&& compare) {
    if (data.empty()) throw std::out_of_range("Dequeue on an empty PriorityQueue");
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(data.size());
    T front = std::move(data[0]);
    data[0] = std::move(data[Index(n - 1)]);
    data.pop_back();
    const std::ptrdiff_t last = n - 2;
    std::ptrdiff_t p = 0;
    std::ptrdiff_t c = 1;
    while (c <= last) {
      const std::ptrdiff_t r = c + 1;
      if (r <= last && compare(data[Index(r)], data[Index(c)]) < 0) c = r;
      if (compare(data[Index(p)], data[Index(c)]) <= 0) break;
      std::swap(data[Index(p)], data[Index(c)]);
      p = c;
      c = 2 * p + 1;
    }
    return front;
  }

  /// The least element, left in place.
  const T& Peek() const {
    if (data.empty()) throw std::out_of_range("Peek on an empty PriorityQueue");
    return data[0];
  }

  /// Number of elements.
  int Count() const { return static_cast<int>(data.size()); }

  /// Each element's text followed by a space, then "count = " and the count.
  std::string ToString() const {
    std::string text;
    for (std::size_t i = 0; i < data.size(); ++i) text += ItemText(data[i]) + " ";
    return text + "count = " + std::to_string(data.size());
  }

  /// True when no element is greater than either of its children (and for an empty queue).
  bool IsConsistent() const {
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(data.size());
    for (std::ptrdiff_t p = 0; p < count; ++p) {
      const std::ptrdiff_t left = 2 * p + 1, right = 2 * p + 2;
      if (left < count && CompareItems(data[Index(p)], data[Index(left)]) > 0) return false;
      if (right < count && CompareItems(data[Index(p)], data[Index(right)]) > 0) return false;
    }
    return true;
  }

 private:
  struct ItemsCompare {
    int operator()(const T& a, const T& b) const { return CompareItems(a, b); }
  };
  static std::size_t Index(std::ptrdiff_t i) { return static_cast<std::size_t>(i); }
};

}  // namespace Assets::modules::Astar
