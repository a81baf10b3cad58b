#include "module/expertbase/caps/tAIFrontEndIntervalConstraintAlgorithm.h"

#include "module/expertbase/caps/capsSourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "platform/base/qvbase.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTARNRLP100 {
namespace {

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::nQVKOALA_1_0::kComponent;

// The lines the reports of this file carry.
constexpr uint32_t kLineIntervalListFull = 26;
constexpr uint32_t kLineRuleWithoutChannelName = 235;
constexpr uint32_t kLineUnknownRule = 244;

bool sameName(const char16_t* a, const char16_t* b) {
  return nQVVTXS100::tLocaleConsideringWideStringComparitor::compare(a, a + nQVBASE000::length16(a), b,
                                                                     b + nQVBASE000::length16(b)) == 0;
}

}  // namespace

void tAIFrontEndIntervalConstraintAlgorithm::initializeAllowedIntervals(nQVBRISK000::tStatusRef status) {
  allowed.clear();
  if (capabilities == nullptr || capabilities->intervals == nullptr) return;
  for (const tInterval* const* p = capabilities->intervals; *p != nullptr; ++p) {
    if (!allowed.push_back(*p)) {
      status.setCodeWithLocation(kStatusMemoryFull, kComponent, kStlCheckStatusPath, kLineIntervalListFull);
      return;
    }
  }
}

void tAIFrontEndIntervalConstraintAlgorithm::removeInterval(const tInterval* x, nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return;
  for (const tInterval*& entry : allowed) {
    if (entry == x) {
      entry = nullptr;
      return;
    }
  }
}

void tAIFrontEndIntervalConstraintAlgorithm::keepOnlyInterval(const tInterval* x, nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return;
  for (const tInterval*& entry : allowed) {
    if (entry != x) entry = nullptr;
  }
}

void tAIFrontEndIntervalConstraintAlgorithm::applyRule(const tAIConstraintRule& rule, nQVBRISK000::tStatusRef& status) {
  const uint32_t a = rule.firstOperand;
  const uint32_t b = rule.secondOperand;
  switch (rule.kind) {
    case 0:
      if (a == s1) removeInterval(rule.interval, status);
      return;
    case 1:
      if (a == s2) removeInterval(rule.interval, status);
      return;
    case 2:
      if (a == s3) removeInterval(rule.interval, status);
      return;
    case 3:
      if (a == s1 && b == s3) removeInterval(rule.interval, status);
      return;
    case 4:
      if (a == s2 && b == s3) removeInterval(rule.interval, status);
      return;
    case 5:
      if (a == s1) keepOnlyInterval(rule.interval, status);
      return;
    case 6:
      if (a == s2) keepOnlyInterval(rule.interval, status);
      return;
    case 7:
      if (a == s3) keepOnlyInterval(rule.interval, status);
      return;
    case 8:
      if (a == s1 && b == s3) keepOnlyInterval(rule.interval, status);
      return;
    case 9:
      if (a == s2 && b == s3) keepOnlyInterval(rule.interval, status);
      return;
    case 10:
      if (a == s4) removeInterval(rule.interval, status);
      return;
    case 11:
      if (a == s0) removeInterval(rule.interval, status);
      return;
    case 12:
      if ((static_cast<uint64_t>(b) << 32 | a) == k) removeInterval(rule.interval, status);
      return;
    case 13:
      if (rule.channelName == nullptr || name == nullptr) {
        status.setCodeWithLocation(kStatusInternalError, kComponent, kFrontEndConstraintPath,
                                   kLineRuleWithoutChannelName);
        return;
      }
      if (a == s1 && sameName(rule.channelName, name)) keepOnlyInterval(rule.interval, status);
      return;
    default:
      status.setCodeWithLocation(kStatusInternalError, kComponent, kFrontEndConstraintPath, kLineUnknownRule);
      return;
  }
}

void tAIFrontEndIntervalConstraintAlgorithm::compact() noexcept {
  size_t kept = 0;
  for (size_t i = 0; i < allowed.size(); ++i) {
    if (allowed[i] != nullptr) allowed[kept++] = allowed[i];
  }
  while (allowed.size() > kept) allowed.pop_back();
}

void tAIFrontEndIntervalConstraintAlgorithm::computeAllowedIntervals(nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return;
  initializeAllowedIntervals(status);
  if (status.isFatal()) return;
  const tAIConstraintRule* const* rules = capabilities != nullptr ? capabilities->rules : nullptr;
  if (rules != nullptr) {
    for (; *rules != nullptr; ++rules) applyRule(**rules, status);
  }
  compact();
}

}  // namespace nQVTARNRLP100
