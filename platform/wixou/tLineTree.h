// The line tree of a digital task: one device node, under it one subdevice
// node per subdevice the task uses (ascending subdevice number) and under
// each the line nodes of the task's lines (ascending line number).  The tree
// makes every node through its virtual factory operations, so that a device
// family can attach its own data; each such call is logged (hookLog.h).
#pragma once

#include <cstdint>

#include "platform/base/qvbase.h"
#include "platform/huxou/tObject.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVWIXO100 {

class tDigDeviceCapabilities;
class tSubdeviceNode;

inline constexpr int32_t kStatusUnknownPhysicalChannel = -201020;

class QV_PLATFORM_API tDeviceNode : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(tDeviceNode* object, const void* token);
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

  explicit tDeviceNode(nQVTRAX100::tStatus2& status) noexcept;
  ~tDeviceNode() override;
};

class QV_PLATFORM_API tLineNode : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(tLineNode* object, const void* token);
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

  tLineNode(uint32_t lineNumber, tSubdeviceNode* subdevice, nQVTRAX100::tStatus2& status) noexcept;
  ~tLineNode() override;

  uint32_t getLineNumber() const noexcept { return mLine; }
  tSubdeviceNode* getSubdeviceNode() const noexcept { return mSubdevice; }
  const nQVVTXS100::tCaseInsensitiveBasicString& getName() const noexcept { return mName; }
  // -50352 when the name cannot be copied.
  void setName(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status);
  // The line's bit position in one sample of the data stream.
  uint32_t getLineOffset() const noexcept { return mLineOffset; }
  void setLineOffset(uint32_t offset) noexcept { mLineOffset = offset; }

 private:
  uint32_t mLineOffset = 0;
  uint32_t mLine;
  tSubdeviceNode* mSubdevice;
  nQVVTXS100::tCaseInsensitiveBasicString mName;
};

class QV_PLATFORM_API tSubdeviceNode : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(tSubdeviceNode* object, const void* token);
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

  tSubdeviceNode(uint32_t number, uint32_t widthBytes, nQVTRAX100::tStatus2& status) noexcept;
  ~tSubdeviceNode() override;

  uint32_t getSubdeviceNumber() const noexcept { return mNumber; }
  // The lines in ascending line number.
  const nQVSTL100::tVector<tLineNode*>& getLines() const noexcept { return mLines; }
  // Bit (line number mod 32) of every line of the node.
  uint32_t getLineMask() const noexcept;
  // The port's width in the data stream, and the bytes one sample of the
  // subdevice takes there.
  uint32_t getPortWidthBytes() const noexcept { return mWidthBytes; }
  uint32_t getByteCount() const noexcept { return mWidthBytes; }
  // The runtime primitive of the subdevice's kernel-mode immediate digital
  // settings, as the immediate settings builder reserved it (0xFFFFFFFF:
  // none yet).
  uint32_t getImmediatePrimitiveID() const noexcept { return mImmediatePrimitiveID; }
  void setImmediatePrimitiveID(uint32_t id) noexcept { mImmediatePrimitiveID = id; }

  // The data layout of the subdevice in the stream: the bytes of raw data
  // one sample carries, the byte lane they start at, and for each stream
  // byte the port byte it carries.
  static constexpr uint32_t kMaxStreamBytes = 8;
  uint32_t getRawDataWidthInBytes() const noexcept { return mRawDataWidth; }
  void setRawDataWidthInBytes(uint32_t width) noexcept { mRawDataWidth = width; }
  uint32_t getRawDataLaneOffsetInBytes() const noexcept { return mLaneOffset; }
  void setRawDataLaneOffsetInBytes(uint32_t offset) noexcept { mLaneOffset = offset; }
  // Index kMaxStreamBytes and above read 0 and are not stored.
  uint32_t getStreamByteOffset(uint32_t index) const noexcept {
    return index < kMaxStreamBytes ? mStreamByteOffsets[index] : 0;
  }
  void setStreamByteOffset(uint32_t index, uint32_t offset) noexcept {
    if (index < kMaxStreamBytes) mStreamByteOffsets[index] = offset;
  }

 private:
  friend class tLineTree;
  uint32_t mRawDataWidth = 0;
  uint32_t mLaneOffset = 0;
  uint32_t mStreamByteOffsets[kMaxStreamBytes] = {};
  uint32_t mNumber;
  uint32_t mWidthBytes;
  uint32_t mImmediatePrimitiveID = 0xFFFFFFFF;
  nQVSTL100::tVector<tLineNode*> mLines;
};

