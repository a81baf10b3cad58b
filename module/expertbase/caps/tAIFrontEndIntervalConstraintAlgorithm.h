// Computes which input intervals of a front end remain allowed for one
// channel configuration, by applying the product's constraint rules in
// order: each rule removes one interval or keeps only one interval when its
// condition on the configuration holds.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tFrontEndIntervalCaps.h"
#include "module/runtime/status/tStatus.h"
#include "platform/kevau/memory.h"
#include "platform/stl/tVector.h"

namespace nQVTARNRLP100 {

// Freed through the module's allocator when deleted through a pointer.
class tAIFrontEndIntervalConstraintAlgorithm : public nQVKEVA100::tHeapObject {
 public:
  tAIFrontEndIntervalConstraintAlgorithm() noexcept = default;
  explicit tAIFrontEndIntervalConstraintAlgorithm(const tFrontEndIntervalCaps* caps) noexcept : capabilities(caps) {}
  virtual ~tAIFrontEndIntervalConstraintAlgorithm() = default;

  tAIFrontEndIntervalConstraintAlgorithm(const tAIFrontEndIntervalConstraintAlgorithm&) = delete;
  tAIFrontEndIntervalConstraintAlgorithm& operator=(const tAIFrontEndIntervalConstraintAlgorithm&) = delete;

  // Fills `allowed`; the caller reads it afterwards.
  void computeAllowedIntervals(nQVBRISK000::tStatusRef status);

  void initializeAllowedIntervals(nQVBRISK000::tStatusRef status);
  // Replaces the first entry equal to x (by address) with null.
  void removeInterval(const tInterval* x, nQVBRISK000::tStatusRef status);
  // Replaces every entry other than x with null.
  void keepOnlyInterval(const tInterval* x, nQVBRISK000::tStatusRef status);

  const tFrontEndIntervalCaps* capabilities = nullptr;
  // The channel's configuration, compared with the rule operands; the
  // defaults stand for "nothing known" (no terminal configuration, no
  // connector entry).
  uint32_t s0 = 4;
  uint32_t s1 = 0xFFFFFFFF;
  uint32_t s2 = 0xFFFFFFFF;
  uint32_t s3 = 5;
  uint32_t s4 = 41;
  uint64_t k = 0;
  const char16_t* name = u"_external_channel";
  nQVSTL100::tVector<const tInterval*> allowed;

 private:
  void applyRule(const tAIConstraintRule& rule, nQVBRISK000::tStatusRef& status);
  void compact() noexcept;
};

}  // namespace nQVTARNRLP100
