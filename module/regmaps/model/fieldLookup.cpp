#include "module/regmaps/model/registerClass.h"
#include "module/runtime/status/setStatus.h"
#include "platform/traxu/tStatus2.h"

namespace nQVREGS000 {
namespace {

constexpr int32_t kNoSuchField = nQVTARNR100::kStatusBadArgument;

bool refuses(const tFieldTable& table, uint32_t index, nQVTRAX100::tStatus2* status, uint32_t line) {
  if (status != nullptr && status->isFatal()) return true;
  if (index <= table.fieldCount) return false;
  if (status != nullptr) nQVTARNR100::nQVKOALA_1_0::setStatus(*status, kNoSuchField, table.sourcePath, line);
  return true;
}

}  // namespace

uint32_t fieldMask(const tFieldTable& table, uint32_t index, nQVTRAX100::tStatus2* status) {
  if (refuses(table, index, status, __LINE__)) return kFailed;
  return table.bits[index].mask;
}

uint32_t fieldShift(const tFieldTable& table, uint32_t index, nQVTRAX100::tStatus2* status) {
  if (refuses(table, index, status, __LINE__)) return kFailed;
  return table.bits[index].shift;
}

}  // namespace nQVREGS000
