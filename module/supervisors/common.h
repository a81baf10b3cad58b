// What the supervisors and primitives share: the deadline operations on a
// timer record, loads of words the device pushes into host memory, status
// codes and the allocation of their helper objects.
#pragma once

#include <atomic>
#include <new>

#include "module/runtime/status/setStatus.h"
#include "module/runtime/timing/timerFunctions.h"
#include "platform/joltu/streams.h"
#include "platform/korau/iRegisterBus.h"

namespace nQVTARNR100 {

inline constexpr uint32_t kNoTimeout = 0xFFFFFFFF;
// A resource index or primitive identifier of a settings record that names
// no resource.
inline constexpr uint32_t kNoIndex = 0xFFFFFFFF;

inline constexpr int32_t kStatusTimeout = -200474;
inline constexpr int32_t kStatusAborted = -88709;
inline constexpr int32_t kStatusReleased = -88710;
// The framework's shared codes (kStatusNullObject, kStatusMemoryFull and the
// others) come from statusCodes.h.

// Starts the timer afresh with a time-out in milliseconds.
void startDeadline(tTimerRecord& timer, uint32_t timeoutMs);
// Sets the time-out of a timer that is not running (-50006 when it runs).
void setTimerTimeout(tTimerRecord& timer, uint32_t timeoutMs, nQVTRAX100::tStatus2* status);
// Milliseconds left before the time-out; 0 once it has passed.
uint32_t remainingTime(tTimerRecord& timer);
inline bool expired(tTimerRecord* deadline) { return deadline != nullptr && remainingTime(*deadline) == 0; }

// A word of pushed host memory, read whole (the device writes it from
// another agent).
inline uint32_t loadPushed(const uint32_t* word) {
  return std::atomic_ref<uint32_t>(*const_cast<uint32_t*>(word)).load(std::memory_order_relaxed);
}
inline void storePushed(uint32_t* word, uint32_t value) {
  std::atomic_ref<uint32_t>(*word).store(value, std::memory_order_relaxed);
}
inline uint16_t loadPushed16(const uint16_t* word) {
  return std::atomic_ref<uint16_t>(*const_cast<uint16_t*>(word)).load(std::memory_order_relaxed);
}
inline uint8_t loadPushed8(const uint8_t* word) {
  return std::atomic_ref<uint8_t>(*const_cast<uint8_t*>(word)).load(std::memory_order_relaxed);
}
template <class T>
T* pushedAt(uint64_t address) {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(address));
}

// Records a status code of a step run on a local status: a warning only into
// a status without a warning, an error over no error.
inline void takeOver(nQVTRAX100::tStatus2& into, const nQVTRAX100::tStatus2& local) {
  nQVKOALA_1_0::mergeStatus(into, local);
}

// Lateness as a warning (recorded only into a clean status) or as an error
// (recorded over no error).
inline void reportLateness(nQVTRAX100::tStatus2& status, bool asWarning, int32_t errorCode, int32_t warningCode,
                           const char* file, uint32_t line) {
  nQVKOALA_1_0::setStatus(status, asWarning ? warningCode : errorCode, file, line);
}

// Allocates and constructs T with the platform allocator; null with the
// allocator's code (or -50352) on failure.
template <class T, class... tArgs>
T* allocateObject(nQVTRAX100::tStatus2& status, const char* file, uint32_t line, tArgs&&... args) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(T), 0, &code);
  if (p == nullptr) {
    nQVKOALA_1_0::setStatus(status, code < 0 ? code : kStatusMemoryFull, file, line);
    return nullptr;
  }
  return ::new (p) T(static_cast<tArgs&&>(args)...);
}
template <class T>
void freeObject(T*& p) {
  if (p == nullptr) return;
  p->~T();
  nQVKEVA100::_memDelete(p);
  p = nullptr;
}
// Register maps are freed through their virtual destructor.
template <class T>
void deleteMap(T*& p) {
  if (p == nullptr) return;
  delete p;
  p = nullptr;
}

inline tInt128 toInt128(const nQVPLOV100::tFixed128& v) { return {v.low, v.high}; }
inline nQVPLOV100::tFixed128 toFixed128(const tInt128& v) { return {v.low, v.high}; }

// The 64.64 fixed-point product of a period and a sample count.
inline tInt128 periodTimes(const tInt128& period, uint64_t samples) {
  tInt128 product = period;
  multiplyInt128(product, tInt128{0, samples});
  return product;
}
inline tInt128 addInt128(const tInt128& a, const tInt128& b) {
  tInt128 r{a.low + b.low, a.high + b.high};
  if (r.low < a.low) ++r.high;
  return r;
}

}  // namespace nQVTARNR100
