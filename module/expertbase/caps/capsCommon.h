// Helpers shared by the product data types: four-character tags and values
// that the product data may not state.
#pragma once

#include <cstdint>

namespace nQVTARNRLP100 {

// A four-character tag ("kora", " trn", "bren", ...), stored without a
// terminator.
struct tTag {
  char text[4];

  constexpr tTag() noexcept : text{0, 0, 0, 0} {}
  constexpr tTag(const char (&s)[5]) noexcept : text{s[0], s[1], s[2], s[3]} {}  // NOLINT: implicit

  constexpr bool equals(const char (&s)[5]) const noexcept {
    return text[0] == s[0] && text[1] == s[1] && text[2] == s[2] && text[3] == s[3];
  }
  friend constexpr bool operator==(const tTag& a, const tTag& b) noexcept {
    return a.text[0] == b.text[0] && a.text[1] == b.text[1] && a.text[2] == b.text[2] && a.text[3] == b.text[3];
  }
};

// A value of the product data that is known only for some products.  Where
// the value of a product is not known, `given` is false and readers must
// not use `value` (they report an error instead of guessing).
template <class T>
struct tGiven {
  T value{};
  bool given = false;

  constexpr bool isGiven() const noexcept { return given; }
};

template <class T>
constexpr tGiven<T> known(T value) noexcept {
  return tGiven<T>{value, true};
}

// Converts to a tGiven<T> that holds no value.
struct tNotGiven {
  template <class T>
  constexpr operator tGiven<T>() const noexcept {  // NOLINT: implicit by design
    return tGiven<T>{};
  }
};
inline constexpr tNotGiven kNotGiven{};

}  // namespace nQVTARNRLP100
