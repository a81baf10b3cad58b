// Software-timed analog output straight into mapped DAC data registers.
// Each supervisor is its own output stream: the timing ASIC's AO block
// (one register write per value) and the AO-only family's FPGA (the values,
// then a bank update strobe and a wait until the watched toggle bits of a
// word the device pushes into host memory flip).
#pragma once

#include <atomic>

#include "module/expertbase/settings/tAORefactorMemoryMappedSettings.h"
#include "module/regmaps/fpga/tDunmar.h"
#include "module/regmaps/kora/tAO.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/supervisors/hwtsp/tDunmarAO_HWTSPControllerPrimitive.h"
#include "module/supervisors/supervision.h"
#include "platform/joltu/streams.h"
#include "platform/stl/tVector.h"

namespace nQVTARNR100 {

// What the two supervisors share: the life cycle, the software action, the
// register map with one bound direct-data register per channel.
class tAOMemoryMappedSupervisorBase : public nQVPLOV100::iOutputStream,
                                      public nQVPLOV100::iOutputStreamPrimitiveSupervisor,
                                      public tUserSupervisorCore,
                                      public virtual nQVHUXO100::tObject {
 public:
  ~tAOMemoryMappedSupervisorBase() override;

  void unsupportedOperation1(nQVTRAX100::tStatus2& status) override;
  QV_PRIMITIVE_SUPERVISOR_LIFE_CYCLE;
  nQVPLOV100::iOutputStream* getStream(nQVTRAX100::tStatus2& status) override;

 protected:
  tAOMemoryMappedSupervisorBase(const char* path) noexcept : mPath(path) {}
  // The map on the AO resource's bus, and the register of a channel in it.
  virtual nQVREGS000::tRegisterMap* _buildMap(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2& status) = 0;
  virtual nQVREGS000::tRegister* _directData(uint32_t channel, nQVTRAX100::tStatus2& status) = 0;
  // Steps of the AO-only family.
  virtual void _bindControl(nQVOBLA100::iResourceProvider* /*provider*/, nQVTRAX100::tStatus2& /*status*/) {}
  virtual void _reserveBanks(nQVTRAX100::tStatus2& /*status*/) {}
  virtual void _onStart(nQVTRAX100::tStatus2& /*status*/) {}
  virtual void _onStop(nQVTRAX100::tStatus2& /*status*/) {}
  bool _aborted() const { return mAbortRequested.load(std::memory_order_relaxed) != 0; }
  // Writes the values of one sample, sign-extended, one register each.
  void _writeSample(const uint8_t* values, nQVTRAX100::tStatus2& status);

  const char* mPath;
  tAORefactorMemoryMappedSettings mSettings;
  nQVOBLA110::iSoftwareActionStreamWritable* mActions = nullptr;
  uint32_t mSoftwareActionDisabled = 0;
  nQVKORAR100::iMappedIOSupervisor* mAO = nullptr;
  nQVREGS000::tRegisterMap* mMap = nullptr;
  nQVSTL100::tVector<nQVREGS000::tRegister*> mChannelRegisters;
  std::atomic<uint32_t> mAbortRequested{0};
};

class tKORAAOMemoryMappedSupervisor final : public tAOMemoryMappedSupervisorBase {
 public:
  QV_BROKER_CLASS(tKORAAOMemoryMappedSupervisor);
  tKORAAOMemoryMappedSupervisor() noexcept;
  uint32_t write(uint32_t samples, uint32_t timeoutMs, const void* data, uint32_t unused,
                 nQVTRAX100::tStatus2& status) override;

 private:
  nQVREGS000::tRegisterMap* _buildMap(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2& status) override;
  nQVREGS000::tRegister* _directData(uint32_t channel, nQVTRAX100::tStatus2& status) override;
};

class tDunmarAOMemoryMappedSupervisor final : public tAOMemoryMappedSupervisorBase {
 public:
  QV_BROKER_CLASS(tDunmarAOMemoryMappedSupervisor);
  static constexpr uint32_t kBanks = 16;
  tDunmarAOMemoryMappedSupervisor() noexcept;
  ~tDunmarAOMemoryMappedSupervisor() override;
  uint32_t write(uint32_t samples, uint32_t timeoutMs, const void* data, uint32_t unused,
                 nQVTRAX100::tStatus2& status) override;
  const nQVTARNP100::tDunmarStatusPushHelper* statusPushHelper() const noexcept { return mHelper; }

 private:
  nQVREGS000::tRegisterMap* _buildMap(nQVKORAR100::iRegisterBus* bus, nQVTRAX100::tStatus2& status) override;
  nQVREGS000::tRegister* _directData(uint32_t channel, nQVTRAX100::tStatus2& status) override;
  void _bindControl(nQVOBLA100::iResourceProvider* provider, nQVTRAX100::tStatus2& status) override;
  void _reserveBanks(nQVTRAX100::tStatus2& status) override;
  void _onStart(nQVTRAX100::tStatus2& status) override;
  void _onStop(nQVTRAX100::tStatus2& status) override;

  nQVHUXO100::tObject* mControl = nullptr;
  nQVREGS000::tRegister* mUpdateRegister = nullptr;
  uint16_t mBankMask = 0;
  uint64_t mPushedStatusAddress = 0;
  nQVTARNP100::tDunmarStatusPushHelper* mHelper = nullptr;
  tTimerRecord mDeadline;
};

}  // namespace nQVTARNR100
