#include "platform/joltu/networkProxySettings.h"

#include <new>
#include <utility>

#include "platform/huxou/objectStream.h"
#include "platform/traxu/tStatus2.h"

namespace nQVPLOV100 {
namespace {

constexpr const char* kComponent = "qvjoltu";
constexpr const char* kFile = "qvjoltu\\tNetworkProxyPrimitiveSettings";
constexpr int32_t kMemoryFull = -50352;

void destroySettings(nQVHUXO100::tObject* object, int32_t& status) {
  if (status < 0 || object == nullptr) return;
  delete object;
}

void copyString(const nQVSTL100::tString& from, nQVSTL100::tString& to, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVSTL100::tString copy;
  if (!copy.assign(from.data(), from.size())) {
    nQVTRAX100::recordPlatformStatus(status, kMemoryFull, kComponent, kFile, __LINE__);
    return;
  }
  to = std::move(copy);
}

}  // namespace

const void* const tNetworkProxyPrimitiveSettings::___classID = &tNetworkProxyPrimitiveSettings::___classID;
nQVHUXO100::tClassImplementation tNetworkProxyPrimitiveSettings::___myClassImplementation(
    "nQVPLOV100::tNetworkProxyPrimitiveSettings", &tNetworkProxyPrimitiveSettings::createInstance, &destroySettings,
    &tNetworkProxyPrimitiveSettings::___classID);

nQVHUXO100::tObject* tNetworkProxyPrimitiveSettings::createInstance(int32_t& status) {
  if (status < 0) return nullptr;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tNetworkProxyPrimitiveSettings), 0, &status);
  if (p == nullptr) return nullptr;
  return static_cast<nQVHUXO100::tObject*>(::new (p) tNetworkProxyPrimitiveSettings());
}

void* tNetworkProxyPrimitiveSettings::___CPPKRLCast(tNetworkProxyPrimitiveSettings* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &tNetworkProxyPrimitiveSettings::___classID) return object;
  return nQVOBLA100::tPrimitiveSettings::___CPPKRLCast(object, token);
}

const char* tNetworkProxyPrimitiveSettings::getOutputStreamNetworkDispatcherPrimitiveSupervisorClassName() noexcept {
  return "nQVPLOV100::tOutputStreamNetworkDispatcherPrimitiveSupervisor";
}

const char* tNetworkProxyPrimitiveSettings::getOutputStreamNetworkProxyPrimitiveSupervisorClassName() noexcept {
  return "nQVPLOV100::tOutputStreamNetworkProxyPrimitiveSupervisor";
}

tNetworkProxyPrimitiveSettings::tNetworkProxyPrimitiveSettings() = default;

tNetworkProxyPrimitiveSettings::tNetworkProxyPrimitiveSettings(const tNetworkProxyPrimitiveSettings& other)
    : nQVHUXO100::tObject(),
      tPrimitiveSettings(other),
      mFedPrimitiveID(other.mFedPrimitiveID),
      mHostName(other.mHostName),
      mConnectionWord(other.mConnectionWord),
      mName(other.mName) {}

tNetworkProxyPrimitiveSettings& tNetworkProxyPrimitiveSettings::operator=(const tNetworkProxyPrimitiveSettings& other) {
  if (this == &other) return *this;
  mFedPrimitiveID = other.mFedPrimitiveID;
  mHostName = other.mHostName;
  mConnectionWord = other.mConnectionWord;
  mName = other.mName;
  tPrimitiveSettings::operator=(other);
  return *this;
}

tNetworkProxyPrimitiveSettings::~tNetworkProxyPrimitiveSettings() = default;

const void* tNetworkProxyPrimitiveSettings::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tNetworkProxyPrimitiveSettings*>(this)->___CPPKRLDynamicCast(token);
}

void* tNetworkProxyPrimitiveSettings::___CPPKRLDynamicCast(const void* token) {
  void* found = ___CPPKRLCast(this, token);
  return found != nullptr ? found : nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(this), token);
}

nQVHUXO100::tClass tNetworkProxyPrimitiveSettings::getClass(int32_t& status) {
  nQVHUXO100::tClass& slot = getTObjectClass(status);
  if (slot.record == nullptr && status >= 0) slot.record = &___myClassImplementation;
  return slot;
}

void tNetworkProxyPrimitiveSettings::setName(const nQVSTL100::tString& name, nQVTRAX100::tStatus2& status) {
  copyString(name, mName, status);
}

void tNetworkProxyPrimitiveSettings::setHostName(const nQVSTL100::tString& host, nQVTRAX100::tStatus2& status) {
  copyString(host, mHostName, status);
}

void tNetworkProxyPrimitiveSettings::setConnectionWord(uint32_t word, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mConnectionWord = word;
}

void tNetworkProxyPrimitiveSettings::setFedPrimitiveID(uint32_t id, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mFedPrimitiveID = id;
}

nQVHUXO100::iCloneable* tNetworkProxyPrimitiveSettings::clone(nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tNetworkProxyPrimitiveSettings), 0, &code);
  if (p == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, code, kComponent, kFile, __LINE__);
    return nullptr;
  }
  auto* copy = ::new (p) tNetworkProxyPrimitiveSettings(*this);
  if (copy->mName.allocationFailed() || copy->mHostName.allocationFailed()) {
    nQVTRAX100::recordPlatformStatus(status, kMemoryFull, kComponent, kFile, __LINE__);
  }
  return static_cast<nQVHUXO100::iCloneable*>(copy);
}

void tNetworkProxyPrimitiveSettings::writeExternal(nQVHUXO100::iObjectWriter& writer,
                                                   nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  writer.writeU32(mFedPrimitiveID, status);
  writer.writeString(mHostName, status);
  writer.writeU32(mConnectionWord, status);
  writer.writeString(mName, status);
  tPrimitiveSettings::writeExternal(writer, status);
}

void tNetworkProxyPrimitiveSettings::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVTRAX100::tStatus2 local;
  tNetworkProxyPrimitiveSettings read;
  read.mFedPrimitiveID = reader.readU32(local);
  read.mHostName = reader.readString(local);
  read.mConnectionWord = reader.readU32(local);
  read.mName = reader.readString(local);
  read.tPrimitiveSettings::readExternal(reader, local);
  if (local.isNotFatal() && (read.mName.allocationFailed() || read.mHostName.allocationFailed())) {
    nQVTRAX100::recordPlatformStatus(local, kMemoryFull, kComponent, kFile, __LINE__);
  }
  if (local.isFatal()) {
    const tNetworkProxyPrimitiveSettings fresh;
    *this = fresh;
    nQVTRAX100::recordPlatformStatus(status, local.getCode(), kComponent, kFile, __LINE__);
    return;
  }
  *this = read;
  if (mName.allocationFailed() || mHostName.allocationFailed()) {
    const tNetworkProxyPrimitiveSettings fresh;
    *this = fresh;
    nQVTRAX100::recordPlatformStatus(status, kMemoryFull, kComponent, kFile, __LINE__);
  }
}

}  // namespace nQVPLOV100
