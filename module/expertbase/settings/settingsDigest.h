// A digest of a settings object's serialized form, taken without keeping the
// bytes: the settings manager compares the digest of what it deploys with
// the digest of what it last deployed to tell the supervisor whether the
// settings changed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/huxou/interfaces.h"
#include "platform/huxou/objectStream.h"

namespace nQVTARNR100 {

// Two independent 64-bit lanes over every value written, each value tagged
// with its kind and strings with their length, so that values never run
// into one another.  known is false when the settings could not be written
// in full (a container whose allocation failed): such settings compare as
// different from everything.
struct tSettingsDigest {
  uint64_t first = 0;
  uint64_t second = 0;
  bool known = false;

  bool sameAs(const tSettingsDigest& other) const noexcept {
    return known && other.known && first == other.first && second == other.second;
  }
};

// Writes nothing anywhere and allocates nothing.
tSettingsDigest digestOf(const nQVHUXO100::iExternalizable& settings);
// The same, with a failure of the settings' serialization recorded into the
// status.
tSettingsDigest digestOf(const nQVHUXO100::iExternalizable& settings, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNR100
