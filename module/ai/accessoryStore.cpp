#include "module/ai/accessoryStore.h"

#include <cinttypes>
#include <cstdio>

#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/vts/vtsObject.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusPropertyMissing;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

// False (with the status set) when the store's result is a failure.
bool storeAnswered(nQVWIN000::HRESULT result, const char* path, nQVTRAX100::tStatus2& status) {
  if (result >= 0) return true;
  setStatus(status, result == nQVVTS000::kVtsPropertyNotFound ? kStatusPropertyMissing : result, path, __LINE__);
  return false;
}

}  // namespace

nQVVTS000::IvtsObjectEZPtr getStoreObject(nQVVTS000::IvtsConfiguration* store, const nQVHUXO100::tGUID& guid,
                                          const char* path, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return {};
  if (store == nullptr) {
    setStatus(status, kStatusNullObject, path, __LINE__);
    return {};
  }
  nQVVTS000::IvtsObject* raw = nullptr;
  const nQVWIN000::HRESULT result = store->GetObjectByGUID(guid, &raw);
  nQVVTS000::IvtsObjectEZPtr object = nQVVTS000::IvtsObjectEZPtr::adopt(raw);
  if (!storeAnswered(result, path, status)) return {};
  if (!object) setStatus(status, kStatusNullObject, path, __LINE__);
  return object;
}

uint64_t readStoreU64(const nQVVTS000::IvtsObjectEZPtr& object, uint32_t property, const char* path,
                      nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  if (!object) {
    setStatus(status, kStatusNullObject, path, __LINE__);
    return 0;
  }
  uint64_t value = 0;
  if (!storeAnswered(object->GetPropertyU64(property, &value), path, status)) return 0;
  return value;
}

nQVVTS000::IvtsObjectEZPtr readStoreObject(const nQVVTS000::IvtsObjectEZPtr& object, uint32_t property,
                                           const char* path, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return {};
  if (!object) {
    setStatus(status, kStatusNullObject, path, __LINE__);
    return {};
  }
  nQVVTS000::IvtsObject* raw = nullptr;
  const nQVWIN000::HRESULT result = object->GetPropertyObject(property, &raw);
  nQVVTS000::IvtsObjectEZPtr named = nQVVTS000::IvtsObjectEZPtr::adopt(raw);
  if (!storeAnswered(result, path, status)) return {};
  if (!named) setStatus(status, kStatusNullObject, path, __LINE__);
  return named;
}

void getChildObjects(const nQVVTS000::IvtsObjectEZPtr& object, uint32_t property,
                     nQVSTL100::tVector<nQVVTS000::IvtsObjectEZPtr>& children, const char* path,
                     nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (!object) {
    setStatus(status, kStatusNullObject, path, __LINE__);
    return;
  }
  uint32_t count = 0;
  if (!storeAnswered(object->GetPropertyObjectList(property, nullptr, 0, &count), path, status)) return;
  if (count == 0) return;
  // The count is the store's word; the objects actually handed back bound
  // what is kept, so a count larger than the list never reads beyond it.
  nQVSTL100::tVector<nQVVTS000::IvtsObject*> raw;
  if (!raw.resize(count)) {
    setStatus(status, kStatusMemoryFull, path, __LINE__);
    return;
  }
  uint32_t returned = 0;
  const nQVWIN000::HRESULT result = object->GetPropertyObjectList(property, raw.data(), count, &returned);
  const uint32_t held = returned < count ? returned : count;
  nQVSTL100::tVector<nQVVTS000::IvtsObjectEZPtr> adopted;
  bool kept = adopted.reserve(held);
  for (uint32_t i = 0; i < held; ++i) {
    nQVVTS000::IvtsObjectEZPtr child = nQVVTS000::IvtsObjectEZPtr::adopt(raw[i]);
    if (kept) adopted.push_back(std::move(child));
  }
  if (!storeAnswered(result, path, status)) return;
  if (!kept) {
    setStatus(status, kStatusMemoryFull, path, __LINE__);
    return;
  }
  for (const auto& child : adopted) {
    if (!child) {
      setStatus(status, kStatusNullObject, path, __LINE__);
      return;
    }
  }
  for (auto& child : adopted) {
    if (!children.push_back(std::move(child))) {
      setStatus(status, kStatusMemoryFull, path, __LINE__);
      return;
    }
  }
}

nQVSTL100::tWString connectorName(uint64_t number) {
  char text[40];
  std::snprintf(text, sizeof(text), "Connector %" PRIu64, number);
  nQVSTL100::tWString name;
  for (const char* p = text; *p != '\0'; ++p) name.push_back(static_cast<char16_t>(*p));
  return name;
}

}  // namespace nQVTARNX100
