#pragma once
// One line of a card as the claim sees it: the marked numbers at the line's grid places, in the
// line's own order (five for a row, a column or a diagonal, four for the corners). The numbers
// live inside the value, so rebuilding the qualifying lines every frame allocates nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

namespace game {

class BingoLine {
  public:
    static constexpr std::size_t kMaxLength = 5;

    BingoLine() = default;
    BingoLine(std::initializer_list<std::int32_t> numbers) {
        for (std::int32_t n : numbers)
            push_back(n);
    }

    void push_back(std::int32_t number) {
        if (size_ == kMaxLength) throw std::length_error("A bingo line holds at most five numbers");
        numbers_[size_++] = number;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::int32_t operator[](std::size_t i) const { return numbers_[i]; }
    const std::int32_t* begin() const { return numbers_.data(); }
    const std::int32_t* end() const { return numbers_.data() + size_; }

    // Same numbers in the same order.
    friend bool operator==(const BingoLine& a, const BingoLine& b) {
        if (a.size_ != b.size_) return false;
        for (std::size_t i = 0; i < a.size_; ++i) {
            if (a.numbers_[i] != b.numbers_[i]) return false;
        }
        return true;
    }

  private:
    std::array<std::int32_t, kMaxLength> numbers_{};
    std::size_t size_ = 0;
};

}  // namespace game
