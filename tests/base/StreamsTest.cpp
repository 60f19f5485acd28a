/*
 * Tests for the stream classes: a growable memory stream, a read-only view over caller-owned
 * bytes, a plain file stream and a buffered file stream. File tests use the StreamFiles fixture,
 * which creates a fresh temporary folder before each test and removes it afterwards. The buffered
 * stream is driven by a seeded random mix of operations and checked step by step against a memory
 * stream used as a model. The bytes left on disk are then compared with the model's contents.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Streams.h"

namespace {
// Each int is truncated to its low 8 bits, so expected byte contents can be written as short
// literal lists.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

class StreamFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps separate runs from sharing a folder. create_directories does not
    // fail on an existing folder, so a repeated suffix would reuse it.
    folder_ = std::filesystem::temp_directory_path() /
              ("vexal-streams-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
  }
  // remove_all takes the folder and every file a test left in it, including after a failed
  // assertion.
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::u16string Path(const char* name) const { return (folder_ / name).u16string(); }

  std::filesystem::path folder_;
};
}  // namespace

TEST(MemoryStream, WriteSeekReadAndGrowBeyondEnd) {
  TRukMemoryStream stream;
  stream.WriteBuffer("abcdef", 6);
  EXPECT_EQ(stream.Size(), 6);
  // Size is 6 here, so writing at 10 grows the stream to 11 and leaves bytes 6..9 as zeros.
  stream.Seek(10, TRukSeekOrigin::Begin);
  stream.WriteBuffer("Z", 1);  // the gap is zero-filled
  EXPECT_EQ(stream.Size(), 11);
  EXPECT_EQ(stream.Bytes()[7], 0);
  // With size 11 this lands on 8, so an 8-byte read returns only bytes 8, 9 and 10.
  stream.Seek(-3, TRukSeekOrigin::End);
  char buffer[8] = {};
  EXPECT_EQ(stream.Read(buffer, sizeof buffer), 3u);  // a short read answers what it got
  EXPECT_EQ(buffer[2], 'Z');
  // Truncating to 2 pulls the position from 11 back to 2. ReadBuffer at the end then throws, where
  // Read would just return a short count.
  stream.SetSize(2);
  EXPECT_EQ(stream.Position(), 2);
  EXPECT_THROW(stream.ReadBuffer(buffer, 1), ERukStreamReadError);
}

TEST(MemoryStream, CopyFromWholeSourceStartsAtItsBeginning) {
  TRukMemoryStream source(Bytes({1, 2, 3, 4}));
  // The position is moved to 3 to show that a count of 0 copies the whole source from its start.
  source.SetPosition(3);
  TRukMemoryStream target;
  EXPECT_EQ(target.CopyFrom(source, 0), 4);
  EXPECT_EQ(target.Bytes(), Bytes({1, 2, 3, 4}));
  // A nonzero count copies from the source's current position: from 1, two bytes give {2, 3}.
  // Source is then at 3 with one byte left, so asking for 5 throws.
  source.SetPosition(1);
  TRukMemoryStream part;
  part.CopyFrom(source, 2);
  EXPECT_EQ(part.Bytes(), Bytes({2, 3}));
  EXPECT_THROW(part.CopyFrom(source, 5), ERukStreamReadError);
}

TEST(ReadOnlyMemoryStream, ReadsButNeverWrites) {
  const uint8_t data[] = {9, 8, 7};
  // The stream views the caller's array, and the check on data[2] confirms the rejected write
  // changed nothing.
  TRukReadOnlyMemoryStream stream(data, sizeof data);
  uint8_t b = 0;
  stream.Seek(1, TRukSeekOrigin::Begin);
  stream.ReadBuffer(&b, 1);
  EXPECT_EQ(b, 8);
  EXPECT_THROW(stream.WriteBuffer(&b, 1), ERukStreamWriteError);
  EXPECT_EQ(data[2], 7);
}

TEST_F(StreamFiles, MissingFileRaisesOpenErrorNamingTheFile) {
  // try/catch is used instead of EXPECT_THROW so the message can be checked for the file name.
  try {
    TRukFileStream stream(Path("absent.bin"), fmOpenRead | fmShareDenyNone);
    FAIL() << "opened a missing file";
  } catch (const ERukFileOpenError& e) {
    EXPECT_NE(e.Message().find(u"absent.bin"), std::u16string::npos);
  }
}

TEST_F(StreamFiles, FileStreamWritesTruncatesAndReadsBack) {
  {
    TRukFileStream stream(Path("a.bin"), fmCreate);
    stream.WriteBuffer("0123456789", 10);
    // Shrinks the 10 written bytes to 4. The inner scope destroys the stream before the file is
    // reopened for reading.
    stream.SetSize(4);
    EXPECT_EQ(stream.Size(), 4);
  }
  TRukFileStream stream(Path("a.bin"), fmOpenRead | fmShareDenyWrite);
  char buffer[10] = {};
  EXPECT_EQ(stream.Read(buffer, 10), 4u);
  EXPECT_EQ(std::string(buffer, 4), "0123");
}

// Random reads, writes, seeks and size queries through a tiny buffer must see
// exactly what a memory stream sees: read-ahead must never hide or skip a write,
// nor move the position.
TEST_F(StreamFiles, BufferedStreamMatchesMemoryStreamUnderMixedUse) {
  // A fixed seed makes the operation sequence reproducible, so a reported step number can be
  // replayed.
  std::mt19937 random(7);
  TRukMemoryStream model;
  {
    // A 16-byte buffer is smaller than reads and writes of up to 39 bytes, so operations cross
    // buffer boundaries.
    TRukBufferedFileStream stream(Path("b.bin"), fmCreate, 16);
    for (int step = 0; step < 2000; ++step) {
      int op = random() % 4;
      if (op == 0) {
        std::vector<uint8_t> data(random() % 40);
        for (auto& b : data) b = static_cast<uint8_t>(random());
        ASSERT_EQ(stream.Write(data.data(), data.size()), model.Write(data.data(), data.size()));
      } else if (op == 1) {
        std::vector<uint8_t> got(random() % 40), want(got.size());
        size_t n = stream.Read(got.data(), got.size());
        ASSERT_EQ(n, model.Read(want.data(), want.size()));
        ASSERT_TRUE(std::equal(got.begin(), got.begin() + n, want.begin())) << "step " << step;
      } else if (op == 2) {
        ASSERT_EQ(stream.Size(), model.Size()) << "step " << step;  // between reads, as readers ask it
      } else {
        int64_t size = model.Size();
        // Targets lie between 0 and the current size inclusive (size 5 gives 0..5), so seeks never
        // open a zero-filled gap.
        int64_t to = size ? static_cast<int64_t>(random() % (size + 1)) : 0;
        ASSERT_EQ(stream.Seek(to, TRukSeekOrigin::Begin), model.Seek(to, TRukSeekOrigin::Begin));
      }
      ASSERT_EQ(stream.Position(), model.Position()) << "step " << step;
    }
    // Closing this scope destroys the buffered stream; the disk comparison below relies on every
    // write having reached the file by then.
    EXPECT_EQ(stream.Size(), model.Size());
  }
  TRukFileStream check(Path("b.bin"), fmOpenRead);
  std::vector<uint8_t> onDisk(static_cast<size_t>(check.Size()));
  check.ReadBuffer(onDisk.data(), onDisk.size());
  EXPECT_EQ(onDisk, model.Bytes());
}
