// The part of an analog-input channel that knows where the channel is wired:
// it owns the terminal-configuration, input-source, qualified-name and
// usage-type attributes, finds the channel's record in the product's
// physical-channel table, resolves the input terminal codes and the
// multiplexer index the digitizer programs, and classifies the measurement.
#pragma once

#include <cstdint>

#include "platform/kevau/memory.h"

#include "module/ai/iCommittedAttributeChangeHandler.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/yarru/signalConditioning.h"

namespace nQVTARNX100 {

using tWideStringAttribute = nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>;

// Input terminal codes of the front end.
inline constexpr uint32_t kInputAOGround = 256;
// These codes are compared and stored as plain 32-bit numbers, so a new code has to differ from
// the four values here and from kInputUnresolved.
inline constexpr uint32_t kInputAIGround = 257;
inline constexpr uint32_t kInputSense = 262;
inline constexpr uint32_t kInputNone = 271;
// All 32 bits are set, which keeps it apart from the small codes above, the largest of which is
// 271.
inline constexpr uint32_t kInputUnresolved = 4294967295u;

// Measurement classes.
inline constexpr uint32_t kMeasurementResistive = 0;
inline constexpr uint32_t kMeasurementBridge = 1;
inline constexpr uint32_t kMeasurementCurrent = 2;
inline constexpr uint32_t kMeasurementColdJunction = 3;
inline constexpr uint32_t kMeasurementOther = 4;

inline constexpr uint32_t kNoMeasurementTypeIndex = 41;

// Copying is deleted because the accessors hand out references to the attributes inside the
// object; a copy would have attributes of its own that no holder of those references sees.
class tAITerminalSubExpert : public virtual nQVQATA200::iAttributeCommittalStrategy, public nQVKEVA100::tHeapObject {
 public:
  tAITerminalSubExpert() noexcept;
  ~tAITerminalSubExpert() override = default;
  tAITerminalSubExpert(const tAITerminalSubExpert&) = delete;
  tAITerminalSubExpert& operator=(const tAITerminalSubExpert&) = delete;

  // digitizer is null for the multimeter channels.
  void initialize(tMFXAttributeMap& map, nQVQATA200::iTaskFacade* taskContext,
                  const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                  const nQVQATA200::tPhysicalChannelConfiguration& configuration,
                  iCommittedAttributeChangeHandler* digitizer, const nQVSTL100::tWString* channelName,
                  uint32_t deviceFlag, nQVTRAX100::tStatus2& status);

  const nQVTARNRLP100::tAIChannelRecord* findAIChannelCaps(const nQVSTL100::tWString& physicalName,
                                                           nQVTRAX100::tStatus2& status);
  // The outputs are preset by the caller and changed only as resolved.
  void resolveInputTerminals(const nQVSTL100::tWString& physicalName, uint32_t& positive, uint32_t& negative,
                             uint32_t& muxIndex, nQVTRAX100::tStatus2& status);
  // Takes no status and is noexcept, so a caller has no failure to check for, unlike with
  // getMeasurementTypeIndex.
  uint32_t getMeasurementClass() const noexcept;
  uint32_t getMeasurementTypeIndex(nQVTRAX100::tStatus2& status) const;
  uint32_t getTerminalConfigurationIndex(nQVTRAX100::tStatus2& status);
  const nQVTARNRLP100::tAIInputSource* findInputSourceOverride(const nQVSTL100::tWString& name,
                                                               nQVTRAX100::tStatus2& status) const;
  void verify(nQVTRAX100::tStatus2& status);
  void verifyInputSourceConsistency(uint32_t isFirst, nQVVTXS100::tCaseInsensitiveBasicString& stored,
                                    nQVTRAX100::tStatus2& status);
  uint32_t hasSameTerminalSettings(tAITerminalSubExpert& other, nQVTRAX100::tStatus2& status);
  // The attribute being committed comes in as an argument, so one object can act as the committal
  // strategy of several attributes.
  uint32_t commit(nQVQATA200::tAttributeBase& attribute, nQVTRAX100::tStatus2& status) override;

  // Stores the bare pointer, so the protocol must stay alive until this object is gone or another
  // pointer is set. Null is allowed and makes _protocolDecides answer false.
  void setSynchronousScanningProtocol(const nQVYARR100::iSynchronousScanningProtocol* protocol) noexcept {
    mProtocol = protocol;
  }

  // Returns the member itself, not a copy: a caller that needs the present name after a later
  // change must copy it.
  const nQVSTL100::tWString& getPhysicalChannelName() const noexcept { return mPhysicalChannelName; }
  const nQVSTL100::tWString& getEndpointDeviceIdentifier() const noexcept { return mEndpointDevice; }
  // Null until a product record has been set, so a caller that may come early has to test it.
  const nQVTARNRLP100::tProductDescriptorRecord* getProductRecord() const noexcept { return mProduct; }
  tWideStringAttribute& inputSource() noexcept { return mInputSource; }
  nQVQATA200::tAttributeEnum<nQVVTXA100::tTerminalConfiguration>& terminalConfiguration() noexcept {
    return mTerminalConfiguration;
  }
  nQVQATA200::tAttributeEnum<nQVVTXA100::tUsageTypeAI>& usageType() noexcept { return mUsageType; }
  tWideStringAttribute& qualifiedName() noexcept { return mQualifiedName; }

 private:
  // The null test must come first, as a channel without a protocol is normal. isActive is asked
  // anew on each call, so the answer can change between two calls.
  bool _protocolDecides() const noexcept { return mProtocol != nullptr && mProtocol->isActive(); }
  const nQVTARNRLP100::tFrontEndCaps* _frontEnd() const noexcept;

  // This and the other bare pointers below are borrowed: the defaulted destructor deletes none of
  // them, and what they point to must outlive their use here.
  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  nQVQATA200::iTaskFacade* mTaskContext = nullptr;
  tWideStringAttribute mInputSource;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tTerminalConfiguration> mTerminalConfiguration;
  tWideStringAttribute mQualifiedName;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tUsageTypeAI> mUsageType;
  nQVSTL100::tWString mPhysicalChannelName;
  const nQVTARNRLP100::tAIChannelRecord* mCachedRecord = nullptr;
  // Stays null for the multimeter channels, so each use needs a null test.
  iCommittedAttributeChangeHandler* mDigitizer = nullptr;
  // A pointer to the caller's string, whereas mPhysicalChannelName is a string of its own; the
  // caller's string must not be destroyed while this is in use.
  const nQVSTL100::tWString* mChannelName = nullptr;
  uint32_t mDeviceFlag = 0;
  nQVSTL100::tWString mEndpointDevice;
  const nQVYARR100::iSynchronousScanningProtocol* mProtocol = nullptr;
};

}  // namespace nQVTARNX100
