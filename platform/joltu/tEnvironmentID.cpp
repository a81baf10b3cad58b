#include "platform/joltu/tEnvironmentID.h"

#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2.h"

namespace nQVOBLA100 {

tEnvironmentID::tEnvironmentID(uint32_t kind, uint32_t secondWord, std::string_view hostName,
                               nQVTRAX100::tStatus2& status)
    : mKind(kind), mSecondWord(secondWord) {
  if (!mHost.assign(reinterpret_cast<const uint8_t*>(hostName.data()), hostName.size())) {
    nQVTRAX100::recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, "qvjoltu", "qvjoltu\\tEnvironmentID", 22);
  }
}

tEnvironmentID::tEnvironmentID(const tEnvironmentID& other)
    : mKind(other.mKind), mSecondWord(other.mSecondWord), mHost(other.mHost) {}

tEnvironmentID& tEnvironmentID::operator=(const tEnvironmentID& other) {
  if (this == &other) return *this;
  mKind = other.mKind;
  mSecondWord = other.mSecondWord;
  mHost = other.mHost;
  return *this;
}

tEnvironmentID::~tEnvironmentID() = default;

}  // namespace nQVOBLA100
