// List values: lists of signed 32-bit numbers, of doubles and of
// case-insensitive names.  A list takes only a list of its own element kind.
#pragma once

#include "platform/stl/tVector.h"
#include "platform/vtxfu/peva/tValue.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVPEVA100 {

template <class E>
class QV_PLATFORM_API tListValue final : public iValue {
 public:
  tListValue() noexcept = default;
  tValueKind kind() const noexcept override;
  int64_t asInteger() const noexcept override { return 0; }
  double asDouble() const noexcept override { return 0.0; }
  iValue* clone(nQVTRAX100::tStatus2& status) const override;
  void assign(const iValue& other, nQVTRAX100::tStatus2& status) override;

  // Appends one element; false when it cannot be allocated.
  bool append(const E& element);
  const nQVSTL100::tVector<E>& items() const noexcept { return mItems; }
  size_t size() const noexcept { return mItems.size(); }

 private:
  nQVSTL100::tVector<E> mItems;
};

using tI32ListValue = tListValue<int32_t>;
using tF64ListValue = tListValue<double>;
using tNameListValue = tListValue<nQVVTXS100::tCaseInsensitiveBasicString>;

extern template class tListValue<int32_t>;
extern template class tListValue<double>;
extern template class tListValue<nQVVTXS100::tCaseInsensitiveBasicString>;

}  // namespace nQVPEVA100
