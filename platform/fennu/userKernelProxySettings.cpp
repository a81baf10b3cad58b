/*
 * Implements an id and a name on top of tPrimitiveSettings as an object that the class registry
 * can create by name and that can be cloned and streamed. A static registration object hands the
 * registry the factory and the destroy function. Errors travel in status arguments: the registry's
 * functions take a plain int32_t that is negative on error, while the setters, clone and the
 * stream methods take a tStatus2 and return at once when it is already fatal. A string copy
 * reports failed allocation through a flag, which clone and readExternal check afterwards.
 */
#include "platform/fennu/userKernelProxySettings.h"

#include <new>
#include <utility>

#include "platform/huxou/objectStream.h"
#include "platform/traxu/tStatus2.h"

namespace nQVFENNRL100 {
namespace {

constexpr const char* kComponent = "qvfennu";
constexpr const char* kFile = "qvfennu\\tUserKernelProxyPrimitiveSettings";
constexpr int32_t kMemoryFull = -50352;

// A negative status leaves the object alive, and the caller still owns it.
void destroySettings(nQVHUXO100::tObject* object, int32_t& status) {
  if (status < 0 || object == nullptr) return;
  delete object;
}

}  // namespace

// The token is the variable's own address, so it is distinct from other classes' tokens without
// any numbering.
const void* const tUserKernelProxyPrimitiveSettings::___classID = &tUserKernelProxyPrimitiveSettings::___classID;
nQVHUXO100::tClassImplementation tUserKernelProxyPrimitiveSettings::___myClassImplementation(
    "nQVFENNRL100::tUserKernelProxyPrimitiveSettings", &tUserKernelProxyPrimitiveSettings::createInstance,
    &destroySettings, &tUserKernelProxyPrimitiveSettings::___classID);

nQVHUXO100::tObject* tUserKernelProxyPrimitiveSettings::createInstance(int32_t& status) {
  if (status < 0) return nullptr;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tUserKernelProxyPrimitiveSettings), 0, &status);
  if (p == nullptr) return nullptr;
  // tObject is a virtual base, so its address can differ from p; the cast yields the pointer the
  // factory must return.
  return static_cast<nQVHUXO100::tObject*>(::new (p) tUserKernelProxyPrimitiveSettings());
}

void* tUserKernelProxyPrimitiveSettings::___CPPKRLCast(tUserKernelProxyPrimitiveSettings* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &tUserKernelProxyPrimitiveSettings::___classID) return object;
  return nQVOBLA100::tPrimitiveSettings::___CPPKRLCast(object, token);
}

const char* tUserKernelProxyPrimitiveSettings::getOutputStreamDispatcherPrimitiveSupervisorClassName() noexcept {
  return "nQVFENNRL100::tOutputStreamDispatcherPrimitiveSupervisor";
}

const char* tUserKernelProxyPrimitiveSettings::getOutputStreamProxyPrimitiveSupervisorClassName() noexcept {
  return "nQVFENNRL100::tOutputStreamProxyPrimitiveSupervisor";
}

tUserKernelProxyPrimitiveSettings::tUserKernelProxyPrimitiveSettings() = default;

// The most derived class initializes a virtual base, so tObject is named here; it is
// default-constructed, not copied from other.
tUserKernelProxyPrimitiveSettings::tUserKernelProxyPrimitiveSettings(const tUserKernelProxyPrimitiveSettings& other)
    : nQVHUXO100::tObject(), tPrimitiveSettings(other), mFedPrimitiveID(other.mFedPrimitiveID), mName(other.mName) {}

tUserKernelProxyPrimitiveSettings& tUserKernelProxyPrimitiveSettings::operator=(
    const tUserKernelProxyPrimitiveSettings& other) {
  if (this == &other) return *this;
  mFedPrimitiveID = other.mFedPrimitiveID;
  mName = other.mName;
  tPrimitiveSettings::operator=(other);
  return *this;
}

tUserKernelProxyPrimitiveSettings::~tUserKernelProxyPrimitiveSettings() = default;

