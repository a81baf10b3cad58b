// The stream of a change-detection input task whose data readers take from
// the ports: the change-detection settings carry the lines to watch, one
// reader per used port reads its port, and with two or more ports a
// combining reader joins them into one stream whose source the
// change-detection settings name.  Every settings object is deployed in
// environment {2, 0}.
#pragma once

#include <cstdint>

#include "module/dio/tImmedDigSettingsHolder.h"
#include "module/expertbase/settings/tKORACDIOImmedDigSettings.h"
#include "module/expertbase/settings/tKORAChangeDetectionSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/stl/tVector.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "platform/wirou/digStreamSettings.h"
#include "platform/wixou/tDigDeviceExpert.h"

namespace nQVTARNX100 {

// Pointers to these two are all this header holds, so their full definitions are needed just where
// the members are implemented.
class tCDIODeviceCapabilities;
class tCDIODeviceNode;

class tKORAProgIOChangeDetectionStreamSettingsBuilder : public virtual nQVWIXO100::iDigStreamBuilder {
 public:
  QV_BROKER_CLASS(tKORAProgIOChangeDetectionStreamSettingsBuilder);

  using tStreamManager = tSettingsManager<nQVWIRO100::tImmedDigStreamSettings>;

  tKORAProgIOChangeDetectionStreamSettingsBuilder() noexcept;
  // Gives every reserved identifier back; withdraws nothing (remove does).
  ~tKORAProgIOChangeDetectionStreamSettingsBuilder() override;

