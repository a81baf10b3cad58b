// A terminal operation of the routing library: one of four things done to a
// set of terminals (the flavors 0 to 3), compiled into the operation that the
// task commits and uncommits through two control operations.
//
// The stand-in records every call and every compiled operation
// (routingRecords.h).  Control operations (frozen here): after a successful
// compile, and until release, commit is {kTerminalControlPrimitiveBase +
// serial, kCommitTerminalCode} and uncommit the same with
// kUncommitTerminalCode; otherwise {0xFFFFFFFF, 0}.
//
// Every operation does nothing (and answers 0 or {0xFFFFFFFF, 0}) when the
// status already holds an error.
#pragma once

#include "platform/joltu/tControlOperation.h"
#include "platform/rova2u/iPrimitiveSettingsManager.h"
#include "platform/rova2u/routingTypes.h"

namespace nQVROVA230 {

enum tTerminalOperationFlavor : int32_t {
  kTerminalOperationFlavor0 = 0,
  kTerminalOperationFlavor1 = 1,
  kTerminalOperationFlavor2 = 2,
  kTerminalOperationFlavor3 = 3,
  kTerminalOperationFlavorNone = -1,
};

inline constexpr uint32_t kTerminalControlPrimitiveBase = 0x54000000u;
inline constexpr uint32_t kCommitTerminalCode = 1;
inline constexpr uint32_t kUncommitTerminalCode = 2;

struct tTerminalOperationSpecifierState;

class QV_PLATFORM_API tTerminalOperationSpecifier {
 public:
  using tWide = nQVROVA220::tWide;
  using tNarrow = nQVROVA220::tNarrow;

  tTerminalOperationSpecifier(nQVROVA220::iPrimitiveSettingsManager& manager, nQVTRAX100::tStatus2& status);
  ~tTerminalOperationSpecifier();
  tTerminalOperationSpecifier(const tTerminalOperationSpecifier&) = delete;
  tTerminalOperationSpecifier& operator=(const tTerminalOperationSpecifier&) = delete;

  void setWhatToDo(const tTerminalOperationFlavor& flavor, nQVTRAX100::tStatus2& status);
  void setDefaultDevice(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status);
  void setDefaultDevice(const tWide& device, nQVTRAX100::tStatus2& status);
  void setTerminal(const nQVHUXO100::tGUID& device, const tNarrow& terminal, nQVTRAX100::tStatus2& status);
  void setTerminal(const tWide& terminal, nQVTRAX100::tStatus2& status);
  void setTerminal(const tNarrow& terminal, nQVTRAX100::tStatus2& status);
  void setTerminals(const nQVSTL100::tVector<nQVHUXO100::tGUID>& devices, const nQVSTL100::tVector<tNarrow>& terminals,
                    nQVTRAX100::tStatus2& status);
  void setTerminals(const nQVSTL100::tVector<tWide>& terminals, nQVTRAX100::tStatus2& status);
  void setTerminals(const nQVSTL100::tVector<tNarrow>& terminals, nQVTRAX100::tStatus2& status);
  void setErrorOnReservationFailure(uint32_t error, nQVTRAX100::tStatus2& status);
  void compile(nQVTRAX100::tStatus2& status);
  uint32_t expectsCommitControlOperation(nQVTRAX100::tStatus2& status);
  uint32_t expectsUncommitControlOperation(nQVTRAX100::tStatus2& status);
  nQVOBLA100::tControlOperation getCommitControlOperation(nQVTRAX100::tStatus2& status);
  nQVOBLA100::tControlOperation getUncommitControlOperation(nQVTRAX100::tStatus2& status);
  void release(nQVTRAX100::tStatus2& status);

  uint32_t serial() const noexcept { return mSerial; }

 private:
  uint32_t mSerial = 0;
  tTerminalOperationSpecifierState* mState = nullptr;
};

}  // namespace nQVROVA230
