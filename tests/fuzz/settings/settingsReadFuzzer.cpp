// Feeds arbitrary streams to the readExternal of every settings class.
//
// Input: the first byte picks the class, the rest is the stream.  A read
// either fails, and then the object must be a default object, or succeeds,
// and then the object must survive a write, a second read and a clone
// unchanged.  Any other outcome, a crash, a sanitizer report, a read past
// the buffer or an oversized allocation (the runs set -malloc_limit_mb) is a
// finding.
//
// With QV_FUZZ_SEEDS set to a directory, the program writes one seed per
// class (a default object's stream) there and exits.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "module/runtime/registration/createInstanceAs.h"
#include "platform/huxou/tObject.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/traxu/objectStreams.h"
#include "tests/fuzz/fuzzStandIns.h"

namespace {

// A class's index here is the value its seeds and saved inputs carry in their first byte, so a new
// class belongs at the end. Inserting one in the middle, or removing one, makes existing inputs
// reach other classes.
const char* const kClasses[] = {
    "nQVTARNR100::tCalPWMSettings",
    "nQVTARNR100::tTemperatureSensorSettings",
    "nQVTARNR100::tEEPROMSettings",
    "nQVTARNR100::tRemotingCalibrationManagerSettings",
    "nQVTARNR100::tAnalogTriggerSettings",
    "nQVTARNR100::tInputDMATransferSettings",
    "nQVTARNR100::tInputImmediateTransferSettings",
    "nQVTARNR100::tInputHWTSPControllerSettings",
    "nQVTARNR100::tInputTimingControllerSettings",
    "nQVTARNR100::tAIScanningFrontEndSettings",
    "nQVTARNR100::tOutputDMATransferSettings",
    "nQVTARNR100::tOutputFIFOTransferSettings",
    "nQVTARNR100::tOutputHWTSPControllerSettings",
    "nQVTARNR100::tOutputTimingControllerSettings",
    "nQVTARNR100::tAOBankSettings",
    "nQVTARNR100::tAORefactorDACSettings",
    "nQVTARNR100::tAOImmedTransferSettings",
    "nQVTARNR100::tAORefactorMemoryMappedSettings",
    "nQVTARNR100::tKORACDIOImmedDigSettings",
    "nQVTARNR100::tKORAChangeDetectionSettings",
    "nQVTARNR100::tDMMSettings",
    "nQVTARNR100::tLumo_DMMUserSettings",
    "nQVWIRO110::tImmedDigSettings",
    "nQVWIRO100::tDigStreamSettings",
    "nQVWIRO100::tImmedDigStreamSettings",
    "nQVWIRO100::tSplittingCombiningSettings",
    "nQVFENNRL100::tUserKernelProxyPrimitiveSettings",
    "nQVPLOV100::tNetworkProxyPrimitiveSettings",
};
// Also the modulus for the selector byte: with the 28 names above, byte 30 picks index 2,
// tEEPROMSettings. The count must stay at 256 or less for one byte to reach every class.
constexpr size_t kClassCount = sizeof kClasses / sizeof kClasses[0];

// Aborting is what makes the fuzzing engine keep the input as a crash. As the function never
// returns, callers go on without an else, for example using a pointer they have just tested for
// null.
[[noreturn]] void finding(const char* what, const char* className) {
  std::fprintf(stderr, "settings fuzzer: %s (%s)\n", what, className);
  std::abort();
}

// Never returns null, since a class that cannot be created ends the run as a finding. The caller
// owns the object and hands it to destroy.
nQVOBLA100::tPrimitiveSettings* create(const char* className) {
  int32_t code = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(className, code);
  nQVOBLA100::tPrimitiveSettings* object = nQVTARNR100::createInstanceAs<nQVOBLA100::tPrimitiveSettings>(cls, code);
  if (object == nullptr) finding("cannot create", className);
  return object;
}

void destroy(nQVHUXO100::tObject* object) {
  int32_t code = 0;
  nQVTARNR100::destroyThroughClass(object, code);
}

// The object's binary form; false when the write fails.
bool write(const nQVHUXO100::iExternalizable& object, std::vector<uint8_t>& bytes) {
  nQVTRAX100::tStatus2 status;
  nQVHUXO100::tBinaryObjectWriter writer;
  object.writeExternal(writer, status);
  bytes = writer.bytes();
  return status.isNotFatal();
}

// Returns the raw status code, not a bool, so the caller can tell errors (negative) from zero and
// positive codes.
int32_t read(nQVHUXO100::iExternalizable& object, const uint8_t* data, size_t size) {
  nQVTRAX100::tStatus2 status;
  nQVHUXO100::tBinaryObjectReader reader(data, size);
  object.readExternal(reader, status);
  // The reader starts with size bytes, so more than that left means its position is broken, for
  // instance a count that wrapped after passing the end. This is tested even when the read
  // reported an error.
  if (reader.bytesLeft() > size) finding("the reader ran past its buffer", "");
  return status.getCode();
}

void writeSeeds(const char* directory) {
  for (size_t i = 0; i < kClassCount; ++i) {
    nQVOBLA100::tPrimitiveSettings* object = create(kClasses[i]);
    std::vector<uint8_t> bytes;
    write(*object, bytes);
    destroy(object);
    const std::string path = std::string(directory) + "/seed" + std::to_string(i);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      const uint8_t selector = static_cast<uint8_t>(i);
      std::fwrite(&selector, 1, 1, f);
      // An object that writes no bytes leaves a seed of the selector alone, which is still a valid
      // input: an empty stream for that class.
      if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("QV_FUZZ_SEEDS")) {
    writeSeeds(seeds);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nQVFUZZ::clearBaseLibraryLogs();
  // Without a first byte there is no class to pick. A size of 1 goes on and reads a stream of zero
  // bytes.
  if (size == 0) return 0;
  const char* className = kClasses[data[0] % kClassCount];
  nQVOBLA100::tPrimitiveSettings* object = create(className);
  const int32_t code = read(*object, data + 1, size - 1);

  std::vector<uint8_t> written;
  // Written before the code is looked at, because both branches compare against these bytes.
  const bool writable = write(*object, written);
  if (code < 0) {
    nQVOBLA100::tPrimitiveSettings* fresh = create(className);
    std::vector<uint8_t> defaults;
    // Objects are compared by their binary form. The write of the fresh object has to come first
    // in the condition, as it fills defaults. A read that set some fields and then failed shows up
    // here.
    if (!write(*fresh, defaults) || !writable || written != defaults) {
      finding("a failed read left an object that is not a default object", className);
    }
    destroy(fresh);
  } else {
    if (!writable) finding("an object read successfully cannot be written", className);
    nQVOBLA100::tPrimitiveSettings* again = create(className);
    std::vector<uint8_t> rewritten;
    // The operands run left to right: read the bytes back, write them again, then compare. The
    // comparison is with the first write and not with the fuzzer's input, so input that is
    // accepted but written differently is no finding.
    if (read(*again, written.data(), written.size()) < 0 || !write(*again, rewritten) || rewritten != written) {
      finding("an object read successfully does not round-trip", className);
    }
    destroy(again);
    nQVTRAX100::tStatus2 status;
    nQVHUXO100::iCloneable* clone = object->clone(status);
    if (clone == nullptr) finding("an object read successfully cannot be cloned", className);
    // The clone arrives as iCloneable, so the object library's own cast finds its iExternalizable
    // side. A null result is caught by the next condition.
    auto* cloned = static_cast<nQVHUXO100::iExternalizable*>(
        clone->___CPPKRLDynamicCast(&nQVHUXO100::iExternalizable::___classID));
    std::vector<uint8_t> clonedBytes;
    if (cloned == nullptr || !write(*cloned, clonedBytes) || clonedBytes != written) {
      finding("a clone differs from its original", className);
    }
    // Goes last because cloned points into the same object. destroy needs the tObject, which the
    // interface pointer hands out.
    destroy(clone->___HUXOGetTObject());
  }
  destroy(object);
  return 0;
}