// A position among the subdevice nodes of a tree, in tree order.
class QV_PLATFORM_API tSubdeviceIterator {
 public:
  tSubdeviceIterator() noexcept = default;
  tSubdeviceIterator(tSubdeviceNode* const* at, tSubdeviceNode* const* end) noexcept : mAt(at), mEnd(end) {}
  bool atEnd() const noexcept { return mAt == mEnd; }
  tSubdeviceNode* operator*() const noexcept { return *mAt; }
  tSubdeviceNode* operator->() const noexcept { return *mAt; }
  tSubdeviceIterator& operator++() noexcept {
    if (mAt != mEnd) ++mAt;
    return *this;
  }

 private:
  tSubdeviceNode* const* mAt = nullptr;
  tSubdeviceNode* const* mEnd = nullptr;
};

class QV_PLATFORM_API tLineTree : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(tLineTree* object, const void* token);
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

  tLineTree() noexcept = default;
  // Destroys every node through its virtual destructor.
  ~tLineTree() override;

  // Binds the tree to the device's capabilities and makes the device node.
  void initialize(const tDigDeviceCapabilities& capabilities, nQVTRAX100::tStatus2& status);
  // Adds the lines a physical channel names ("port0/line3" one line,
  // "port0" every line of its subdevice); a line the tree holds already is
  // not added again.  -201020 for a name the device does not have.
  void addPhysicalChannel(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status);
  // Removes the line nodes a physical channel names, as addPhysicalChannel
  // reads the name; their subdevice nodes stay, empty when no line is left.
  // -201020 for a name the device does not have.
  void removePhysicalChannel(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status);
  // Removes the given subdevice nodes with their lines; a node the tree
  // does not hold is skipped.
  void removeSubdevices(const nQVSTL100::tVector<tSubdeviceNode*>& subdevices, nQVTRAX100::tStatus2& status);

  tDeviceNode* getDeviceNodeRef() const noexcept { return mDeviceNode; }
  tSubdeviceIterator subdevices() const noexcept { return tSubdeviceIterator(mSubdevices.begin(), mSubdevices.end()); }
  size_t subdeviceCount() const noexcept { return mSubdevices.size(); }
  // The line node of that name (case-insensitive), or null.
  tLineNode* find(const nQVSTL100::tWString& name) const noexcept;

  // The node factories, in this order.
  virtual tDeviceNode* _createDeviceNode(nQVTRAX100::tStatus2& status);
  virtual void _destroyDeviceNode(tDeviceNode* node);
  virtual tLineNode* _createLineNode(void* unused, uint32_t lineNumber, tSubdeviceNode* subdevice,
                                     nQVTRAX100::tStatus2& status);
  virtual void _destroyLineNode(tLineNode* node);
  virtual tSubdeviceNode* _createSubdeviceNode(uint32_t number, uint32_t widthBytes, nQVTRAX100::tStatus2& status);
  virtual void _destroySubdeviceNode(tSubdeviceNode* node);

 private:
  void _addLine(const nQVSTL100::tWString& name, uint32_t subdevice, uint32_t line, nQVTRAX100::tStatus2& status);

  const tDigDeviceCapabilities* mCapabilities = nullptr;
  tDeviceNode* mDeviceNode = nullptr;
  nQVSTL100::tVector<tSubdeviceNode*> mSubdevices;
};

}  // namespace nQVWIXO100
