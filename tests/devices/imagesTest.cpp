// The file reader and the FPGA download (control 57), on real files in a
// sandbox and the sim's USB model.
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>

#include "module/devices/images/tFileReader.h"
#include "module/devices/images/tKeswinFPGABusLoader.h"
#include "platform/kevau/memory.h"
#include "tests/devices/firmwareTestSupport.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tFileReader;
using nQVTARNR100::tKeswinFPGABusLoader;
using nQVTEST000::tItem;
using nQVTRAX100::tStatus2;

const nQVTARNRLP100::tImageDescriptor kImage = {nQVTARNRLP100::known<const char*>("mfxusb/test.bin"), 0, "", 0};
// The path the module reads kImage from.
const std::u16string kImagePath = std::u16string(nQVSIM000::kSimInstallPath) + u"fpgaFiles/mfxusb/test.bin";
// A descriptor that exists but holds no file name, to be told apart from a null descriptor
// pointer.
const nQVTARNRLP100::tImageDescriptor kNoImage = {nQVTARNRLP100::tGiven<const char*>{}, 0, "", 0};

// Sets up one simulated device with an FPGA loader and a record pointing at kImage. A test
// typically seeds a file, calls load() and then compares the returned status, the recorded driver
// calls and the images the device took.
class tFPGADownloadTest : public tSandboxTest {
 protected:
  void SetUp() override {
    tSandboxTest::SetUp();
    model.guid = firmwareBoardGUID();
    model.productNumber = 0x7870;
    model.fpgaLoader = true;
    sim = &nQVSIM000::addSimDriverDevice(model);
    record.imageDescriptor = &kImage;
    // Forgets calls made during setup, so a count taken in a test covers its own loads.
    nQVOBLA120::clearDriverCalls();
  }
  std::vector<nQVOBLA120::tDriverCall> callsOf(uint32_t code) {
    std::vector<nQVOBLA120::tDriverCall> r;
    for (const auto& c : nQVOBLA120::driverCalls()) {
      if (c.code == code) r.push_back(c);
    }
    return r;
  }
  // Runs the loader with a clean status and a proxy of its own. Tests that need a null record or a
  // status already set call the loader directly.
  tStatus2 load() {
    tStatus2 status;
    nQVOBLA100::tDriverProxy proxy(model.guid);
    tKeswinFPGABusLoader::load(&record, proxy, status);
    return status;
  }

  nQVSIM000::tSimDriverDeviceModel model;
  nQVSIM000::tSimDriverDevice* sim = nullptr;
  nQVTARNRLP100::tProductDescriptorRecord record{};
};

