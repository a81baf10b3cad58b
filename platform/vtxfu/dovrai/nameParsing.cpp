#include "platform/vtxfu/dovrai/nameParsing.h"

namespace nQVDOVRAI100 {

void parseNameToComponentsW(const nQVSTL100::tWString& name, nQVSTL100::tWString& device, nQVSTL100::tWString& channel,
                            nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const char16_t* text = name.c_str();
  size_t length = name.size();
  if (length > 0 && text[0] == u'/') {
    ++text;
    --length;
  }
  size_t slash = 0;
  while (slash < length && text[slash] != u'/') ++slash;
  nQVSTL100::tWString d;
  nQVSTL100::tWString c;
  const bool stored = slash == length ? c.assign(text, length)
                                      : d.assign(text, slash) && c.assign(text + slash + 1, length - slash - 1);
  if (!stored || name.allocationFailed()) {
    nQVTRAX100::recordPlatformStatus(status, -50352, "qvvtxfu", "qvdovrai\\parseNameToComponentsW", __LINE__);
    return;
  }
  device.swap(d);
  channel.swap(c);
}

}  // namespace nQVDOVRAI100
