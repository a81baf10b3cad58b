// The names of an AO channel's external reference and offset sources: the
// check that a name is one of the product's allowed sources on this device,
// its DAC source code, its canonical spelling, and the list of allowed names
// that an error report carries.  Names from the application go only to the
// routing library's resolver and to case-insensitive table look-ups.
#include <array>
#include <cstring>

#include "module/ao/aoSourcePaths.h"
#include "module/ao/tAORefactorChannelExpert.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusValueOutOfRange;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tDiscreteRangeErrorDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr int32_t kStatusSourceValueNotSet = -200540;

constexpr uint32_t kLineSelector = 890;
constexpr uint32_t kLineNoUtilities = 900;
constexpr uint32_t kLineQualifiedName = 1090;
// The reports of the reference side (0x132 and its name) and of the offset
// side (0x2253 and its name).
constexpr uint32_t kLineReferenceValueNotSet = 2621;
constexpr uint32_t kLineReferenceNotAllowed = 2717;
constexpr uint32_t kLineReferenceNotInTable = 965;
constexpr uint32_t kLineReferenceOwnOutput = 955;
constexpr uint32_t kLineOffsetValueNotSet = 2791;
constexpr uint32_t kLineOffsetNotAllowed = 2886;
constexpr uint32_t kLineOffsetNotInTable = 1072;
constexpr uint32_t kLineOffsetOwnOutput = 1062;

// The DAC source table: {name, code}, searched in this order.
struct tSourceRow {
  // Room for seven characters and the terminator; the longest name in use, EXTREF, takes seven
  // bytes with its terminator.
  char name[8];
  uint32_t code;
};
// Three named inputs, 64 outputs and AOGND: 3 + 64 + 1. The row positions in makeSourceTable
// depend on this sum.
constexpr size_t kSourceRows = 68;
// Output n has code 8 + n, so ao0 to ao63 take 8 to 71. The table and _channelOfSourceCode both
// rest on this, and no other source may be given a code in that range.
constexpr uint32_t kFirstOutputCode = 8;

constexpr std::array<tSourceRow, kSourceRows> makeSourceTable() {
  std::array<tSourceRow, kSourceRows> table{};
  // Copies without a length check, but the table is built at compile time, where a write past the
  // end of a name is a compile error.
  auto put = [](tSourceRow& row, const char* name, uint32_t code) {
    size_t i = 0;
    for (; name[i] != '\0'; ++i) row.name[i] = name[i];
    row.name[i] = '\0';
    row.code = code;
  };
  put(table[0], "EXTREF", 2);
  put(table[1], "APFI0", 3);
  put(table[2], "APFI1", 4);
  for (uint32_t n = 0; n < 64; ++n) {
    tSourceRow& row = table[3 + n];
    row.name[0] = 'a';
    row.name[1] = 'o';
    size_t i = 2;
    // The tens digit is written only from 10 on, so output 7 is "ao7" and output 12 is "ao12"; a
    // name with a leading zero matches no row.
    if (n >= 10) row.name[i++] = static_cast<char>('0' + n / 10);
    row.name[i++] = static_cast<char>('0' + n % 10);
    row.name[i] = '\0';
    row.code = kFirstOutputCode + n;
  }
  put(table[kSourceRows - 1], "AOGND", 7);
  return table;
}
constexpr std::array<tSourceRow, kSourceRows> kSourceTable = makeSourceTable();
// Checks the last output row, ao63, for both its code and its second digit, so a slip in the row
// offset or the digit code stops the build.
static_assert(kSourceTable[3 + 63].code == 71 && kSourceTable[3 + 63].name[3] == '3');

// Folds A to Z alone and leaves other characters as they are, so the comparison does not depend on
// the locale.
char16_t foldASCII(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// A wide name equals a narrow one, ASCII letters in any case.
bool equalsFolded(const nQVSTL100::tWString& wide, const char* narrow) {
  size_t i = 0;
  for (; narrow[i] != '\0'; ++i) {
    if (i >= wide.size()) return false;
    // The step through unsigned char keeps a byte above 0x7F from being sign-extended into a
    // different wide character.
    if (foldASCII(wide[i]) != foldASCII(static_cast<char16_t>(static_cast<unsigned char>(narrow[i])))) return false;
  }
  // The wide name must end here too; otherwise "ao10" would match "ao1".
  return i == wide.size();
}

// Widened unit by unit.
bool widen(const char* narrow, size_t length, tCIString& out) {
  out.clear();
  // False from this function means that memory ran out. In that case out may hold only part of the
  // name and must not be used.
  if (!out.reserve(length)) return false;
  for (size_t i = 0; i < length; ++i) {
    if (!out.push_back(static_cast<char16_t>(static_cast<unsigned char>(narrow[i])))) return false;
  }
  return true;
}

}  // namespace

