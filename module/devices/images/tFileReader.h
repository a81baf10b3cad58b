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
  // An image of the FPGA directory outside (0, 64 MiB] is refused before
  // it is read.
  uint8_t* readFile(const char16_t* name, uint32_t& size, nQVTRAX100::tStatus2& status, uint32_t location);

  // The steps of readFile, for a caller that checks a file before it reads
  // it whole: open gives the file's length; readHead reads its first n
  // bytes (n at most the length); readOpened reads the whole file.  Every
  // error of these steps and of readFile names the file's path (report
  // item kFilePath), and a failure closes the file.
  bool open(const char16_t* name, uint32_t location, uint32_t& length, nQVTRAX100::tStatus2& status);
  bool readHead(uint8_t* buffer, uint32_t n, nQVTRAX100::tStatus2& status);
  uint8_t* readOpened(uint32_t& size, nQVTRAX100::tStatus2& status);

  static void readInstallPath(nQVSTL100::tWString& path, nQVTRAX100::tStatus2& status);
  static void readSharedDirectory(nQVSTL100::tWString& path, nQVTRAX100::tStatus2& status);

  FILE* file() const noexcept { return mFile; }
  uint8_t* data() const noexcept { return mData; }
  uint32_t dataSize() const noexcept { return mDataSize; }
  void closeFile();
  void freeData();

 private:
  void _fail(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line);

  uint8_t* mData = nullptr;  // the block of the platform allocator
  uint32_t mDataSize = 0;
  FILE* mFile = nullptr;
  uint32_t mLength = 0;       // of the open file
  nQVSTL100::tWString mPath;  // the open file's, for the reports
};

}  // namespace nQVTARNR100
