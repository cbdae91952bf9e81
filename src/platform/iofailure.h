// The messages of failed file operations, shared by the writers (drawings, CAD files, reports)
// and the dialogs. Texts are code page 850.
#pragma once

#include <string>

namespace velk {

// The step of a text-file operation that failed.
enum class IoStage { Write, Close, Create };

// The message for a Pascal-style I/O code (platform/files.h) at a stage: a full disk is
// "Diskette/Platte voll" at every stage; writing knows "Lesefehler" (100) and "Falsches
// numerisches Format" (106) and otherwise says "Fehler bei Zugriff auf Diskette/Platte"; closing
// "Fehler beim Schließen einer Datei"; creating "file write error".
std::string ioErrorText(IoStage stage, int code);

// The message of a failed operation on path with the errno err, followed by the file and the
// reason: "Diskette/Platte voll: s.txt (No space left on device)". No path: no file named; err 0:
// no reason.
std::string ioFailureText(IoStage stage, const std::string& path, int err);

}  // namespace velk
