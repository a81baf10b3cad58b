/*
 * Renders statuses and their report items as text, so that matchers can compare plain strings and
 * a failed assertion prints something readable. describeItems walks a description and formats its
 * values with the same helpers a test calls to write its expected items, so a change of format
 * moves both sides together. The helpers for lists of values share one template for the tag,
 * parentheses and commas.
 */
#include "testsupport/statusMatchers.h"

#include <cstdio>
#include <sstream>

namespace nQVTRAX100 {
// Stands in the namespace of tStatus2 because gtest finds PrintTo by argument-dependent lookup.
void PrintTo(const tStatus2& status, std::ostream* os) {
  char text[1024];
  status.toString(text, sizeof text);
  *os << text;
}
}  // namespace nQVTRAX100

namespace nQVTEST000 {
namespace {

// U32({5, 7}) becomes u32(5,7) and an empty vector becomes u32(). The callback writes one element
// and no separator.
template <class T, class F>
std::string list(const char* tag, const std::vector<T>& values, F&& each) {
  std::ostringstream os;
  os << tag << "(";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) os << ",";
    each(os, values[i]);
  }
  os << ")";
  return os.str();
}

}  // namespace

std::string Id(uint32_t propertyID) {
  char text[32];
  std::snprintf(text, sizeof text, "id(0x%X)", propertyID);
  return text;
}
// The property ID is part of the tag, so equal values of different properties do not match:
// Enum(0x1234, {1, 2}) gives enum0x1234(1,2).
std::string Enum(uint32_t propertyID, std::vector<int32_t> values) {
  char text[32];
  std::snprintf(text, sizeof text, "enum0x%X", propertyID);
  return list(text, values, [](std::ostream& os, int32_t v) { os << v; });
}
std::string U32(std::vector<uint32_t> values) {
  return list("u32", values, [](std::ostream& os, uint32_t v) { os << v; });
}
std::string U64(std::vector<uint64_t> values) {
  return list("u64", values, [](std::ostream& os, uint64_t v) { os << v; });
}
std::string F64(std::vector<double> values) {
  return list("f64", values, [](std::ostream& os, double v) {
    char text[40];
    // Seventeen significant digits keep any two different finite doubles apart as text; 0.1 prints
    // as 0.10000000000000001. Zero and negative zero, equal as numbers, differ here as 0 and -0.
    std::snprintf(text, sizeof text, "%.17g", v);
    os << text;
  });
}
std::string WStr(std::vector<std::u16string> values) {
  return list("wstr", values, [](std::ostream& os, const std::u16string& v) {
    for (char16_t c : v) {
      if (c < 0x80) {
        os << static_cast<char>(c);
      } else {
        char text[12];
        std::snprintf(text, sizeof text, "\\u%04X", static_cast<unsigned>(c));
        os << text;
      }
    }
  });
}
std::string Guid(const uint8_t* bytes) {
  char text[39];
  nQVHUXO100::tGUID::fromBytes(bytes).toString(text);
  return std::string("guid") + text;
}

// Items keep their index order, and ItemsAre compares whole vectors, so order and count matter as
// well as content.
std::vector<tItem> describeItems(const nQVTRAX100::tStatus2Description& d) {
  using nQVTRAX100::tReportableKind;
  std::vector<tItem> out;
  for (size_t i = 0; i < d.itemCount(); ++i) {
    const nQVTRAX100::iVariantReportable* v = d.itemValue(i);
    // An item without a value still takes its place in the result; a test expects it as its key
    // with the text newline.
    if (v == nullptr) {
      out.push_back({d.itemKey(i), "newline"});
      continue;
    }
    std::string text;
    switch (v->kind()) {
      case tReportableKind::propertyID:
        text = Id(v->propertyID());
        break;
      case tReportableKind::enumProperty: {
        std::vector<int32_t> values;
        for (size_t k = 0; k < v->count(); ++k) values.push_back(v->i32At(k));
        text = Enum(v->propertyID(), values);
        break;
      }
      case tReportableKind::u32: {
        std::vector<uint32_t> values;
        for (size_t k = 0; k < v->count(); ++k) values.push_back(v->u32At(k));
        text = U32(values);
        break;
      }
      case tReportableKind::u64: {
        std::vector<uint64_t> values;
        for (size_t k = 0; k < v->count(); ++k) values.push_back(v->u64At(k));
        text = U64(values);
        break;
      }
      case tReportableKind::f64: {
        std::vector<double> values;
        for (size_t k = 0; k < v->count(); ++k) values.push_back(v->f64At(k));
        text = F64(values);
        break;
      }
      case tReportableKind::wideString: {
        std::vector<std::u16string> values;
        for (size_t k = 0; k < v->count(); ++k) {
          // Built from pointer and size, so a null character inside the string does not cut it
          // short.
          values.emplace_back(v->wstringAt(k).data(), v->wstringAt(k).size());
        }
        text = WStr(values);
        break;
      }
      case tReportableKind::guid:
        text = Guid(v->guidBytes());
        break;
    }
    out.push_back({d.itemKey(i), text});
  }
  return out;
}

// gtest calls this for the elements of a mismatched vector, giving for example {36, u32(5)}.
void PrintTo(const tItem& item, std::ostream* os) { *os << "{" << item.key << ", " << item.value << "}"; }

}  // namespace nQVTEST000
