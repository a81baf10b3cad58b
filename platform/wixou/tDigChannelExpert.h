// The base of a digital channel expert: the channel's lines (one line
// information object per line, tied to its node of the task's line tree),
// its direction, its channel type and its memory-map type, and the two
// memory-mapping attributes.  Device families derive from it, make their
// own line information through _createLineInfo and answer their own
// attributes before handing a query to the base.  Every hook call is logged
// (hookLog.h).
//
// Rules of this library (frozen here):
//   channel type     0 input, 1 output (given by the device expert)
//   direction        attribute kDigChannelDirectionID holds 10151 (input) or
//                    10153 (output); initialize sets it from the channel
//                    type and marks the direction resolvable and
//                    unresolved, so the family resolves it on first use
//   memory-map type  0 (user-mode mapping) when the memory-mapping
//                    attribute of the channel type (0x296A input, 0x296B
//                    output) is nonzero, else 1 (kernel-mode mapping)
//   physical channels a comma-separated list of the device's channel names
//                    ("port0/line0,port0/line1", "port0", "PFI3")
#pragma once

#include <cstdint>

#include "platform/base/qvbase.h"
#include "platform/huxou/objectStream.h"
#include "platform/huxou/tObject.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/quib/providerInterfaces.h"

namespace nQVWIXO100 {

class tDigDeviceCapabilities;
class tDigDeviceExpert;
class tLineNode;
class tLineTree;

inline constexpr nQVVTXA100::tAttributeID kDigChannelDirectionID = 0x2F00;  // the library's own
inline constexpr nQVVTXA100::tAttributeID kInputMemMapID = 0x296A;
// The library's per-channel switch that a clocked input stream requires to
// be nonzero; 1 after initialize.
inline constexpr nQVVTXA100::tAttributeID kDigChannelStreamSwitchID = 0x1890;
inline constexpr nQVVTXA100::tAttributeID kOutputMemMapID = 0x296B;
inline constexpr int32_t kDirectionInputValue = 10151;
inline constexpr int32_t kDirectionOutputValue = 10153;
// A line context that names no line of the channel.
inline constexpr int32_t kStatusUnknownLineContext = -201020;

using tAttributeList = nQVSTL100::tVector<nQVQATA200::tAttributeBase*>;

struct tDigChannelConfiguration {
  nQVSTL100::tWString physicalChannels;
  uint32_t channelType = 0;
};

class QV_PLATFORM_API tDigChannelExpert : public nQVQATA200::iAttributeProvider,
                                          public virtual nQVQUIB200::iInputProviderExpert {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(tDigChannelExpert* object, const void* token);
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

  // What the channel knows of one of its lines.
  class QV_PLATFORM_API tDigLineInfo : public virtual nQVHUXO100::tObject {
   public:
    static const void* const ___classID;
    static void* ___CPPKRLCast(tDigLineInfo* object, const void* token);
    const void* ___CPPKRLDynamicCast(const void* token) const override;
    void* ___CPPKRLDynamicCast(const void* token) override;
    tDigLineInfo() noexcept = default;
    ~tDigLineInfo() override;

    tLineNode* lineNode = nullptr;
  };

  tDigChannelExpert() noexcept;
  // Destroys the line information objects through their own destructors.
  ~tDigChannelExpert() override;

  // Binds the channel, adds its physical channels to the line tree, makes
  // one line information object per line (_createLineInfo, in tree order),
  // sets the direction from the channel type and the two memory-mapping
  // attributes (_setMemMapDefaultAndRange, input then output).  -50352 when
  // a copy or a line information object cannot be made; the tree's errors
  // for unknown names.
  virtual void initialize(nQVQATA200::iTaskFacade* taskFacade, tDigDeviceCapabilities* capabilities,
                          tDigChannelExpert* parent, tLineTree* lineTree, const nQVSTL100::tWString& name,
                          const tDigChannelConfiguration& configuration, tDigDeviceExpert* deviceExpert,
                          nQVTRAX100::tStatus2& status);
  virtual void compile(nQVTRAX100::tStatus2& status);
  // Marks the base's attributes verified.
  virtual void setCoercedAndMarkVerified(nQVTRAX100::tStatus2& status);
  // Writes the user-desired values of the base's attributes.
  virtual void exportChannelAttributes(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status);

  // The base's own attributes (direction, 0x296A, 0x296B), else null.
  virtual nQVQATA200::tAttributeBase* queryChannelAttributePtr(nQVVTXA100::tAttributeID id,
                                                               nQVTRAX100::tStatus2& status);
  virtual nQVQATA200::tAttributeBase* queryChannelAttributePtr(nQVVTXA100::tAttributeID id,
                                                               const nQVSTL100::tWString& context,
                                                               nQVTRAX100::tStatus2& status);
  // Append the base's attribute of that identifier, if it has one (-50352
  // when the list cannot grow).
  virtual void queryChannelAttributePtr(nQVVTXA100::tAttributeID id, tAttributeList& list,
                                        nQVTRAX100::tStatus2& status);
  virtual void queryChannelAttributePtr(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString& context,
                                        tAttributeList& list, nQVTRAX100::tStatus2& status);
  virtual nQVQATA200::tAttributeBase* getAttributePtr(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status);
  virtual nQVQATA200::tAttributeBase* getAttributePtr(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString& context,
                                                      nQVTRAX100::tStatus2& status);
  // The object cast to the interface of that token, else the parent's
  // answer; null when the status holds an error.
  virtual void* queryChannelExpertInterfaceChainToParent(const void* token, nQVTRAX100::tStatus2& status);
  virtual void* queryInterfaceViaPeer(const void* token, nQVTRAX100::tStatus2& status);

  // ---- hooks ----
  virtual tDigLineInfo* _createLineInfo(nQVTRAX100::tStatus2& status);
  virtual void _destroyLineInfo(tDigLineInfo* info);
  // Clears the attribute's values and verified flag (no range).
  virtual void _setMemMapDefaultAndRange(nQVQATA200::tAttribute<uint32_t>& attribute, nQVTRAX100::tStatus2& status);
  virtual void _destroyLineAttributes();

  // The line information of the lines a context names: a line of the
  // channel ("port0/line3", also with the device name in front) or a port
  // ("port0") for its lines in the channel.  -201020 for anything else.
  void _getLineInfoByContext(const nQVSTL100::tWString& context, nQVSTL100::tVector<tDigLineInfo*>& infos,
                             nQVTRAX100::tStatus2& status) const;

  // ---- iAttributeProvider ----
  nQVQATA200::iAttribute* getAttribute(nQVVTXA100::tAttributeID id, const char16_t* requester,
                                       nQVTRAX100::tStatus2& status) override;
  nQVQATA200::iAttribute* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;
  // ---- iInputProviderExpert: no expression of its own ----
  void getInputExpression(const nQVQUIB200::iInputExpression*& expression, uint32_t& flag,
                          nQVTRAX100::tStatus2& status) override;

  uint32_t getChannelType() const noexcept { return mChannelType; }
  uint32_t getMemMapType(nQVTRAX100::tStatus2& status);
  const nQVSTL100::tVector<tDigLineInfo*>& getLineInfos() const noexcept { return mLineInfos; }
  tDigDeviceCapabilities* getCapabilities() const noexcept { return mCapabilities; }
  tLineTree* getLineTree() const noexcept { return mLineTree; }
  nQVQATA200::iTaskFacade* getTaskFacade() const noexcept { return mTaskFacade; }
  tDigDeviceExpert* getDeviceExpert() const noexcept { return mDeviceExpert; }
  const nQVSTL100::tWString& getName() const noexcept { return mName; }
  nQVQATA200::tAttribute<int32_t>& getDirectionAttribute() noexcept { return mDirectionAttribute; }
  nQVQATA200::tAttribute<uint32_t>& getMemMapAttribute(uint32_t channelType) noexcept {
    return channelType == 0 ? mInputMemMap : mOutputMemMap;
  }

 protected:
  // Direction: 0 input, 1 output; resolvable and unresolved flags.
  uint32_t mDirection = 0;
  uint32_t mDirectionResolvable = 0;
  uint32_t mDirectionUnresolved = 0;

 private:
  nQVQATA200::tAttributeBase* _ownAttribute(nQVVTXA100::tAttributeID id) noexcept;

  nQVQATA200::iTaskFacade* mTaskFacade = nullptr;
  tDigDeviceCapabilities* mCapabilities = nullptr;
  tDigChannelExpert* mParent = nullptr;
  tLineTree* mLineTree = nullptr;
  tDigDeviceExpert* mDeviceExpert = nullptr;
  nQVSTL100::tWString mName;
  uint32_t mChannelType = 0;
  nQVSTL100::tVector<tDigLineInfo*> mLineInfos;
  nQVQATA200::tAttribute<int32_t> mDirectionAttribute{kDigChannelDirectionID};
  nQVQATA200::tAttribute<uint32_t> mInputMemMap{kInputMemMapID};
  nQVQATA200::tAttribute<uint32_t> mOutputMemMap{kOutputMemMapID};
  nQVQATA200::tAttribute<uint32_t> mStreamSwitch{kDigChannelStreamSwitchID};
};

}  // namespace nQVWIXO100
