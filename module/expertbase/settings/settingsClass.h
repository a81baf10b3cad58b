// What every settings class header needs: the settings bases, identifiers,
// value records, containers and the broker class declaration, and the
// declarations of the three serialization operations.
#pragma once

#include "module/expertbase/settings/settingsValueTypes.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/huxou/tGUID.h"
#include "platform/joltu/identifiers.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNR100 {
nQVSTL100::tString emptyNarrowString();
nQVSTL100::tWString emptyWideString();
}  // namespace nQVTARNR100

#define QV_DECLARE_SETTINGS_OPERATIONS()                                                                  \
  ::nQVHUXO100::iCloneable* clone(::nQVTRAX100::tStatus2& status) const override;                         \
  void writeExternal(::nQVHUXO100::iObjectWriter& writer, ::nQVTRAX100::tStatus2& status) const override; \
  void readExternal(::nQVHUXO100::iObjectReader& reader, ::nQVTRAX100::tStatus2& status) override