const void* tUserKernelProxyPrimitiveSettings::___CPPKRLDynamicCast(const void* token) const {
  // The const_cast selects the non-const overload; without it this method would call itself
  // endlessly.
  return const_cast<tUserKernelProxyPrimitiveSettings*>(this)->___CPPKRLDynamicCast(token);
}

void* tUserKernelProxyPrimitiveSettings::___CPPKRLDynamicCast(const void* token) {
  void* found = ___CPPKRLCast(this, token);
  // Tokens the base chain does not answer go to tObject, which finds the broker's interfaces by
  // dynamic_cast.
  return found != nullptr ? found : nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(this), token);
}

nQVHUXO100::tClass tUserKernelProxyPrimitiveSettings::getClass(int32_t& status) {
  nQVHUXO100::tClass& slot = getTObjectClass(status);
  if (slot.record == nullptr && status >= 0) slot.record = &___myClassImplementation;
  return slot;
}

void tUserKernelProxyPrimitiveSettings::setName(const nQVSTL100::tString& name, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // The name is built in a temporary, so a failed assign leaves mName as it was.
  nQVSTL100::tString copy;
  if (!copy.assign(name.data(), name.size())) {
    nQVTRAX100::recordPlatformStatus(status, kMemoryFull, kComponent, kFile, __LINE__);
    return;
  }
  mName = std::move(copy);
}

void tUserKernelProxyPrimitiveSettings::setFedPrimitiveID(uint32_t id, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mFedPrimitiveID = id;
}

nQVHUXO100::iCloneable* tUserKernelProxyPrimitiveSettings::clone(nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  // The allocator reports through a plain int32_t, so its code is caught here and then recorded in
  // the tStatus2.
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tUserKernelProxyPrimitiveSettings), 0, &code);
  if (p == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, code, kComponent, kFile, __LINE__);
    return nullptr;
  }
  auto* copy = ::new (p) tUserKernelProxyPrimitiveSettings(*this);
  if (copy->mName.allocationFailed()) {
    nQVTRAX100::recordPlatformStatus(status, kMemoryFull, kComponent, kFile, __LINE__);
  }
  return static_cast<nQVHUXO100::iCloneable*>(copy);
}

void tUserKernelProxyPrimitiveSettings::writeExternal(nQVHUXO100::iObjectWriter& writer,
                                                      nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  // The order of id, name and base part must stay the same as in readExternal.
  writer.writeU32(mFedPrimitiveID, status);
  writer.writeString(mName, status);
  tPrimitiveSettings::writeExternal(writer, status);
}

void tUserKernelProxyPrimitiveSettings::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVTRAX100::tStatus2 local;
  // Reading goes into a separate object, so half-read values never reach this one. If the id reads
  // as 7 and the base part then fails, this object ends with id 0xFFFFFFFF and an empty name, not
  // with 7.
  tUserKernelProxyPrimitiveSettings read;
  read.mFedPrimitiveID = reader.readU32(local);
  read.mName = reader.readString(local);
  read.tPrimitiveSettings::readExternal(reader, local);
  // The stream can be read without error while the name lacks its memory; recording that in local
  // sends it through the failure branch below.
  if (local.isNotFatal() && read.mName.allocationFailed()) {
    nQVTRAX100::recordPlatformStatus(local, kMemoryFull, kComponent, kFile, __LINE__);
  }
  if (local.isFatal()) {
    const tUserKernelProxyPrimitiveSettings fresh;
    *this = fresh;
    nQVTRAX100::recordPlatformStatus(status, local.getCode(), kComponent, kFile, __LINE__);
    return;
  }
  *this = read;
  // The assignment copied the name again, and that copy can fail after a good read. Resetting
  // everything avoids a new id beside an incomplete name.
  if (mName.allocationFailed()) {
    const tUserKernelProxyPrimitiveSettings fresh;
    *this = fresh;
    nQVTRAX100::recordPlatformStatus(status, kMemoryFull, kComponent, kFile, __LINE__);
  }
}

}  // namespace nQVFENNRL100
