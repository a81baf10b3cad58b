// The two passwords written into a blank EEPROM the first time a board is
// brought up: settings (REG_SZ values) beside the driver parameters, in the
// key of the family's kernel-driver service.  An absent key or value means
// the setting's default.  The values are secrets: nothing here logs them or
// puts them into a status description.
#pragma once

#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"

namespace nQVPUNT100 {

// The value names of the two settings.
inline constexpr char16_t kFirstTimeExternalPasswordSetting[] = u"FirstTimeExternalCalibrationPassword";
inline constexpr char16_t kFirstTimeFactoryPasswordSetting[] = u"FirstTimeFactoryPassword";

// The longest password an EEPROM password item holds (UTF-16 units).
inline constexpr size_t kPasswordItemCapacity = 5;

enum class tFirstTimePassword : uint32_t { externalCalibration, factory };

// The configured password, or the default when it is not configured.  A
// configured value that is not a REG_SZ, is longer than the item holds, or
// holds a NUL before its end (one terminator at the end is not part of the
// text) gives -50150 with a description naming the setting (report item
// kSettingName; never the value) and leaves password unchanged: nothing is
// cut to fit.  A key that cannot be read gives -50202; an allocation
// failure -50352.  Nothing happens when the status already holds an error.
void readFirstTimePassword(tFirstTimePassword which, nQVSTL100::tWString& password, nQVTRAX100::tStatus2& status);

}  // namespace nQVPUNT100
