// The messages of failed file operations.
#include "platform/iofailure.h"

#include "base/codepage.h"
#include "platform/files.h"

namespace velk {

std::string ioErrorText(IoStage stage, int code) {
  switch (stage) {
    case IoStage::Write:
      if (code == 100) return "Lesefehler";
      if (code == kIoDiskFull) return "Diskette/Platte voll";
      if (code == kIoBadNumber) return "Falsches numerisches Format";
      return "Fehler bei Zugriff auf Diskette/Platte";
    case IoStage::Close:
      if (code == kIoDiskFull) return "Diskette/Platte voll";
      return oem("Fehler beim Schließen einer Datei");
    case IoStage::Create:
      if (code == kIoDiskFull) return "Diskette/Platte voll";
      return "file write error";
  }
  return "file write error";
}

std::string ioFailureText(IoStage stage, const std::string& path, int err) {
  std::string text = ioErrorText(stage, ioCodeFromErrno(err));
  if (!path.empty()) text += ": " + oem(path);
  if (err != 0) text += " (" + oem(writeFailureReason(path, err)) + ")";
  return text;
}

}  // namespace velk
