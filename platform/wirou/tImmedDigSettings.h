// The base of immediate (static) digital port settings: the port's resource
// identifier and six words, of which the first is the line mask and the
// sixth the direction mode (6 input, 7 output, 0 for readers of change
// detection and latched settings).
//
// Serialized form of this part (frozen here): the identifier, the six words
// with writeU32 in order, then the tPrimitiveSettings part.
//
// Registered as "nQVWIRO110::tImmedDigSettings": the library's immediate
// digital builder makes these for a family that brings no settings class
// of its own.
#pragma once

#include "platform/joltu/identifiers.h"
#include "platform/joltu/tPrimitiveSettings.h"

namespace nQVWIRO110 {

class QV_PLATFORM_API tImmedDigSettings : public nQVOBLA100::tPrimitiveSettings {
 public:
  static const void* const ___classID;
  // Answers for tImmedDigSettings, then as tPrimitiveSettings does.
  static void* ___CPPKRLCast(tImmedDigSettings* object, const void* token);
  static nQVHUXO100::tClassImplementation ___myClassImplementation;
  static nQVHUXO100::tObject* createInstance(int32_t& status);
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;
  nQVHUXO100::tClass getClass(int32_t& status) override;
  nQVHUXO100::iCloneable* clone(nQVTRAX100::tStatus2& status) const override;

  tImmedDigSettings();
  tImmedDigSettings(const tImmedDigSettings& other);
  tImmedDigSettings& operator=(const tImmedDigSettings& other);
  ~tImmedDigSettings() override;

  // Both do nothing when the status already holds an error.
  void writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) override;

  nQVOBLA100::tGeneralIdentifier resourceID;
  uint32_t lineMask = 0;
  uint32_t field2 = 0;
  uint32_t field3 = 0;
  uint32_t field4 = 0;
  uint32_t field5 = 0;
  uint32_t directionMode = 0;
};

}  // namespace nQVWIRO110