// Gathers what differs between the reference and the offset side so that one set of routines
// serves both. The references point into the expert, so a write through code or name changes the
// expert itself, even when the struct is const, and the struct must not outlive the expert.
struct tAORefactorChannelExpert::tSourceSide {
  nQVQATA200::tAttribute<int32_t>& source;
  tString& name;
  nQVQATA200::tAttribute<double>& value;
  uint32_t& code;
  const char* const* allowed;  // null-terminated; null: none
  uint32_t lineValueNotSet;
  uint32_t lineNotAllowed;
  uint32_t lineNotInTable;
  uint32_t lineOwnOutput;
};

// Selector 0 means the reference side and any other value the offset side. The product and its AO
// capabilities must be present, as neither pointer is checked.
tAORefactorChannelExpert::tSourceSide tAORefactorChannelExpert::_side(uint32_t selector) noexcept {
  const nQVTARNRLP100::tAOCaps* ao = mProduct->aoCaps;
  if (selector == 0) {
    return {mReferenceSource,
            mReferenceSourceName,
            mReferenceValue,
            mReferenceCode,
            ao->referenceSources.isGiven() ? ao->referenceSources.value : nullptr,
            kLineReferenceValueNotSet,
            kLineReferenceNotAllowed,
            kLineReferenceNotInTable,
            kLineReferenceOwnOutput};
  }
  return {mOffsetSource,          mOffsetSourceName,     mOffsetValue,          mOffsetCode,         ao->offsetSources,
          kLineOffsetValueNotSet, kLineOffsetNotAllowed, kLineOffsetNotInTable, kLineOffsetOwnOutput};
}

// Picks the list itself instead of calling _side, which is not const because it hands out writable
// references. A side without a list allows no name.
bool tAORefactorChannelExpert::_isAllowedSource(const nQVSTL100::tWString& name, uint32_t selector) const {
  const nQVTARNRLP100::tAOCaps* ao = mProduct->aoCaps;
  const char* const* allowed =
      selector == 0 ? (ao->referenceSources.isGiven() ? ao->referenceSources.value : nullptr) : ao->offsetSources;
  for (const char* const* n = allowed; n != nullptr && *n != nullptr; ++n) {
    if (equalsFolded(name, *n)) return true;
  }
  return false;
}

// Looks up names that come from the product's own lists, so it compares case exactly, unlike
// _getSourceCode, which takes the application's spelling. On failure it returns kCodeGround, which
// is also a real result, so the caller must check status.
uint32_t tAORefactorChannelExpert::_getSourceCodeFromTable(const char* name, uint32_t selector,
                                                           tStatus2& status) const {
  if (status.isFatal()) return kCodeGround;
  // A selector above 1 skips the search and ends in the same internal error as a name that is not
  // in the table.
  if (selector <= 1) {
    for (const tSourceRow& row : kSourceTable) {
      if (std::strcmp(row.name, name) == 0) return row.code;
    }
  }
  setStatus(status, kStatusInternalError, kAORefactorChannelExpertPath, kLineSelector);
  return kCodeGround;
}

int32_t tAORefactorChannelExpert::_channelOfSourceCode(uint32_t code) const noexcept {
  // Code 8 gives channel 0 and code 71 gives 63; the codes of EXTREF, the APFI inputs and AOGND
  // give -1, which stands for "not an output".
  return code >= kFirstOutputCode && code < kFirstOutputCode + 64 ? static_cast<int32_t>(code - kFirstOutputCode) : -1;
}

