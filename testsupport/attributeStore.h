// A store of attribute objects of stated value types, for tests that run
// initializer lists on a complete provider: each identifier holds an
// attribute of the type its owning expert registers (stated by the test,
// never derived from the entries), so a kind mismatch shows as an error.
//
// The store is itself a provider that records its look-ups; a test can also
// register its attributes in an expert's attribute map.
#pragma once

#include <deque>
#include <initializer_list>
#include <map>
#include <vector>

#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTEST000 {

enum class tValueType { u32, i32, u64, f64, string, stringList, observableI32, doubleVector };

struct tAttributeSpec {
  uint32_t id;
  tValueType type;
};

class tAttributeStore : public nQVQATA200::iAttributeProvider {
 public:
  using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

  tAttributeStore() = default;
  explicit tAttributeStore(std::initializer_list<tAttributeSpec> specs) { add(specs); }
  tAttributeStore(const tAttributeStore&) = delete;
  tAttributeStore& operator=(const tAttributeStore&) = delete;

  template <class tSpecs>
  void add(const tSpecs& specs) {
    for (const tAttributeSpec& s : specs) add(s.id, s.type);
  }
  void add(std::initializer_list<tAttributeSpec> specs) {
    for (const tAttributeSpec& s : specs) add(s.id, s.type);
  }

  nQVQATA200::tAttributeBase& add(uint32_t id, tValueType type) {
    nQVQATA200::tAttributeBase* a = nullptr;
    switch (type) {
      case tValueType::u32:
        a = &u32_.emplace_back(id);
        break;
      case tValueType::i32:
        a = &i32_.emplace_back(id);
        break;
      case tValueType::u64:
        a = &u64_.emplace_back(id);
        break;
      case tValueType::f64:
        a = &f64_.emplace_back(id);
        break;
      case tValueType::string:
        a = &strings_.emplace_back(id);
        break;
      case tValueType::stringList:
        a = &lists_.emplace_back(id);
        break;
      case tValueType::observableI32:
        a = &observables_.emplace_back(id);
        break;
      case tValueType::doubleVector: {
        nQVTRAX100::tStatus2 status;
        a = &vectors_.emplace_back(id, status);
        break;
      }
    }
    byID_[id] = a;
    order_.push_back(a);
    return *a;
  }

  nQVQATA200::tAttributeBase* find(uint32_t id) const {
    auto it = byID_.find(id);
    return it != byID_.end() ? it->second : nullptr;
  }
  // The attribute of the identifier as the given value type, or null.
  template <class T>
  nQVQATA200::tAttribute<T>* as(uint32_t id) const {
    nQVQATA200::tAttributeBase* a = find(id);
    if (a == nullptr) return nullptr;
    return static_cast<nQVQATA200::tAttribute<T>*>(a->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<T>::___classID));
  }
  // Every attribute, in the order added.
  const std::vector<nQVQATA200::tAttributeBase*>& all() const { return order_; }

  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, const char16_t*,
                                           nQVTRAX100::tStatus2& status) override {
    return getAttribute(id, status);
  }
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override {
    lookups.push_back(id);
    if (status.isFatal()) return nullptr;
    return find(id);
  }

  std::vector<uint32_t> lookups;

 private:
  std::deque<nQVQATA200::tAttribute<uint32_t>> u32_;
  std::deque<nQVQATA200::tAttribute<int32_t>> i32_;
  std::deque<nQVQATA200::tAttribute<uint64_t>> u64_;
  std::deque<nQVQATA200::tAttribute<double>> f64_;
  std::deque<nQVQATA200::tAttribute<tCIString>> strings_;
  std::deque<nQVQATA200::tAttribute<nQVQATA200::tWideStringList>> lists_;
  std::deque<nQVQATA200::tAttributeObservable<int32_t>> observables_;
  std::deque<nQVQATA200::tAttribute<nQVQATA200::tDoubleVector>> vectors_;
  std::map<uint32_t, nQVQATA200::tAttributeBase*> byID_;
  std::vector<nQVQATA200::tAttributeBase*> order_;
};

}  // namespace nQVTEST000