  void getTerminals(nQVQUIB200::tTerminalAdder& collector, uint32_t& count, nQVTRAX100::tStatus2& status) override;
  // The capabilities arrive as the platform's type while mCapabilities is of the module's own, so
  // a conversion lies between the two. Nothing is returned: the outcome shows in the status and in
  // the members that the views below expose.
  void build(nQVQATA200::iTaskFacade* task, nQVWIXO100::iDigControlProviderExpert* controlProvider,
             nQVWIXO100::tDigDeviceCapabilities* capabilities, nQVWIXO100::tLineTree* lineTree,
             nQVWIXO100::tChannelGroup* channelGroup, nQVTRAX100::tStatus2& status) override;
  void commit(nQVTRAX100::tStatus2& status) override;
  // Withdraws every settings object this builder deployed, each step with
  // a status of its own merged into the caller's.
  void remove(nQVTRAX100::tStatus2& status) override;
  // This and the next three collect operations for one task transition each, and each is handed
  // the collector to fill.
  void addCommitControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                  nQVTRAX100::tStatus2& status) override;
  void addStartControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                 nQVTRAX100::tStatus2& status) override;
  void addStopControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                    nQVTRAX100::tStatus2& status) override;

  // Virtual, so a derived builder can supply settings of a derived type for its ports without
  // replacing build.
  virtual nQVTARNR100::tKORACDIOImmedDigSettings* _createReaderPortSettings(nQVTRAX100::tStatus2& status);
  virtual nQVTARNR100::tKORACDIOImmedDigSettings* _createLatchedPortSettings(nQVTRAX100::tStatus2& status);
  virtual void _commitStream(nQVTRAX100::tStatus2& status);
  virtual void _buildChangeDetectionMasks(nQVTRAX100::tStatus2& status);
  virtual void _updateTerminal(const nQVOBLA100::tEnvironmentID& environment, uint32_t rawDataWidth,
                               uint32_t primitiveID, const nQVQUIB200::iStreamFlavor* flavor,
                               nQVTRAX100::tStatus2& status);
  virtual void _initializeSettings(nQVTRAX100::tStatus2& status);
  // The masks come by const reference as three separate lists of 32-bit words, so an override can
  // read them but must copy whatever it wants to alter.
  virtual void commitChangeDetection(const nQVSTL100::tVector<uint32_t>& firstMasks,
                                     const nQVSTL100::tVector<uint32_t>& secondMasks,
                                     const nQVSTL100::tVector<uint32_t>& unionMasks, nQVTRAX100::tStatus2& status);

  // Set by the clocked digital device expert from its data layout.
  uint32_t laneWidth = 4;
  // Public like laneWidth and written without a setter; 0 stays in force until someone assigns it.
  uint32_t laneIndex = 0;

  // ---- views (tests, the device expert) ----
  const tSettingsManager<nQVTARNR100::tKORAChangeDetectionSettings>& changeDetection() const noexcept {
    // A reference to the member and not a copy, so it follows later changes and must not outlive
    // the builder.
    return mChangeDetection;
  }
  const tSettingsManager<nQVWIRO100::tSplittingCombiningSettings>& combining() const noexcept { return mCombining; }
  // The list is read-only to the caller, but its elements are pointers to non-const managers, so
  // the managers themselves can still be changed through it. The same holds for the two holder
  // lists below.
  const nQVSTL100::tVector<tStreamManager*>& streamManagers() const noexcept { return mStreamManagers; }
  const nQVSTL100::tVector<tImmedDigSettingsHolder*>& readerHolders() const noexcept { return mReaderHolders; }
  const nQVSTL100::tVector<tImmedDigSettingsHolder*>& latchedHolders() const noexcept { return mLatchedHolders; }
  // Entries are held by value here, so this view is read-only down to the entries.
  const nQVSTL100::tVector<nQVWIRO100::tCombiningEntry>& combiningList() const noexcept { return mCombiningList; }
  const nQVQUIB200::tTerminal& terminal() const noexcept { return mTerminal; }
  uint32_t terminalChanged() const noexcept { return mTerminalChanged; }

 private:
  // Gives its answer as the result and also takes the status, so a caller has two outcomes to look
  // at.
  bool _portInRange(uint32_t port, nQVTRAX100::tStatus2& status) const;

  // This and the four pointers after it are null in a new builder; the task, line tree and channel
  // group are of the types that build receives.
  nQVQATA200::iTaskFacade* mTask = nullptr;
  nQVWIXO100::tLineTree* mLineTree = nullptr;
  nQVWIXO100::tChannelGroup* mChannelGroup = nullptr;
  tCDIODeviceCapabilities* mCapabilities = nullptr;
  tCDIODeviceNode* mDeviceNode = nullptr;
  // The two environments differ in their mode and share 0 as their second part.
  nQVOBLA100::tEnvironmentID mUserEnvironment{nQVOBLA100::tEnvironmentID::kUserMode, 0};
  nQVOBLA100::tEnvironmentID mKernelEnvironment{nQVOBLA100::tEnvironmentID::kKernelMode, 0};
  nQVQUIB200::tTerminal mTerminal;
  nQVQUIB200::iStreamFlavor* mStreamFlavor = nullptr;
  // Starts at 1, so a new builder already reports its terminal as changed.
  uint32_t mTerminalChanged = 1;
  tSettingsManager<nQVTARNR100::tKORAChangeDetectionSettings> mChangeDetection;
  // The elements are plain pointers, so dropping one from this list does not by itself free the
  // settings object. The same goes for the other pointer lists below.
  nQVSTL100::tVector<nQVTARNR100::tKORACDIOImmedDigSettings*> mLatchedSettings;
  nQVSTL100::tVector<tImmedDigSettingsHolder*> mLatchedHolders;
  nQVSTL100::tVector<nQVTARNR100::tKORACDIOImmedDigSettings*> mReaderSettings;
  nQVSTL100::tVector<tImmedDigSettingsHolder*> mReaderHolders;
  // Pointers and not values, so a manager keeps its address when the list grows with the number of
  // ports.
  nQVSTL100::tVector<tStreamManager*> mStreamManagers;
  nQVSTL100::tVector<nQVWIRO100::tCombiningEntry> mCombiningList;
  // A member of each builder, even where nothing is combined: two used ports mean two readers and
  // one combining reader, while one used port means a single reader and no use for this.
  tSettingsManager<nQVWIRO100::tSplittingCombiningSettings> mCombining;
};

}  // namespace nQVTARNX100
