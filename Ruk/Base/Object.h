#pragma once
// Base of the objects that lists carry beside their texts. TRukBoxed carries
// a plain value where no class of its own is worth writing.
#include <utility>

class TRukObject {
 public:
  virtual ~TRukObject() = default;
};

template <typename V>
class TRukBoxed : public TRukObject {
 public:
  explicit TRukBoxed(V value) : Value(std::move(value)) {}
  V Value;
};
