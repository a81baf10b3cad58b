// A status description: an ordered list of report items {key, reportable}
// attached to a recorded error.  Items are kept as owned copies.  A clone
// (and a deserialized copy) is always a plain tStatus2Description.
#pragma once

#include "platform/huxou/interfaces.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/reportables.h"

namespace nQVTRAX100 {

class QV_PLATFORM_API tStatus2Description : public virtual nQVHUXO100::tObject,
                                            public virtual nQVHUXO100::iCloneable,
                                            public virtual nQVHUXO100::iExternalizable,
                                            public virtual nQVHUXO100::iCloneableExternalizable {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClassImplementation ___myClassImplementation;
  static nQVHUXO100::tObject* createInstance(int32_t& status);

  tStatus2Description() noexcept;
  ~tStatus2Description() override;
  tStatus2Description(const tStatus2Description&) = delete;
  tStatus2Description& operator=(const tStatus2Description&) = delete;

  // Adds one item with a copy of the reportable.  Does nothing when status
  // holds an error; a failed copy records -50352 in status and adds nothing.
  void addReportItem(int32_t key, const iVariantReportable& value, tStatus2& status);
  // Adds a line break between groups of items.
  void addNewline(tStatus2& status);

  // ---- introspection ----
  size_t itemCount() const noexcept { return mItems.size(); }
  int32_t itemKey(size_t i) const noexcept { return mItems[i].key; }
  // Null for a line break.
  const iVariantReportable* itemValue(size_t i) const noexcept { return mItems[i].value; }
  static constexpr int32_t kNewlineKey = -1;

  // A plain copy with equal items, or null (failures land in status).
  tStatus2Description* cloneDescription(tStatus2& status) const;
  virtual size_t toString(char* buffer, size_t size) const;

  // tObject
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;
  nQVHUXO100::tClass getClass(int32_t& status) override;
  nQVHUXO100::tObject* ___HUXOGetTObject() override { return this; }
  // iCloneable
  nQVHUXO100::iCloneable* clone(tStatus2& status) const override;
  // iExternalizable
  void writeExternal(nQVHUXO100::iObjectWriter& writer, tStatus2& status) const override;
  void readExternal(nQVHUXO100::iObjectReader& reader, tStatus2& status) override;

 private:
  struct tItem {
    int32_t key;
    iVariantReportable* value;  // owned; null for a line break
  };
  void _clearItems() noexcept;

  nQVSTL100::tVector<tItem> mItems;
};

}  // namespace nQVTRAX100
