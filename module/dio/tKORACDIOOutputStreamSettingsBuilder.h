// The stream settings of a clocked digital output task on the timing-ASIC
// products.  The output stream is carried by the timing ASIC's
// data-transfer sub-expert (buffered, PCI Express and PXI Express), a DMA
// transfer (buffered, USB) or the output FIFO (unbuffered); a single-point
// task binds to the hardware-timed single-point settings instead.  Every
// commit path ends by setting up a second stream that reads the output
// lines back through an immediate digital reader, with its own terminal.
#pragma once

#include <cstdint>

#include "module/expertbase/device/transferOwnership.h"
#include "module/expertbase/settings/tOutputDMATransferSettings.h"
#include "module/expertbase/settings/tOutputFIFOTransferSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/runtime/registration/ownership.h"
#include "platform/fennu/outputDMAExpert.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/korau/outputDataTransferSubExpert.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "platform/wirou/digStreamSettings.h"
#include "platform/wixou/tDigDeviceExpert.h"

namespace nQVTARNX100 {

class tCDIODeviceCapabilities;
class tCDIODeviceNode;

class tKORACDIOOutputStreamSettingsBuilder : public virtual nQVWIXO100::iDigStreamBuilder {
 public:
  QV_BROKER_CLASS(tKORACDIOOutputStreamSettingsBuilder);

  tKORACDIOOutputStreamSettingsBuilder() noexcept;
  // Gives every reserved identifier back; withdraws nothing (remove does).
  ~tKORACDIOOutputStreamSettingsBuilder() override;