// The block is 4 length bytes, n image bytes and n % 4 fill bytes. For 1, 4, 5, 6, 7 and 8 that
// makes 6, 8, 10, 12, 14 and 12 bytes, so the fill does not round up to a multiple of four.
TEST_F(tFPGADownloadTest, TheBlockIsTheLengthTheBytesAndLengthModFourBytesOfFF) {
  for (const uint32_t n : {1u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(n);
    std::vector<uint8_t> image(n);
    // Counting up from 0x10 makes each byte differ from its neighbours and from the 0xFF fill, so
    // a shifted or cut copy shows.
    for (uint32_t i = 0; i < n; ++i) image[i] = static_cast<uint8_t>(0x10 + i);
    nQVSIM000::seedFPGAImage("mfxusb/test.bin", image);
    nQVOBLA120::clearDriverCalls();
    sim->fpgaImages.clear();
    const int64_t blocks = nQVKEVA100::liveAllocations();
    EXPECT_THAT(load(), IsClean());
    const auto calls = callsOf(57);
    ASSERT_EQ(calls.size(), 1u);
    std::vector<uint8_t> expected = {static_cast<uint8_t>(n), 0, 0, 0};
    expected.insert(expected.end(), image.begin(), image.end());
    expected.insert(expected.end(), n % 4, 0xFF);
    EXPECT_EQ(calls[0].in, expected);  // a 5-byte image: a 10-byte block
    EXPECT_EQ(calls[0].outSize, 0u);
    ASSERT_EQ(sim->fpgaImages.size(), 1u);
    EXPECT_EQ(sim->fpgaImages[0], image);
    EXPECT_EQ(nQVKEVA100::liveAllocations(), blocks);
  }
}

TEST_F(tFPGADownloadTest, ARefusedReadSendsNothingAndReleasesFileAndMemory) {
  struct tCase {
    const char* what;
    void (*fault)();
    bool seedFile;
    // Expected status code. 0 marks a case where the load still succeeds, with one control call
    // and no description to check.
    int32_t code;
  };
  const tCase cases[] = {
      {"missing file", [] {}, false, -50204},
      {"failed seek", [] { nQVWIN000::failNextFileSeeks(1); }, true, -50206},
      {"failed seek back", [] { nQVWIN000::failNextFileSeeks(0); }, true, 0},
      {"unknown length", [] { nQVWIN000::failNextFileTells(1); }, true, -50209},
      {"short read", [] { nQVWIN000::shortenNextFileRead(3); }, true, -50207},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The rounds share one sandbox, so the last round's image has to go before this one decides
    // whether to seed.
    std::filesystem::remove_all(root / "Program Files/Quellwerk/QV-Vantix/fpgaFiles");
    if (c.seedFile) nQVSIM000::seedFPGAImage("mfxusb/test.bin", {1, 2, 3, 4, 5, 6, 7});
    // Drops a fault the last round may not have used up before arming this one.
    nQVWIN000::clearFileFaults();
    c.fault();
    nQVOBLA120::clearDriverCalls();
    const int64_t blocks = nQVKEVA100::liveAllocations();
    {
      const tStatus2 status = load();
      EXPECT_EQ(status.getCode(), c.code);
      // The refusal names the image it could not read.
      if (c.code != 0) {
        ASSERT_NE(status.getDescription(), nullptr);
        EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{2, WStr({kImagePath})}}));
      }
    }  // the status's own record is gone before the count
    EXPECT_EQ(callsOf(57).size(), c.code == 0 ? 1u : 0u);
    EXPECT_EQ(nQVWIN000::openFiles(), openFilesBefore);
    EXPECT_EQ(nQVKEVA100::liveAllocations(), blocks);
  }
}

// An empty image, a link to an endless device and an image larger than any
// device holds are refused before anything is read or sent.
TEST_F(tFPGADownloadTest, AnImageOfNoBytesOrBeyondTheBoundIsRefusedBeforeItIsRead) {
  const std::filesystem::path image = root / "Program Files/Quellwerk/QV-Vantix/fpgaFiles/mfxusb/test.bin";
  struct tCase {
    const char* what;
    void (*make)(const std::filesystem::path&);
  };
  const tCase cases[] = {
      {"empty",
       [](const std::filesystem::path& p) {
         // An existing file of no bytes. It fails with -50150, where a missing file fails with
         // -50204.
         nQVSIM000::seedFPGAImage("mfxusb/test.bin", {});
         (void)p;
       }},
#ifndef _WIN32
      {"link to /dev/zero",
       [](const std::filesystem::path& p) {
         std::filesystem::create_directories(p.parent_path());
         // The link reads as zeros without end, so a reader waiting for the end of the file would
         // not finish.
         std::filesystem::create_symlink("/dev/zero", p);
       }},
#endif
      {"one byte past 64 MiB",
       [](const std::filesystem::path& p) {
         nQVSIM000::seedFPGAImage("mfxusb/test.bin", {1});
         std::filesystem::resize_file(p, (64u << 20) + 1);  // sparse
       }},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(image.parent_path());
    c.make(image);
    nQVOBLA120::clearDriverCalls();
    const int64_t blocks = nQVKEVA100::liveAllocations();
    // An allocation of the image's size would fail: the refusal comes first.
    nQVKEVA100::setAllocFaultPlan({0, true, 1u << 20});
    {
      const tStatus2 status = load();
      // Lifted before the checks, whose own allocations should not run into the plan.
      nQVKEVA100::clearAllocFaultPlan();
      EXPECT_EQ(status.getCode(), -50150);
      ASSERT_NE(status.getDescription(), nullptr);
      EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{2, WStr({kImagePath})}}));
    }
    EXPECT_TRUE(callsOf(57).empty());
    EXPECT_EQ(nQVWIN000::openFiles(), openFilesBefore);
    EXPECT_EQ(nQVKEVA100::liveAllocations(), blocks);
  }
  // The bound itself is an image like any other.
  std::filesystem::remove_all(image.parent_path());
  nQVSIM000::seedFPGAImage("mfxusb/test.bin", {1});
  // Exactly 64 << 20 = 67108864 bytes still loads; one more is refused above. The loop's last
  // round sent nothing, so the single call counted below is this load's.
  std::filesystem::resize_file(image, 64u << 20);
  EXPECT_THAT(load(), IsClean());
  EXPECT_EQ(callsOf(57).size(), 1u);
}

