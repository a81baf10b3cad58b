#include "platform/joltu/identifiers.h"

#include <utility>

#include "platform/huxou/objectStream.h"
#include "platform/traxu/tStatus2.h"

namespace nQVOBLA100 {
namespace {

constexpr const char* kComponent = "qvjoltu";
constexpr const char* kFile = "qvjoltu\\tGeneralIdentifier";
// The initial buffer of an empty name: 8 bytes with the terminator.
constexpr size_t kInitialNameUnits = 7;

}  // namespace

iResourceIdentifier::~iResourceIdentifier() = default;
tGUIDIdentifier::~tGUIDIdentifier() = default;
tNumberIdentifier::~tNumberIdentifier() = default;
tGeneralIdentifier::~tGeneralIdentifier() = default;
tStringIdentifier::~tStringIdentifier() = default;

// ---- GUID and number -------------------------------------------------------

void tGUIDIdentifier::writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  mGUID.writeExternal(writer, status);
}
void tGUIDIdentifier::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  mGUID.readExternal(reader, status);
}

void tNumberIdentifier::writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  writer.writeI32(mNumber, status);
}
void tNumberIdentifier::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const int32_t n = reader.readI32(status);
  if (status.isNotFatal()) mNumber = n;
}

// ---- string ------------------------------------------------------------------

// The initial buffer is room only: the empty name is whole without it, so a
// reserve that failed leaves no failure behind.  Only a name copied in
// counts.
tStringIdentifier::tStringIdentifier() {
  if (!mName.reserve(kInitialNameUnits)) mName.clearAllocationFailed();
}

tStringIdentifier::tStringIdentifier(const tStringIdentifier& other) : tStringIdentifier() { *this = other; }

tStringIdentifier::tStringIdentifier(tStringIdentifier&& other) noexcept
    : iResourceIdentifier(), mName(std::move(other.mName)), mCopiedFailure(other.mCopiedFailure) {}

tStringIdentifier& tStringIdentifier::operator=(const tStringIdentifier& other) {
  if (this == &other) return *this;
  // Only this copy counts: a failure of the room reserved at construction
  // is mended by a copy that succeeds.
  mName.clearAllocationFailed();
  mName.assign(other.mName.data(), other.mName.size());
  mCopiedFailure = other.allocationFailed();
  return *this;
}

tStringIdentifier& tStringIdentifier::operator=(tStringIdentifier&& other) noexcept {
  if (this == &other) return *this;
  mName = std::move(other.mName);
  mCopiedFailure = other.mCopiedFailure;
  return *this;
}

bool tStringIdentifier::setName(const nQVSTL100::tString& name) {
  mCopiedFailure = name.allocationFailed();
  mName.clearAllocationFailed();
  return mName.assign(name.data(), name.size());
}

void tStringIdentifier::writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  writer.writeString(mName, status);
}

void tStringIdentifier::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVSTL100::tString name = reader.readString(status);
  if (status.isFatal()) return;
  if (name.allocationFailed()) {
    // A name that could not be held is a failed read: the old name stays.
    nQVTRAX100::recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, kComponent, kFile, 82);
    return;
  }
  mName = std::move(name);
  mCopiedFailure = false;
}

// ---- general -------------------------------------------------------------------

tGeneralIdentifier::tGeneralIdentifier(const nQVHUXO100::tGUID& guid, const nQVSTL100::tString& name, int32_t number,
                                       nQVTRAX100::tStatus2& status)
    : mGUIDPart(guid), mNumberPart(number) {
  if (!mStringPart.setName(name) || mStringPart.allocationFailed()) {
    nQVTRAX100::recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, kComponent, kFile, 70);
  }
}

tGeneralIdentifier::tGeneralIdentifier(const tGeneralIdentifier& other) : iResourceIdentifier() { *this = other; }

tGeneralIdentifier& tGeneralIdentifier::operator=(const tGeneralIdentifier& other) {
  if (this == &other) return *this;
  mGUIDPart = other.mGUIDPart;
  mStringPart = other.mStringPart;
  mNumberPart = other.mNumberPart;
  return *this;
}

void tGeneralIdentifier::writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  mGUIDPart.writeExternal(writer, status);
  mStringPart.writeExternal(writer, status);
  mNumberPart.writeExternal(writer, status);
}

void tGeneralIdentifier::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  mGUIDPart.readExternal(reader, status);
  mStringPart.readExternal(reader, status);
  mNumberPart.readExternal(reader, status);
}

}  // namespace nQVOBLA100
