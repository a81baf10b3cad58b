/*
 * Cuts terminal names into a device part and a terminal part, puts them back together through the
 * terminal utilities, and looks names up in a product's channel lists. splitAtSlash allocates a
 * record that isTerminalOnDevice and makeQualifiedTerminalName read and that deleteSplitName must
 * free. Nothing is shared between calls: failures travel in the caller's status, a string's
 * allocation-failed flag or a description's item status.
 */
#include "module/expertbase/channels/channelFunctions.h"

#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/tStatus.h"
#include "module/runtime/strings/nString.h"

namespace nQVTARNX100 {

using nQVSTL100::tWString;
using nQVTARNR100::nQVKOALA_1_0::setBareCode;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;

namespace {

// A new string object holding [text, text + n); null with -50352 recorded
// when the object cannot be allocated.
tWString* newString(const char16_t* text, size_t n, tStatus2& status) {
  int32_t code = 0;
  tWString* s = nQVKEVA100::newObject<tWString>(&code);
  if (s == nullptr) {
    setBareCode(status, code);
    return nullptr;
  }
  s->assign(text, n);
  return s;
}

}  // namespace

void toNarrowString(const tWString& text, nQVSTL100::tString& out, tStatus2& status) {
  if (status.isFatal()) return;
  nQVBRISK000::runWithStatusRecord(status, [&](nQVBRISK000::tStatus& record) {
    nQVKOALA_1_0::nString::wideToMultiByte(text.data(), text.size(), out, record);
  });
}

tSplitName* splitAtSlash(tWString name, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  // Both parts start as null so that deleteSplitName can take the record at any stage of the
  // building.
  tSplitName* split = nQVKEVA100::newObject<tSplitName>(&code, tSplitName{nullptr, nullptr});
  if (split == nullptr) {
    setBareCode(status, code);
    return nullptr;
  }
  const size_t slash = name.find(u'/');
  if (slash == tWString::npos) {
    split->terminalPart = newString(name.data(), name.size(), status);
  } else {
    // For Dev1/PFI0 the slash is at 4: the terminal part is the 9 - 4 - 1 = 4 characters of PFI0,
    // the device part the first 4, Dev1. Later slashes stay in the terminal part.
    split->terminalPart = newString(name.data() + slash + 1, name.size() - slash - 1, status);
    if (split->terminalPart != nullptr) split->devicePart = newString(name.data(), slash, status);
    // A failed terminal part skips the device part, so this one test catches both failures.
    if (split->devicePart == nullptr) {
      deleteSplitName(split);
      return nullptr;
    }
  }
  if (split->terminalPart == nullptr) {
    deleteSplitName(split);
    return nullptr;
  }
  return split;
}

void deleteSplitName(tSplitName* split) {
  if (split == nullptr) return;
  nQVKEVA100::deleteObject(split->terminalPart);
  nQVKEVA100::deleteObject(split->devicePart);
  nQVKEVA100::deleteObject(split);
}

uint32_t isTerminalOnDevice(const tSplitName& split, nQVHUXO100::tGUID device,
                            nQVSWERVE000::iTerminalUtilities& utilities, tStatus2& status) {
  // A name without a device part is not tied to another device, so it counts as local without a
  // lookup.
  if (split.devicePart == nullptr) return 1;
  nQVSWERVE000::tWide full(u"/");
  full.append(*split.devicePart);
  full.push_back(u'/');
  full.append(*split.terminalPart);
  if (full.allocationFailed()) setBareCode(status, nQVTARNR100::kStatusMemoryFull);
  nQVHUXO100::tGUID owner;
  nQVSTL100::tString terminal;
  utilities.decomposeTerminalName(full, device, owner, terminal, status);
  return owner == device ? 1 : 0;
}

tWString makeQualifiedTerminalName(const tSplitName& split, nQVHUXO100::tGUID device,
                                   nQVSWERVE000::iTerminalUtilities& utilities, tStatus2& status) {
  if (status.isFatal()) return tWString();
  nQVSTL100::tString terminal;
  toNarrowString(*split.terminalPart, terminal, status);
  nQVSWERVE000::tWide full;
  utilities.composeTerminalName(device, terminal, full, status);
  // The composed name starts with a slash, which is dropped: /Dev1/PFI0 becomes Dev1/PFI0. An
  // empty name must leave first, or size() - 1 would wrap round.
  if (full.empty()) return tWString();
  return tWString(full.data() + 1, full.size() - 1);
}

namespace {

// Whether a null-terminated list of channel records names the channel.
template <class tRecord>
bool listNames(const tRecord* const* list, const tWString& name, tStatus2& status, bool& stop) {
  if (list == nullptr) return false;
  for (; *list != nullptr; ++list) {
    if (status.isFatal()) {
      stop = true;
      return false;
    }
    // A record without a name is compared as empty text, so that no null pointer reaches lengthOf.
    const char16_t* candidate = (*list)->name != nullptr ? (*list)->name : u"";
    const char16_t* candidateEnd = candidate + tWString::lengthOf(candidate);
    if (nQVVTXS100::tLocaleConsideringWideStringComparitor::compare(name.data(), name.data() + name.size(), candidate,
                                                                    candidateEnd) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

uint32_t isNameInCapsList(const tWString& name, const nQVTARNRLP100::tProductDescriptorRecord& product,
                          tStatus2& status) {
  if (status.isFatal()) return 0;
  const nQVTARNRLP100::tPhysicalChannelDescriptor* d = product.physicalChannelDescriptor;
  if (d == nullptr) return 0;
  // stop tells a search given up on an error from a list without a match, so that the later lists
  // are not tried. The order of the lists decides only where the search ends, since each match
  // gives 1.
  bool stop = false;
  if (listNames(d->aoChannels, name, status, stop)) return 1;
  if (!stop && listNames(d->aiChannels, name, status, stop)) return 1;
  if (!stop && listNames(d->internalCalibrationChannels, name, status, stop)) return 1;
  if (!stop && listNames(d->internalSensorChannels, name, status, stop)) return 1;
  if (!stop && listNames(d->digitalChannels, name, status, stop)) return 1;
  if (!stop && listNames(d->counterChannels, name, status, stop)) return 1;
  return 0;
}

void addPropertyIDReportItem(tGenericStatusDescription& description, int32_t key, uint32_t attributeID) {
  nQVTRAX100::tPropertyIDReportable value(attributeID, description.itemStatus);
  description.addReportItem(key, value, description.itemStatus);
}

void addDoubleReportItem(tGenericStatusDescription& description, int32_t key, double value) {
  nQVTRAX100::tIntrinsicTypeReportable<double> reportable(value, description.itemStatus);
  description.addReportItem(key, reportable, description.itemStatus);
}

tWString appendSlash(const tWString& text) {
  tWString out(text);
  out.push_back(u'/');
  // The flag is carried over explicitly so that a caller who tests only the result also sees a
  // failure from the building of the argument.
  if (text.allocationFailed()) out.markAllocationFailed();
  return out;
}

bool isNonEmptyWString(const tWString& text) { return !text.empty(); }

}  // namespace nQVTARNX100
