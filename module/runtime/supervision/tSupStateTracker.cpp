#include "module/runtime/supervision/tSupStateTracker.h"

namespace nQVPUNT100 {

void tSupStateTracker::validateEvent(uint32_t /*event*/, nQVTRAX100::tStatus2& /*status*/) {}

void tSupStateTracker::_setFlag(uint32_t bit, bool on, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mFlags = on ? mFlags | (1u << bit) : mFlags & ~(1u << bit);
}

bool tSupStateTracker::query(uint32_t identifier) const {
  switch (identifier) {
    case 1:
      return _flag(0);
    case 4100:
      return _flag(1);
    case 2:
      return _flag(2);
    case 3:
      return _flag(3);
    case 4101:
      return _flag(4);
    case 4:
      return _flag(5);
    default:
      return false;
  }
}

void tSupStateTracker::onEvent(uint32_t event, nQVTRAX100::tStatus2& status) {
  const bool ok = !status.isFatal();
  const bool flag0or5 = _flag(0) || _flag(5);
  switch (event) {
    case kEventInitialize:
      if (ok) mState = 10;
      break;
    case kEventBindResource:
      if (ok) mState = 20;
      break;
    case kEventPrepare:
      if (ok) mState = 30;
      break;
    case kEventReserve:
      if (ok) mState = 40;
      break;
    case 4100:
      if (ok) mState = 60;
      break;
    case 4101:
      mState = flag0or5 ? 50 : 40;
      break;
    case kEventUnreserve:
      mState = 30;
      break;
    case kEventUnprepare:
      mState = 20;
      break;
    case kEventUnbindResource:
      mState = 10;
      break;
    case kEventFinalize:
      if (mState > 40) mState = 40;
      break;
    case 1:
      if (ok) mState = 50;
      break;
    case 2:
      if (ok) mState = 70;
      break;
    case 3:
      mState = _flag(1) || _flag(4) ? 60 : (flag0or5 ? 50 : 40);
      break;
    case 4:
      mState = 40;
      break;
    default:
      break;
  }
}

}  // namespace nQVPUNT100
