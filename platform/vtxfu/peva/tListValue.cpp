#include "platform/vtxfu/peva/tListValue.h"

namespace nQVPEVA100 {
namespace {

constexpr char kComponent[] = "qvvtxfu";
constexpr char kPath[] = "qvpeva\\tListValue";

template <class E>
bool holdsAll(const nQVSTL100::tVector<E>& items) {
  if constexpr (std::is_same_v<E, nQVVTXS100::tCaseInsensitiveBasicString>) {
    for (const E& e : items) {
      if (e.allocationFailed()) return false;
    }
  }
  return !items.allocationFailed();
}

}  // namespace

template <class E>
tValueKind tListValue<E>::kind() const noexcept {
  if constexpr (std::is_same_v<E, int32_t>) return tValueKind::i32List;
  if constexpr (std::is_same_v<E, double>) return tValueKind::f64List;
  return tValueKind::nameList;
}

template <class E>
bool tListValue<E>::append(const E& element) {
  if (!mItems.push_back(element)) return false;
  return holdsAll(mItems);
}

template <class E>
iValue* tListValue<E>::clone(nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  auto* copy = nQVKEVA100::newObject<tListValue<E>>(&code);
  if (copy != nullptr) {
    copy->assign(*this, status);
    if (status.isNotFatal()) return copy;
    nQVKEVA100::deleteObject(copy);
    return nullptr;
  }
  nQVTRAX100::recordPlatformStatus(status, -50352, kComponent, kPath, __LINE__);
  return nullptr;
}

template <class E>
void tListValue<E>::assign(const iValue& other, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (other.kind() != kind()) {
    nQVTRAX100::recordPlatformStatus(status, kStatusValueKindMismatch, kComponent, kPath, __LINE__);
    return;
  }
  if (&other == this) return;
  const auto& source = static_cast<const tListValue<E>&>(other).mItems;
  nQVSTL100::tVector<E> copy;
  if (!copy.assign(source.data(), source.size()) || !holdsAll(copy)) {
    nQVTRAX100::recordPlatformStatus(status, -50352, kComponent, kPath, __LINE__);
    return;
  }
  mItems.swap(copy);
}

template class tListValue<int32_t>;
template class tListValue<double>;
template class tListValue<nQVVTXS100::tCaseInsensitiveBasicString>;

}  // namespace nQVPEVA100
