/*
 * Looks up a product's capability record by scanning kProductTable for an ID or a model name. A
 * status that is already fatal skips the search, and a miss goes through notFound, which records
 * the error and supplies the null result.
 */
#include <cstring>

#include "module/expertbase/caps/capsSourcePaths.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"

namespace nQVTARNRLP100 {
namespace {

constexpr int32_t kProductNotFound = nQVTARNR100::kStatusProductNotSupported;

// The lines the reports of this file carry.
constexpr uint32_t kLineNoProductWithID = 65;
constexpr uint32_t kLineNoProductWithName = 47;

const tProductDescriptorRecord* notFound(nQVBRISK000::tStatusRef& status, uint32_t line) {
  status.setCodeWithLocation(kProductNotFound, nQVTARNR100::nQVKOALA_1_0::kComponent, kCapsListPath, line);
  return nullptr;
}

}  // namespace

const tProductDescriptorRecord* findCapsByProductID(uint32_t productID, nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return nullptr;
  for (const tProductDescriptorRecord* record : kProductTable) {
    if (record->productID == productID) return record;
  }
  return notFound(status, kLineNoProductWithID);
}

const tProductDescriptorRecord* findCapsByProductName(const char* modelName, nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return nullptr;
  // strcmp must not be given a null pointer, so a null name skips the scan and is reported like an
  // unknown one. The match is exact and case-sensitive.
  if (modelName != nullptr) {
    for (const tProductDescriptorRecord* record : kProductTable) {
      if (std::strcmp(record->modelName, modelName) == 0) return record;
    }
  }
  return notFound(status, kLineNoProductWithName);
}

}  // namespace nQVTARNRLP100
