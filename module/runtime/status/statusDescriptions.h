// The module's status descriptions: report items that name attributes,
// offending values, ranges, allowed values, conflicting attributes and the
// device, attached to a recorded error.  None is a broker class; a clone or
// a serialized copy of any of them is the platform's plain description.
#pragma once

#include "module/runtime/constants/frameworkValues.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2Description.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTARNR100::nQVKOALA_1_0 {

// Free report-item functions: each adds exactly one item with the status given.
void addEnumValueReportItem(int32_t key, uint32_t attributeID, int32_t value,
                            nQVTRAX100::tStatus2Description& description, nQVTRAX100::tStatus2& status);
void addEnumOrNumberReportItem(int32_t key, uint32_t attributeID, int32_t value,
                               nQVTRAX100::tStatus2Description& description, nQVTRAX100::tStatus2& status);
// Takes the string over; it is freed after the call.
void addWStringValueReportItem(int32_t key, nQVSTL100::tWString value, nQVTRAX100::tStatus2Description& description,
                               nQVTRAX100::tStatus2& status);
void addDoubleValueReportItem(int32_t key, double value, nQVTRAX100::tStatus2Description& description,
                              nQVTRAX100::tStatus2& status);

class tGenericStatusDescription : public nQVTRAX100::tStatus2Description {
 public:
  tGenericStatusDescription() noexcept = default;
  ~tGenericStatusDescription() override = default;

  void addEnumAttribute(uint32_t attributeID, const int32_t& value);
  void addEnumOrNumberAttribute(uint32_t attributeID, const int32_t& value);
  void addWStringAttribute(uint32_t attributeID, const nQVSTL100::tWString& value);
  void addDoubleAttribute(uint32_t attributeID, const double& value);
  void addWStringItem(int32_t key, const nQVSTL100::tWString& value);
  void addU32ReportItem(int32_t key, uint32_t value);
  void addDeviceGUIDReportItem(const nQVHUXO100::tGUID& deviceGUID);

  // The status of every item the member functions add; failures stay here.
  nQVTRAX100::tStatus2 itemStatus;
};

// T = double or uint64_t.  Items: 43 id, 36 value, 115 maximum, 116 minimum.
template <class T>
class tContinuousRangeErrorDescription : public tGenericStatusDescription {
 public:
  tContinuousRangeErrorDescription(const T& value, uint32_t attributeID, const T& minimum, const T& maximum,
                                   nQVTRAX100::tStatus2& status);
};
extern template class tContinuousRangeErrorDescription<double>;
extern template class tContinuousRangeErrorDescription<uint64_t>;

// T = int32_t, uint32_t, double or the case-insensitive wide string.
// Items: 43 id, 36 value, 19 allowed values.
template <class T>
class tDiscreteRangeErrorDescription : public tGenericStatusDescription {
 public:
  tDiscreteRangeErrorDescription(const T& value, uint32_t attributeID, const nQVSTL100::tVector<T>& allowedValues,
                                 nQVTRAX100::tStatus2& status);
  // Adds item 19 as enumeration values of the attribute (the i32 form only).
  static void _addPossibleValuesReportItem(uint32_t attributeID, const nQVSTL100::tVector<int32_t>& allowed,
                                           nQVTRAX100::tStatus2Description& description, nQVTRAX100::tStatus2& status);
};
extern template class tDiscreteRangeErrorDescription<int32_t>;
extern template class tDiscreteRangeErrorDescription<uint32_t>;
extern template class tDiscreteRangeErrorDescription<double>;
extern template class tDiscreteRangeErrorDescription<nQVVTXS100::tCaseInsensitiveBasicString>;

// Each add adds 43 id, then 25 value.
class tConflictingAttributesStatusDescription : public nQVTRAX100::tStatus2Description {
 public:
  tConflictingAttributesStatusDescription() noexcept = default;
  ~tConflictingAttributesStatusDescription() override = default;

  void addConflictingEnumAttribute(uint32_t attributeID, int32_t value);
  void addConflictingU32Attribute(uint32_t attributeID, uint32_t value);
  void addConflictingF64Attribute(uint32_t attributeID, double value);
  void addConflictingU64Attribute(uint32_t attributeID, uint64_t value);
  void addConflictingWStringAttribute(uint32_t attributeID, const nQVSTL100::tWString& value);

  nQVTRAX100::tStatus2 itemStatus;
};

}  // namespace nQVTARNR100::nQVKOALA_1_0
