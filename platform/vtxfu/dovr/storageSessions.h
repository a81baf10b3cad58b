// Storage sessions over the configuration store: a URL names the storage
// (its text is the host; empty or "local" is the local computer), the broker
// hands out one counted session per storage, and a reader with a lock reads
// device attributes, which are the device object's properties.  Every call
// is logged, and getSession can be made to fail.
#pragma once

#include <string>
#include <vector>

#include "platform/huxou/tGUID.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"

namespace nQVDOVR100 {

class QV_PLATFORM_API tURL {
 public:
  tURL() = default;
  explicit tURL(const nQVSTL100::tWString& text);
  explicit tURL(const char16_t* text);
  // Out of line, so the text is freed inside this library.
  ~tURL();
  tURL(const tURL& other);
  tURL& operator=(const tURL& other);
  const std::u16string& text() const noexcept { return mText; }
  // The host the URL names ("" for the local computer).
  std::u16string host() const;

 private:
  std::u16string mText;
};

class tStorageSession;

class QV_PLATFORM_API tStorageSessionBuilderAndBroker {
 public:
  // The session of the URL's storage (one per storage, counted), or null
  // with an error.
  static tStorageSession* getSession(const tURL& url, nQVTRAX100::tStatus2& status);
  // Hands a session back; null is allowed.
  static void releaseSession(tStorageSession* session, nQVTRAX100::tStatus2& status);
};

class QV_PLATFORM_API tStorageSessionReaderWithLock {
 public:
  // Holds the session's lock (re-entrant) while it lives; a null session
  // makes every read fail.
  explicit tStorageSessionReaderWithLock(tStorageSession* session);
  ~tStorageSessionReaderWithLock();
  tStorageSessionReaderWithLock(const tStorageSessionReaderWithLock&) = delete;
  tStorageSessionReaderWithLock& operator=(const tStorageSessionReaderWithLock&) = delete;

  // The device attribute as a truth value (non-zero); false with an error
  // when the session, the device or the attribute is missing (the store's
  // result, 0x80040309 for a missing attribute).
  bool getAttributeBool(const nQVHUXO100::tGUID& device, uint32_t attribute, nQVTRAX100::tStatus2& status);
  // The GUID of the object of the storage class whose name (the device
  // identifier text) equals the name, ASCII case-insensitively; an unknown
  // name records 0x80040302 and leaves out unchanged.
  void getObjectGUIDFromName(uint32_t storageClass, const nQVSTL100::tWString& name, nQVHUXO100::tGUID& out,
                             nQVTRAX100::tStatus2& status);
  // The class identifier of the object; 0x80040302 for an unknown object.
  uint32_t getClassIDForObject(const nQVHUXO100::tGUID& object, nQVTRAX100::tStatus2& status);
  // The device's name (its identifier property, "Dev1"), logged as
  // "getName"; unchanged with an error when the session or the device is
  // missing, -50352 when the name cannot be stored.
  void getName(const nQVHUXO100::tGUID& device, nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status);

 private:
  tStorageSession* mSession;
};

class QV_PLATFORM_API tStorageSessionWriterWithLock {
 public:
  // Holds the session's lock (re-entrant) while it lives, so writers of the
  // storage are serialized; logged as "writerLock" and "writerUnlock".
  explicit tStorageSessionWriterWithLock(tStorageSession* session);
  ~tStorageSessionWriterWithLock();
  tStorageSessionWriterWithLock(const tStorageSessionWriterWithLock&) = delete;
  tStorageSessionWriterWithLock& operator=(const tStorageSessionWriterWithLock&) = delete;

 private:
  tStorageSession* mSession;
};

// Class attributes of the local configuration store.
class QV_PLATFORM_API tCapabilitiesAccessor {
 public:
  // The 32-bit class attribute, or the default when the class does not set
  // it; nothing is read when the status holds an error (the default comes
  // back).
  static int32_t getClassI32Attribute(uint32_t classID, uint32_t attribute, int32_t defaultValue,
                                      nQVTRAX100::tStatus2& status);
};

// ---- scripting and introspection (tests) ----------------------------------
// The calls made ("getSession <host>", "releaseSession <host>",
// "getAttributeBool <attribute in hex>", "getObjectGUIDFromName <class>",
// "getClassIDForObject", "getClassI32Attribute <class> <attribute>"), in
// order.
QV_PLATFORM_API std::vector<std::string> storageSessionCalls();
QV_PLATFORM_API void clearStorageSessionCalls();
// The next getSession records code and answers null.
QV_PLATFORM_API void failNextGetSession(int32_t code);
// Sessions handed out and not released.
QV_PLATFORM_API int64_t outstandingStorageSessions();

}  // namespace nQVDOVR100
