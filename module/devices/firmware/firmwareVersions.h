// The firmware images installed on the host: one registry key per image
// under the product's firmware key (32-bit view), listed by an enumerator
// and cached, newest first, by a provider that the firmware manager
// rebuilds at every refresh.
#pragma once

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/win32/registry.h"

namespace nQVTARNR100 {

inline constexpr char16_t kFirmwareImagesKey[] = u"SOFTWARE\\Quellwerk\\QV-Vantix\\Corvane Series Firmware\\";
inline constexpr int32_t kStatusVersionNotInstalled = -201378;

struct tFirmwareVersionRecord {
  uint32_t ssVersion = 0;
  uint32_t hardwareVersion = 0;
  uint32_t oldestCompatibleVersion = 0;
  nQVSTL100::tWString firmwarePath;
};

// Whether a sorts before b: newer version, then greater hardware version,
// oldest compatible version and path (UTF-16 units, the longer path on a
// common prefix).
bool sortsBefore(const tFirmwareVersionRecord& a, const tFirmwareVersionRecord& b) noexcept;
bool operator==(const tFirmwareVersionRecord& a, const tFirmwareVersionRecord& b) noexcept;

class iFirmwareEnumerator {
 public:
  virtual ~iFirmwareEnumerator() = default;
  virtual void reset(nQVTRAX100::tStatus2& status) = 0;
  virtual bool next(tFirmwareVersionRecord& record, nQVTRAX100::tStatus2& status) = 0;
};

class tWindowsFirmwareVersionEnumerator : public iFirmwareEnumerator, public nQVKEVA100::tHeapObject {
 public:
  tWindowsFirmwareVersionEnumerator(const nQVTARNRLP100::tProductDescriptorRecord* record,
                                    nQVTRAX100::tStatus2& status);
  ~tWindowsFirmwareVersionEnumerator() override;
  tWindowsFirmwareVersionEnumerator(const tWindowsFirmwareVersionEnumerator&) = delete;
  tWindowsFirmwareVersionEnumerator& operator=(const tWindowsFirmwareVersionEnumerator&) = delete;

  void reset(nQVTRAX100::tStatus2& status) override;
  bool next(tFirmwareVersionRecord& record, nQVTRAX100::tStatus2& status) override;
  virtual void readImage(const char16_t* subkeyName, tFirmwareVersionRecord& record, nQVTRAX100::tStatus2& status);
  virtual uint32_t readDWORDValue(nQVWIN000::HKEY key, const char16_t* valueName, nQVTRAX100::tStatus2& status);
  virtual void readStringValue(nQVWIN000::HKEY key, const char16_t* valueName, nQVSTL100::tWString& value,
                               nQVTRAX100::tStatus2& status);

 private:
  void _close();

  const nQVTARNRLP100::tProductDescriptorRecord* mRecord;
  nQVWIN000::HKEY mProductKey = nullptr;
  uint32_t mIndex = 0;
};

class iFirmwareVersionProvider {
 public:
  virtual ~iFirmwareVersionProvider() = default;
  virtual void getVersions(nQVSTL100::tVector<uint32_t>& out, nQVTRAX100::tStatus2& status) = 0;
  virtual void findVersion(const uint32_t& ssVersion, tFirmwareVersionRecord& record, nQVTRAX100::tStatus2& status) = 0;
};

class tCachingFirmwareVersionProvider : public iFirmwareVersionProvider, public nQVKEVA100::tHeapObject {
 public:
  tCachingFirmwareVersionProvider() noexcept = default;
  ~tCachingFirmwareVersionProvider() override = default;

  void fill(iFirmwareEnumerator& enumerator, nQVTRAX100::tStatus2& status);
  void getVersions(nQVSTL100::tVector<uint32_t>& out, nQVTRAX100::tStatus2& status) override;
  void findVersion(const uint32_t& ssVersion, tFirmwareVersionRecord& record, nQVTRAX100::tStatus2& status) override;

  const nQVSTL100::tVector<tFirmwareVersionRecord>& records() const noexcept { return mRecords; }

 private:
  nQVSTL100::tVector<tFirmwareVersionRecord> mRecords;
};

}  // namespace nQVTARNR100