// Turns a name that has already passed _isAllowedSource into its code, ignoring case, and refuses
// the channel's own output.
uint32_t tAORefactorChannelExpert::_getSourceCode(uint32_t selector, const nQVSTL100::tWString& name,
                                                  tStatus2& status) {
  if (status.isFatal()) return kCodeGround;
  const tSourceSide side = _side(selector);
  const tSourceRow* row = nullptr;
  for (const tSourceRow& candidate : kSourceTable) {
    if (equalsFolded(name, candidate.name)) {
      row = &candidate;
      break;
    }
  }
  if (row == nullptr) {
    // An internal error and not a range error: the name was allowed by the product's list, so a
    // missing row means that the list and the table disagree.
    setStatus(status, kStatusInternalError, kAORefactorChannelExpertPath, side.lineNotInTable);
    return kCodeGround;
  }
  // For channel 2 the name "ao2" has code 10, and 10 - 8 is 2, so it is refused; "ao3" passes this
  // test.
  if (_channelOfSourceCode(row->code) == static_cast<int32_t>(mChannelIndex)) {
    // A channel cannot take its own output as its source.
    nQVSTL100::tVector<tCIString> list;
    _listAllowedSources(list, selector, status);
    // If building the list failed, that error stands and no range error is made from an incomplete
    // list.
    if (status.isNotFatal()) {
      tStatus2 local;
      tDiscreteRangeErrorDescription<tCIString> description(side.name.getRequestedValue(), side.name.id(), list, local);
      setStatus(status, kStatusValueOutOfRange, kAORefactorChannelExpertPath, side.lineOwnOutput, &description);
    }
  }
  return row->code;
}

// Builds the full name of a source on this device. Both name arguments must be the same name in
// two widths: the narrow one is composed, the wide one decides whether it is a channel name.
// mTerminalUtilities must not be null, which _verifyExternalSource checks before it leads here.
void tAORefactorChannelExpert::_qualifySourceName(const char* narrowName, const nQVSTL100::tWString& wideName,
                                                  tCIString& out, tStatus2& status) {
  if (status.isFatal()) return;
  tCIString full;
  const nQVSTL100::tString narrow(narrowName);
  if (narrow.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorChannelExpertPath, kLineQualifiedName);
    return;
  }
  mTerminalUtilities->composeTerminalName(mDevice, narrow, full, status);
  tSplitName* split = splitAtSlash(nQVSTL100::tWString(wideName), status);
  if (split == nullptr) return;
  const bool channelName = isNameInCapsList(*split->terminalPart, *mProduct, status) != 0;
  // The split is freed before status is looked at, so that the early return does not leak it.
  deleteSplitName(split);
  if (status.isFatal()) return;
  // Names found in the capabilities list are written without the first character of the composed
  // name. The test for empty keeps size() - skip from wrapping below zero.
  const size_t skip = channelName && !full.empty() ? 1 : 0;
  if (!out.assign(full.data() + skip, full.size() - skip)) {
    setStatus(status, kStatusMemoryFull, kAORefactorChannelExpertPath, kLineQualifiedName);
  }
}

// Collects the full names an error report offers as valid choices. It stops at the first fatal
// status, and the list then holds only the names gathered so far.
void tAORefactorChannelExpert::_listAllowedSources(nQVSTL100::tVector<tCIString>& list, uint32_t selector,
                                                   tStatus2& status) {
  const tSourceSide side = _side(selector);
  for (const char* const* n = side.allowed; n != nullptr && *n != nullptr && status.isNotFatal(); ++n) {
    const uint32_t code = _getSourceCodeFromTable(*n, selector, status);
    // The channel's own output is left out, since _getSourceCode would refuse it: on channel 0 a
    // list of ao0 and ao1 reports only ao1.
    if (status.isFatal() || _channelOfSourceCode(code) == static_cast<int32_t>(mChannelIndex)) continue;
    tCIString wide;
    tCIString qualified;
    if (!widen(*n, std::strlen(*n), wide)) {
      setStatus(status, kStatusMemoryFull, kAORefactorChannelExpertPath, side.lineNotAllowed);
      return;
    }
    _qualifySourceName(*n, wide, qualified, status);
    // The string is tested before it is moved into the list, because a failed copy inside it would
    // otherwise go unnoticed.
    if (status.isNotFatal() && (qualified.allocationFailed() || !list.push_back(std::move(qualified)))) {
      setStatus(status, kStatusMemoryFull, kAORefactorChannelExpertPath, side.lineNotAllowed);
    }
  }
}

