/*
 * Keeps up to Capacity elements in an array with a one-byte count. Only the first size_ slots are
 * content: removal lowers the count and leaves old values behind, and iteration and comparison
 * stop at size_. Limits are checked by assert alone, so callers must make sure of room or content
 * beforehand.
 */
#pragma once
// A list with its storage inline: positions are copied and refilled often (every move, every
// search step), and a heap allocation per column would dominate that cost.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace vantile::rules {

template <class T, std::size_t Capacity>
class FixedList {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    constexpr FixedList() = default;

    static constexpr std::size_t capacity() { return Capacity; }
    constexpr int size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr bool full() const { return size_ == static_cast<int>(Capacity); }

    // The index is not checked, and a slot from size_ on may still hold a removed element.
    constexpr T& operator[](int i) { return items_[i]; }
    constexpr const T& operator[](int i) const { return items_[i]; }
    // Needs a non-empty list; at size 0 the index would be -1.
    constexpr T& back() { return items_[size_ - 1]; }
    constexpr const T& back() const { return items_[size_ - 1]; }

    constexpr T* begin() { return items_.data(); }
    constexpr T* end() { return items_.data() + size_; }
    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + size_; }
    constexpr T* data() { return items_.data(); }
    constexpr const T* data() const { return items_.data(); }

    constexpr void clear() { size_ = 0; }
    constexpr void push_back(const T& value) {
        assert(!full());
        items_[size_++] = value;
    }
    constexpr void pop_back() {
        assert(!empty());
        --size_;
    }
    // Inserts before index (0 to size()).
    constexpr void insert(int index, const T& value) {
        assert(!full() && index >= 0 && index <= size_);
        // The destination overlaps the source one slot to the right, so the copy has to run from
        // the back. At index == size() nothing is shifted and the insert is an append.
        std::copy_backward(begin() + index, end(), end() + 1);
        items_[index] = value;
        ++size_;
    }
    constexpr void erase(int index) {
        assert(index >= 0 && index < size_);
        std::copy(begin() + index + 1, end(), begin() + index);
        --size_;
    }
    // Keeps the first n entries.
    constexpr void resize_down(int n) {
        assert(n >= 0 && n <= size_);
        size_ = static_cast<std::uint8_t>(n);
    }

    friend constexpr bool operator==(const FixedList& a, const FixedList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    // The count is a std::uint8_t and would wrap at 256.
    static_assert(Capacity < 256);
    std::array<T, Capacity> items_{};
    std::uint8_t size_ = 0;
};

}  // namespace vantile::rules
