#include "platform/joltu/primitiveSupervision.h"
#include "platform/traxu/reportables.h"

namespace nQVOBLA110 {

tStatus2DescriptionDeviceGUID::tStatus2DescriptionDeviceGUID(const nQVHUXO100::tGUID& deviceGUID,
                                                             nQVTRAX100::tStatus2& status)
    : mDeviceGUID(deviceGUID) {
  addReportItem(1, nQVTRAX100::tGUIDReportable(deviceGUID, status), status);
}

}  // namespace nQVOBLA110