// Checks the requested source name of one side, then stores its code and its canonical spelling.
// The name is split at the slash; a terminal part known to the product is matched directly, and
// anything else goes through the routing resolver. Either way it must be on the allowed list and
// belong to this device.
void tAORefactorChannelExpert::_verifyExternalSource(uint32_t selector, tStatus2& status) {
  if (status.isFatal()) return;
  const tSourceSide side = _side(selector);
  // Tested first because the steps below, down to the listing of allowed names, use the utilities
  // without a check.
  if (mTerminalUtilities == nullptr) {
    setStatus(status, kStatusNullObject, kAORefactorChannelExpertPath, kLineNoUtilities);
    return;
  }
  // An external source needs a value from the application; a default does not count, as the expert
  // cannot know what is connected.
  if (side.value.getValueState() != nQVQATA200::kValueStateApplication) {
    tGenericStatusDescription description;
    description.addEnumAttribute(side.source.id(), side.source.getEffectiveValue());
    setStatus(status, kStatusSourceValueNotSet, kAORefactorChannelExpertPath, side.lineValueNotSet, &description);
  }

  const tCIString& requested = side.name.getRequestedValue();
  // The split is owned by this function and freed once, after both branches. A return added
  // between here and that point would leak it.
  tSplitName* split = splitAtSlash(nQVSTL100::tWString(requested), status);
  if (split == nullptr) return;
  bool found = false;
  tCIString canonical;
  if (isNameInCapsList(*split->terminalPart, *mProduct, status) != 0) {
    if (_isAllowedSource(*split->terminalPart, selector)) {
      // A bare name such as "ao1" is taken to mean this device and gets its full name here. A name
      // that already has a device part must prove to be on this device, and then keeps the
      // application's spelling.
      if (split->devicePart == nullptr) {
        side.code = _getSourceCode(selector, *split->terminalPart, status);
        canonical = makeQualifiedTerminalName(*split, mDevice, *mTerminalUtilities, status);
        found = true;
      } else if (isTerminalOnDevice(*split, mDevice, *mTerminalUtilities, status) != 0) {
        side.code = _getSourceCode(selector, *split->terminalPart, status);
        canonical = requested;
        found = true;
      }
    }
  } else {
    nQVHUXO100::tGUID owner;
    nQVSTL100::tString local;
    // The resolver yields the device that owns the terminal and its local name. A terminal on
    // another device leaves found false and ends in the range error below.
    mTerminalUtilities->decomposeTerminalName(requested, mDevice, owner, local, status);
    tCIString wideLocal;
    if (status.isNotFatal() && owner == mDevice) {
      if (!widen(local.data(), local.size(), wideLocal)) {
        setStatus(status, kStatusMemoryFull, kAORefactorChannelExpertPath, side.lineNotAllowed);
      } else if (_isAllowedSource(wideLocal, selector)) {
        side.code = _getSourceCode(selector, wideLocal, status);
        mTerminalUtilities->composeTerminalName(mDevice, local, canonical, status);
        found = true;
      }
    }
  }
  deleteSplitName(split);

  if (!found) {
    // A fatal status from the steps above is the real cause, so it is kept and not followed by a
    // range error.
    if (status.isFatal()) return;
    nQVSTL100::tVector<tCIString> list;
    _listAllowedSources(list, selector, status);
    if (status.isFatal()) return;
    tStatus2 local;
    // The description reports into its own status, which keeps trouble in building it apart from
    // the range error being reported.
    tDiscreteRangeErrorDescription<tCIString> description(requested, side.name.id(), list, local);
    setStatus(status, kStatusValueOutOfRange, kAORefactorChannelExpertPath, side.lineNotAllowed, &description);
    return;
  }
  // After a fatal status the name attribute is left alone, but side.code may already have been
  // written, so the code is valid only when status is not fatal.
  if (status.isFatal()) return;
  // Tested here, once for all branches, because a plain string assignment returns nothing that
  // would show a failed copy.
  if (canonical.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorChannelExpertPath, side.lineNotAllowed);
    return;
  }
  side.name.updateValue(canonical, status);
}

}  // namespace nQVTARNX100