#ifndef _WIN32
// An image that is a FIFO is refused when it is opened, at once, instead of
// waiting there for a writer.
TEST_F(tFPGADownloadTest, AnImageThatIsAFifoIsRefusedAtOnce) {
  tFifoImage fifo(root / "Program Files/Quellwerk/QV-Vantix/fpgaFiles/mfxusb/test.bin");
  ASSERT_TRUE(fifo.made);
  const auto start = std::chrono::steady_clock::now();
  const tStatus2 status = load();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // The same code as for a missing file: the refusal comes at opening, not from the length check,
  // which gives -50150.
  EXPECT_THAT(status, HasCode(-50204));
  ASSERT_NE(status.getDescription(), nullptr);
  EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{2, WStr({kImagePath})}}));
  EXPECT_TRUE(callsOf(57).empty());
  EXPECT_EQ(nQVWIN000::openFiles(), openFilesBefore);
}

// The sandbox's files are written anew: a link another user planted where
// an image goes is replaced, and what it pointed at stays untouched.
TEST_F(tFPGADownloadTest, ASeededImageReplacesAPlantedLinkWithoutFollowingIt) {
  const std::filesystem::path image = root / "Program Files/Quellwerk/QV-Vantix/fpgaFiles/mfxusb/test.bin";
  const std::filesystem::path victim = root / "victim";
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the link is made.
  std::ofstream(victim) << "keep";
  std::filesystem::create_directories(image.parent_path());
  std::filesystem::create_symlink(victim, image);
  EXPECT_TRUE(nQVSIM000::seedFPGAImage("mfxusb/test.bin", {1, 2, 3}));
  // is_symlink looks at the entry itself, while file_size follows links. Both are needed: the
  // first rules out a link, the second shows the three seeded bytes.
  EXPECT_FALSE(std::filesystem::is_symlink(image));
  EXPECT_EQ(std::filesystem::file_size(image), 3u);
  std::ifstream in(victim);
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "keep");
}

// Each private sandbox is a new directory only its owner may enter.
TEST(tPrivateSandbox, EachIsANewDirectoryOfItsOwnerAlone) {
  std::string first, second, error;
  ASSERT_TRUE(nQVSIM000::makePrivateSandbox(first, error)) << error;
  ASSERT_TRUE(nQVSIM000::makePrivateSandbox(second, error)) << error;
  EXPECT_NE(first, second);
  for (const std::string& dir : {first, second}) {
    const auto permissions = std::filesystem::status(dir).permissions();
    // Equality, not a mask test: any group or other bit fails the check.
    EXPECT_EQ(permissions, std::filesystem::perms::owner_all) << dir;
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    // This test has no sandbox fixture to clean up after it, so it removes the directories itself.
    // remove() takes a directory only when it is empty.
    std::filesystem::remove(dir);
  }
}
#endif

TEST_F(tFPGADownloadTest, AMissingDescriptorIsRefusedBeforeAnyFileAccess) {
  nQVWIN000::registryClear();  // a file access would fail on the install path
  for (const nQVTARNRLP100::tImageDescriptor* image :
       {static_cast<const nQVTARNRLP100::tImageDescriptor*>(nullptr), &kNoImage}) {
    record.imageDescriptor = image;
    EXPECT_THAT(load(), HasCode(-50004));
  }
  tStatus2 status;
  nQVOBLA100::tDriverProxy proxy(model.guid);
  // A null record is the third way to have no descriptor. The last check covers the three loads
  // together: none made a driver call of any code.
  tKeswinFPGABusLoader::load(nullptr, proxy, status);
  EXPECT_THAT(status, HasCode(-50004));
  EXPECT_TRUE(nQVOBLA120::driverCalls().empty());
}