  // The output terminal (forwarded to the sub-expert while it is active,
  // else to the DMA expert while the DMA settings are deployed), then the
  // read-back terminal; count tells of the first one only.
  void getTerminals(nQVQUIB200::tTerminalAdder& collector, uint32_t& count, nQVTRAX100::tStatus2& status) override;
  void build(nQVQATA200::iTaskFacade* task, nQVWIXO100::iDigControlProviderExpert* controlProvider,
             nQVWIXO100::tDigDeviceCapabilities* capabilities, nQVWIXO100::tLineTree* lineTree,
             nQVWIXO100::tChannelGroup* channelGroup, nQVTRAX100::tStatus2& status) override;
  void commit(nQVTRAX100::tStatus2& status) override;
  // Withdraws every settings object this builder deployed, each step with
  // a status of its own merged into the caller's.
  void remove(nQVTRAX100::tStatus2& status) override;
  // The raw data width of the product's clocked-digital parameter block;
  // 0 when the status holds an error.
  virtual uint32_t getRawDataWidth(nQVTRAX100::tStatus2& status);
  void addCommitControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                  nQVTRAX100::tStatus2& status) override;
  void addStartControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                 nQVTRAX100::tStatus2& status) override;
  void addStopControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                    nQVTRAX100::tStatus2& status) override;
  // The raw data width times the sample capacity.
  virtual uint32_t getByteCapacity(nQVTRAX100::tStatus2& status);
  // The output sample capacity of the clocked-digital parameter block; 0
  // when the status holds an error.
  virtual uint32_t getSampleCapacity(nQVTRAX100::tStatus2& status);

  // Set by the clocked digital device expert between construction and build.
  uint32_t timingControllerPrimitiveID = 0;
  nQVQATA200::tAttribute<uint32_t>* onboardCapacity = nullptr;
  nQVQATA200::tAttribute<uint32_t>* transferCapacity = nullptr;
  uint32_t userHWTSPPrimitiveID = 0xFFFFFFFF;
  uint32_t kernelHWTSPPrimitiveID = 0xFFFFFFFF;
  uint32_t sampleWidth = 0;
  uint32_t outputBufferLimit = 0;

  // ---- views (tests, the device expert) ----
  const nQVQUIB200::tTerminal& terminal() const noexcept { return mTerminal; }
  const nQVQUIB200::tTerminal& readBackTerminal() const noexcept { return mReadBackTerminal; }
  const nQVQUIB200::iStreamFlavor* outputStreamFlavor() const noexcept { return mOutputFlavor.get(); }
  const nQVQUIB200::iStreamFlavor* inputStreamFlavor() const noexcept { return mInputFlavor.get(); }
  uint32_t terminalChanged() const noexcept { return mTerminalChanged; }
  const tSettingsManager<nQVTARNR100::tOutputDMATransferSettings>& dmaTransfer() const noexcept { return mDMA; }
  const nQVFENNDX100::iOutputDMADataTransferExpert* dmaExpert() const noexcept { return mDMAExpert.get(); }
  const tSettingsManager<nQVWIRO100::tImmedDigStreamSettings>& readBackReader() const noexcept {
    return mReadBackReader;
  }
  const tSettingsManager<nQVWIRO100::tDigStreamSettings>& readBackStream() const noexcept { return mReadBackStream; }
  const nQVKORAX100::iOutputDataTransferSubExpert* subExpert() const noexcept { return mSubExpert.get(); }
  bool isSubExpertActive() const noexcept { return mSubExpertActive != 0; }
  const tSettingsManager<nQVTARNR100::tOutputFIFOTransferSettings>& fifoTransfer() const noexcept { return mFIFO; }
  const nQVKORAX100::tMappedIOSettingsManager& mappedIO() const noexcept { return mMappedIO; }

 private:
  bool _isUSB() const noexcept;
  // Whether the product's bus descriptor allows user-mode memory mapping.
  bool _allowsUserModeMapping() const noexcept;
  void _initializeDataTransfer(nQVTRAX100::tStatus2& status);
  void _withdrawSubExpert(nQVTRAX100::tStatus2& status);
  // The ways a commit transfers the output.
  enum class tPath : uint8_t { singlePoint, dma, subExpert, fifo, refused };
  tPath _choosePath() const noexcept;
  // Kept across uses: every settings manager with its deployed settings and
  // identifier (updated, not added again), the DMA expert, the sub-expert
  // and the stream flavors (made once by build); the terminals with their
  // changed flags.
  // Withdraws, in one place, what the paths this commit does not take
  // deployed: the sub-expert's settings, the FIFO settings and the mapped
  // I/O settings (the single-point path deploys or withdraws those itself).
  void _startFresh(tPath path, nQVTRAX100::tStatus2& status);
  void _commitSinglePoint(nQVTRAX100::tStatus2& status);
  void _commitFIFO(nQVTRAX100::tStatus2& status);
  void _commitSubExpert(nQVTRAX100::tStatus2& status);
  void _commitDMA(nQVTRAX100::tStatus2& status);
  void _setUpReadBackStream(uint32_t rawDataWidth, nQVTRAX100::tStatus2& status);
  void _setOutputStreamID(uint32_t id) noexcept;

  nQVQATA200::iTaskFacade* mTask = nullptr;
  nQVWIXO100::tLineTree* mLineTree = nullptr;
  nQVWIXO100::tChannelGroup* mChannelGroup = nullptr;
  tCDIODeviceCapabilities* mCapabilities = nullptr;
  tCDIODeviceNode* mDeviceNode = nullptr;
  nQVOBLA100::tEnvironmentID mUserEnvironment{nQVOBLA100::tEnvironmentID::kUserMode, 0};
  nQVOBLA100::tEnvironmentID mKernelEnvironment{nQVOBLA100::tEnvironmentID::kKernelMode, 0};
  nQVQUIB200::tTerminal mTerminal;
  nQVQUIB200::tTerminal mReadBackTerminal;
  tStreamFlavorPtr mOutputFlavor;
  tStreamFlavorPtr mInputFlavor;
  uint32_t mTerminalChanged = 1;
  // Destroyed in the order opposite to this one.
  tSettingsManager<nQVTARNR100::tOutputDMATransferSettings> mDMA;
  tOutputDMAExpertPtr mDMAExpert;
  tSettingsManager<nQVWIRO100::tImmedDigStreamSettings> mReadBackReader;
  tSettingsManager<nQVWIRO100::tDigStreamSettings> mReadBackStream;
  tOutputSubExpertPtr mSubExpert;
  uint32_t mSubExpertActive = 0;
  tSettingsManager<nQVTARNR100::tOutputFIFOTransferSettings> mFIFO;
  nQVKORAX100::tMappedIOSettingsManager mMappedIO;
};

}  // namespace nQVTARNX100
