// A reader of whole data files (FPGA and firmware images): the file's bytes
// in one block from the platform allocator, the file left open after a
// successful read.  The caller releases both when it is done with the data.
#pragma once

#include <cstdio>

#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNR100 {

// Where readFile looks for a name.
enum tFileLocation : uint32_t {
  kFileFullPath = 0,       // the name is a full path
  kFileInInstallPath = 1,  // install path + name
  kFileInSharedDirectory = 2,
  kFileInFPGADirectory = 3,  // install path + "fpgaFiles/" + name
};

class tFileReader {
 public:
  tFileReader() noexcept = default;
  // Releases what the caller left: the file and the block.
  ~tFileReader();
  tFileReader(const tFileReader&) = delete;
  tFileReader& operator=(const tFileReader&) = delete;

  // The narrow name widened byte by byte, read from the FPGA directory.
  uint8_t* read(const char* name, uint32_t& size, nQVTRAX100::tStatus2& status);
  // The whole file; null on failure.  size is 0 until the read succeeded.
  uint8_t* readFile(const char16_t* name, uint32_t& size, nQVTRAX100::tStatus2& status, uint32_t location);

  static void readInstallPath(nQVSTL100::tWString& path, nQVTRAX100::tStatus2& status);
  static void readSharedDirectory(nQVSTL100::tWString& path, nQVTRAX100::tStatus2& status);

  FILE* file() const noexcept { return mFile; }
  uint8_t* data() const noexcept { return mData; }
  uint32_t dataSize() const noexcept { return mDataSize; }
  void closeFile();
  void freeData();

 private:
  uint8_t* mData = nullptr;  // the block of the platform allocator
  uint32_t mDataSize = 0;
  FILE* mFile = nullptr;
};

}  // namespace nQVTARNR100