TEST_F(tFPGADownloadTest, AWarningLeftAfterFillingKeepsTheImage) {
  nQVSIM000::seedFPGAImage("mfxusb/test.bin", {1, 2, 3});
  tStatus2 status;
  // The status already carries a warning when the loader gets it. The image itself is three good
  // bytes, yet the load ends in -50150 and no block is sent.
  status._setBareCode(88800);
  nQVOBLA100::tDriverProxy proxy(model.guid);
  tKeswinFPGABusLoader::load(&record, proxy, status);
  EXPECT_THAT(status, HasCode(-50150));
  EXPECT_TRUE(callsOf(57).empty());
}

TEST_F(tFPGADownloadTest, TheSimRefusesABlockWhoseLengthWordDoesNotMatch) {
  tStatus2 status;
  // Bypasses the loader and sends a hand-made block. Under the rule 4 + n + n % 4 a block length
  // is even for each n, so 9 bytes match no length word at all.
  nQVOBLA100::tFixedSizeControlParameterBlock block(9, status);
  block.getBufferPtr()[0] = 6;  // 6 bytes announce a 12-byte block
  nQVOBLA100::tDriverProxy proxy(model.guid);
  proxy.control(57, &block, nullptr, status);
  EXPECT_TRUE(status.isFatal());
  EXPECT_TRUE(sim->fpgaImages.empty());
}

TEST_F(tFPGADownloadTest, ReadFileFindsTheNameByLocationWithoutSeparators) {
  const std::vector<uint8_t> bytes = {9, 8, 7};
  const auto write = [&](const std::string& hostPath) {
    std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
    std::ofstream(hostPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 3);
  };
  const std::string installed = root.string() + "/Program Files/Quellwerk/QV-Vantix/";
  write(installed + "a.bin");
  write(root.string() + "/Program Files/Quellwerk/Shared/b.bin");
  write(installed + "fpgaFiles/c.bin");
  write(root.string() + "/full/d.bin");
  struct tCase {
    const char16_t* name;
    uint32_t location;
  };
  // One reader reads them all: each read closes the file the one before
  // left open, so only the latest stays open.
  const int64_t openBefore = nQVWIN000::openFiles();
  {
    tFileReader reader;
    // Location 1 is the install directory, 2 the Shared directory beside it, 3 the fpgaFiles
    // directory below the install one; 0 takes the name as a full path, whose D: drive lies
    // directly under the sandbox root.
    for (const tCase& c : {tCase{u"a.bin", 1}, tCase{u"b.bin", 2}, tCase{u"c.bin", 3}, tCase{u"D:\\full\\d.bin", 0}}) {
      uint32_t size = 99;
      tStatus2 status;
      const uint8_t* data = reader.readFile(c.name, size, status, c.location);
      EXPECT_THAT(status, IsClean()) << c.location;
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(std::vector<uint8_t>(data, data + size), bytes);
      EXPECT_NE(reader.file(), nullptr);  // left open for the caller
      EXPECT_EQ(nQVWIN000::openFiles(), openBefore + 1) << c.location;
    }
  }
  EXPECT_EQ(nQVWIN000::openFiles(), openBefore);
  // a.bin is still on disk. Without the install path the reader cannot locate it, and the call has
  // to return null, set an error and zero the size.
  nQVWIN000::registryDeleteValue(u"SOFTWARE\\Wow6432Node\\Quellwerk\\QV-Vantix\\CurrentVersion", u"Path");
  tFileReader reader;
  uint32_t size = 5;
  tStatus2 status;
  EXPECT_EQ(reader.readFile(u"a.bin", size, status, 1), nullptr);
  EXPECT_THAT(status, HasCode(-50204));
  EXPECT_EQ(size, 0u);
  // Set again, so the zero checked below is the second call's own doing.
  size = 5;
  EXPECT_EQ(reader.read("a.bin", size, status), nullptr);  // the error stays, nothing is read
  EXPECT_THAT(status, HasCode(-50204));
  EXPECT_EQ(size, 0u);
}

}  // namespace
}  // namespace nQVTEST000
