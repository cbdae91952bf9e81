// The messages of failed file operations: every stage with a full disk, a write-protected
// folder and any other error, with and without the file's name.
#include "platform/iofailure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/codepage.h"
#include "platform/files.h"

namespace velk {
namespace {

TEST(IoFailureText, EveryStageAndCode) {
  struct Case {
    IoStage stage;
    int code;
    const char* text;  // UTF-8
  };
  const Case cases[] = {
      {IoStage::Write, kIoDiskFull, "Diskette/Platte voll"},
      {IoStage::Write, 100, "Lesefehler"},
      {IoStage::Write, kIoBadNumber, "Falsches numerisches Format"},
      {IoStage::Write, kIoWriteProtected, "Fehler bei Zugriff auf Diskette/Platte"},
      {IoStage::Write, 1005, "Fehler bei Zugriff auf Diskette/Platte"},
      {IoStage::Close, kIoDiskFull, "Diskette/Platte voll"},
      {IoStage::Close, 100, "Fehler beim Schließen einer Datei"},
      {IoStage::Close, kIoWriteProtected, "Fehler beim Schließen einer Datei"},
      {IoStage::Create, kIoDiskFull, "Diskette/Platte voll"},
      {IoStage::Create, kIoBadNumber, "file write error"},
      {IoStage::Create, kIoWriteProtected, "file write error"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ioErrorText(c.stage, c.code), oem(c.text)) << static_cast<int>(c.stage) << " " << c.code;
}

// The file's name and the reason follow the message; the name in code page 850.
TEST(IoFailureText, NamesTheFileAndTheReason) {
  const std::string path = "/nirgends/Bericht für Müller.txt";
  struct Case {
    IoStage stage;
    int err;
    std::string text;  // UTF-8
  };
  const Case cases[] = {
      {IoStage::Write, ENOSPC, "Diskette/Platte voll: " + path + " (" + std::strerror(ENOSPC) + ")"},
      {IoStage::Write, EDQUOT, "Diskette/Platte voll: " + path + " (" + std::strerror(EDQUOT) + ")"},
      {IoStage::Write, EACCES, "Fehler bei Zugriff auf Diskette/Platte: " + path + " (" + std::strerror(EACCES) + ")"},
      {IoStage::Write, EIO, "Fehler bei Zugriff auf Diskette/Platte: " + path + " (" + std::strerror(EIO) + ")"},
      {IoStage::Close, EIO, "Fehler beim Schließen einer Datei: " + path + " (" + std::strerror(EIO) + ")"},
      {IoStage::Close, ENOSPC, "Diskette/Platte voll: " + path + " (" + std::strerror(ENOSPC) + ")"},
      {IoStage::Create, EROFS, "file write error: " + path + " (" + std::strerror(EROFS) + ")"},
      {IoStage::Create, 0, "file write error: " + path},
  };
  for (const Case& c : cases) EXPECT_EQ(ioFailureText(c.stage, path, c.err), oem(c.text)) << c.text;
  EXPECT_EQ(ioFailureText(IoStage::Write, "", ENOSPC),
            "Diskette/Platte voll (" + std::string(std::strerror(ENOSPC)) + ")");
  EXPECT_EQ(ioFailureText(IoStage::Create, "", 0), "file write error");
}

}  // namespace
}  // namespace velk
