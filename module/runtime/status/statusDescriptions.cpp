#include "module/runtime/status/statusDescriptions.h"

#include "module/runtime/status/setStatus.h"

namespace nQVTARNR100::nQVKOALA_1_0 {

using nQVTRAX100::tEnumPropertyReportable;
using nQVTRAX100::tIntrinsicTypeReportable;
using nQVTRAX100::tPropertyIDReportable;
using nQVTRAX100::tStatus2;
using nQVTRAX100::tStatus2Description;

namespace {

void addPropertyID(uint32_t attributeID, tStatus2Description& d, tStatus2& status) {
  d.addReportItem(nReportItems::kProperty, tPropertyIDReportable(attributeID, status), status);
}

void addWString(int32_t key, const nQVSTL100::tWString& value, tStatus2Description& d, tStatus2& status) {
  d.addReportItem(key, tIntrinsicTypeReportable<nQVSTL100::tWString>(value, status), status);
}

}  // namespace

// ---- free report-item functions -------------------------------------------

void addEnumValueReportItem(int32_t key, uint32_t attributeID, int32_t value, tStatus2Description& d,
                            tStatus2& status) {
  d.addReportItem(key, tEnumPropertyReportable(attributeID, value, status), status);
}

void addEnumOrNumberReportItem(int32_t key, uint32_t attributeID, int32_t value, tStatus2Description& d,
                               tStatus2& status) {
  if (value >= 0) {
    addEnumValueReportItem(key, attributeID, value, d, status);
  } else {
    d.addReportItem(key, tIntrinsicTypeReportable<uint32_t>(static_cast<uint32_t>(value), status), status);
  }
}

void addWStringValueReportItem(int32_t key, nQVSTL100::tWString value, tStatus2Description& d, tStatus2& status) {
  addWString(key, value, d, status);
}

void addDoubleValueReportItem(int32_t key, double value, tStatus2Description& d, tStatus2& status) {
  d.addReportItem(key, tIntrinsicTypeReportable<double>(value, status), status);
}

// ---- tGenericStatusDescription ------------------------------------------

void tGenericStatusDescription::addEnumAttribute(uint32_t attributeID, const int32_t& value) {
  addPropertyID(attributeID, *this, itemStatus);
  addEnumValueReportItem(nReportItems::kAttributeValue, attributeID, value, *this, itemStatus);
}

void tGenericStatusDescription::addEnumOrNumberAttribute(uint32_t attributeID, const int32_t& value) {
  addPropertyID(attributeID, *this, itemStatus);
  addEnumOrNumberReportItem(nReportItems::kAttributeValue, attributeID, value, *this, itemStatus);
}

void tGenericStatusDescription::addWStringAttribute(uint32_t attributeID, const nQVSTL100::tWString& value) {
  addPropertyID(attributeID, *this, itemStatus);
  addWString(nReportItems::kAttributeValue, value, *this, itemStatus);
}

void tGenericStatusDescription::addDoubleAttribute(uint32_t attributeID, const double& value) {
  addPropertyID(attributeID, *this, itemStatus);
  addDoubleValueReportItem(nReportItems::kAttributeValue, value, *this, itemStatus);
}

void tGenericStatusDescription::addWStringItem(int32_t key, const nQVSTL100::tWString& value) {
  addWString(key, value, *this, itemStatus);
}

void tGenericStatusDescription::addU32ReportItem(int32_t key, uint32_t value) {
  addReportItem(key, tIntrinsicTypeReportable<uint32_t>(value, itemStatus), itemStatus);
}

void tGenericStatusDescription::addDeviceGUIDReportItem(const nQVHUXO100::tGUID& deviceGUID) {
  addReportItem(nReportItems::kDeviceGUID, nQVTRAX100::tGUIDReportable(deviceGUID, itemStatus), itemStatus);
}

// ---- range descriptions -----------------------------------------------------

template <class T>
tContinuousRangeErrorDescription<T>::tContinuousRangeErrorDescription(const T& value, uint32_t attributeID,
                                                                      const T& minimum, const T& maximum,
                                                                      tStatus2& status) {
  addPropertyID(attributeID, *this, status);
  addReportItem(nReportItems::kValue, tIntrinsicTypeReportable<T>(value, status), status);
  addReportItem(nReportItems::kMaximum, tIntrinsicTypeReportable<T>(maximum, status), status);
  addReportItem(nReportItems::kMinimum, tIntrinsicTypeReportable<T>(minimum, status), status);
}
template class tContinuousRangeErrorDescription<double>;
template class tContinuousRangeErrorDescription<uint64_t>;

template <class T>
void tDiscreteRangeErrorDescription<T>::_addPossibleValuesReportItem(uint32_t attributeID,
                                                                     const nQVSTL100::tVector<int32_t>& allowed,
                                                                     tStatus2Description& d, tStatus2& status) {
  d.addReportItem(nReportItems::kAllowedValues, tEnumPropertyReportable(attributeID, allowed, status), status);
}

namespace {

// Items 36 and 19 of each discrete form.
void addDiscreteItems(tStatus2Description& d, const int32_t& value, uint32_t attributeID,
                      const nQVSTL100::tVector<int32_t>& allowed, tStatus2& status) {
  addEnumValueReportItem(nReportItems::kValue, attributeID, value, d, status);
  tDiscreteRangeErrorDescription<int32_t>::_addPossibleValuesReportItem(attributeID, allowed, d, status);
}

void addDiscreteItems(tStatus2Description& d, const uint32_t& value, uint32_t attributeID,
                      const nQVSTL100::tVector<uint32_t>& allowed, tStatus2& status) {
  addEnumOrNumberReportItem(nReportItems::kValue, attributeID, static_cast<int32_t>(value), d, status);
  bool allEnumValues = true;
  for (uint32_t v : allowed) {
    if (static_cast<int32_t>(v) < 0) {
      allEnumValues = false;
      break;
    }
  }
  if (!allEnumValues) {
    d.addReportItem(nReportItems::kAllowedValues, tIntrinsicTypeReportable<uint32_t>(allowed, status), status);
    return;
  }
  nQVSTL100::tVector<int32_t> widened;
  if (!widened.reserve(allowed.size())) {
    setBareCode(status, nQVTARNR100::kStatusMemoryFull);
    return;
  }
  for (uint32_t v : allowed) widened.push_back(static_cast<int32_t>(v));
  d.addReportItem(nReportItems::kAllowedValues, tEnumPropertyReportable(attributeID, widened, status), status);
}

void addDiscreteItems(tStatus2Description& d, const double& value, uint32_t /*attributeID*/,
                      const nQVSTL100::tVector<double>& allowed, tStatus2& status) {
  d.addReportItem(nReportItems::kValue, tIntrinsicTypeReportable<double>(value, status), status);
  d.addReportItem(nReportItems::kAllowedValues, tIntrinsicTypeReportable<double>(allowed, status), status);
}

void addDiscreteItems(tStatus2Description& d, const nQVVTXS100::tCaseInsensitiveBasicString& value,
                      uint32_t /*attributeID*/,
                      const nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>& allowed, tStatus2& status) {
  addWString(nReportItems::kValue, value.plain(), d, status);
  nQVSTL100::tVector<nQVSTL100::tWString> plain;
  if (!plain.reserve(allowed.size())) {
    setBareCode(status, nQVTARNR100::kStatusMemoryFull);
    return;
  }
  for (const auto& s : allowed) {
    if (!plain.push_back(s.plain()) || plain.back().allocationFailed()) {
      setBareCode(status, nQVTARNR100::kStatusMemoryFull);
      return;
    }
  }
  d.addReportItem(nReportItems::kAllowedValues, tIntrinsicTypeReportable<nQVSTL100::tWString>(plain, status), status);
}

}  // namespace

template <class T>
tDiscreteRangeErrorDescription<T>::tDiscreteRangeErrorDescription(const T& value, uint32_t attributeID,
                                                                  const nQVSTL100::tVector<T>& allowed,
                                                                  tStatus2& status) {
  addPropertyID(attributeID, *this, status);
  addDiscreteItems(*this, value, attributeID, allowed, status);
}

template class tDiscreteRangeErrorDescription<int32_t>;
template class tDiscreteRangeErrorDescription<uint32_t>;
template class tDiscreteRangeErrorDescription<double>;
template class tDiscreteRangeErrorDescription<nQVVTXS100::tCaseInsensitiveBasicString>;

// ---- tConflictingAttributesStatusDescription ------------------------------

void tConflictingAttributesStatusDescription::addConflictingEnumAttribute(uint32_t attributeID, int32_t value) {
  addPropertyID(attributeID, *this, itemStatus);
  addEnumValueReportItem(nReportItems::kPropertyValue, attributeID, value, *this, itemStatus);
}
void tConflictingAttributesStatusDescription::addConflictingU32Attribute(uint32_t attributeID, uint32_t value) {
  addPropertyID(attributeID, *this, itemStatus);
  addReportItem(nReportItems::kPropertyValue, tIntrinsicTypeReportable<uint32_t>(value, itemStatus), itemStatus);
}
void tConflictingAttributesStatusDescription::addConflictingF64Attribute(uint32_t attributeID, double value) {
  addPropertyID(attributeID, *this, itemStatus);
  addReportItem(nReportItems::kPropertyValue, tIntrinsicTypeReportable<double>(value, itemStatus), itemStatus);
}
void tConflictingAttributesStatusDescription::addConflictingU64Attribute(uint32_t attributeID, uint64_t value) {
  addPropertyID(attributeID, *this, itemStatus);
  addReportItem(nReportItems::kPropertyValue, tIntrinsicTypeReportable<uint64_t>(value, itemStatus), itemStatus);
}
void tConflictingAttributesStatusDescription::addConflictingWStringAttribute(uint32_t attributeID,
                                                                             const nQVSTL100::tWString& value) {
  addPropertyID(attributeID, *this, itemStatus);
  addWString(nReportItems::kPropertyValue, value, *this, itemStatus);
}

}  // namespace nQVTARNR100::nQVKOALA_1_0
