#include "platform/kelpu/tPhysicalChannelInfo.h"

namespace nQVKELP100 {
namespace {

constexpr int32_t kOutOfMemory = -50352;

void reportIfFailed(bool ok, nQVTRAX100::tStatus2& status) {
  if (!ok) nQVTRAX100::recordPlatformStatus(status, kOutOfMemory, "qvkelpu", "tPhysicalChannelInfo", __LINE__);
}

}  // namespace

// Nothing is allocated until a setter runs.
tPhysicalChannelInfo::tPhysicalChannelInfo(nQVTRAX100::tStatus2&) {}

void tPhysicalChannelInfo::setName(const char16_t* name, nQVTRAX100::tStatus2& status) {
  nQVSTL100::tWString copy;
  const bool ok = copy.assign(name);
  if (ok) mName = std::move(copy);
  reportIfFailed(ok, status);
}

void tPhysicalChannelInfo::setExpert(const char* className, nQVTRAX100::tStatus2& status) {
  nQVSTL100::tString copy;
  const bool ok = copy.assign(className);
  if (ok) mExpert = std::move(copy);
  reportIfFailed(ok, status);
}

void tPhysicalChannelInfo::setSupportedTerminalConfigurationTypes(const nQVSTL100::tVector<int32_t>& types,
                                                                  nQVTRAX100::tStatus2& status) {
  nQVSTL100::tVector<int32_t> copy;
  const bool ok = copy.assign(types.data(), types.size());
  if (ok) mTerminalConfigurations = std::move(copy);
  reportIfFailed(ok, status);
}

void tPhysicalChannelInfo::setUsageTypes(const nQVSTL100::tVector<int32_t>& types, nQVTRAX100::tStatus2& status) {
  nQVSTL100::tVector<int32_t> copy;
  const bool ok = copy.assign(types.data(), types.size());
  if (ok) mUsageTypes = std::move(copy);
  reportIfFailed(ok, status);
}

namespace {
bool copyStrings(nQVSTL100::tVector<nQVSTL100::tWString>& to, const nQVSTL100::tVector<nQVSTL100::tWString>& from) {
  nQVSTL100::tVector<nQVSTL100::tWString> copy;
  if (!copy.reserve(from.size())) return false;
  for (const nQVSTL100::tWString& s : from) {
    nQVSTL100::tWString element;
    if (!element.assign(s.data(), s.size()) || !copy.push_back(std::move(element))) return false;
  }
  to = std::move(copy);
  return true;
}
}  // namespace

void tPhysicalChannelInfo::setExpansionList(const nQVSTL100::tVector<nQVSTL100::tWString>& names,
                                            nQVTRAX100::tStatus2& status) {
  reportIfFailed(copyStrings(mExpansion, names), status);
}

void tPhysicalChannelInfo::setAliases(const nQVSTL100::tVector<nQVSTL100::tWString>& aliases,
                                      nQVTRAX100::tStatus2& status) {
  reportIfFailed(copyStrings(mAliases, aliases), status);
}

}  // namespace nQVKELP100
