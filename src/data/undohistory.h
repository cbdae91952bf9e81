// The spring's undo and redo history: whole document states (inputs, results and the messages of
// their calculation), one recorded whenever a command or a pass of a design form changed the
// spring's inputs. A state restored needs no calculation: it carries its own results.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/document.h"

namespace velk {

struct UndoHistory {
  std::vector<Document> undo;  // oldest first
  std::vector<Document> redo;  // the state a redo brings back last
  Document current;            // the state last recorded
  std::string currentKey;      // its inputs (undoKey)
  std::string savedKey;        // the inputs as last read from or written to the spring's file
  bool started = false;
};

// Steps kept; the oldest is dropped beyond this.
inline constexpr std::size_t kUndoDepth = 100;

// Everything a user enters about the spring, as one comparable text: the spring file's lines and
// the inputs the file does not hold (loads and angles of the design modes, material values,
// tolerances, the drawing angle). Results, the file's name and the modified flag are no part of it.
std::string undoKey(const Spring& s);

// A new history: the document as it is, nothing to undo or redo (a spring opened or made new).
void resetUndo(UndoHistory& h, const Document& doc);
// Records the document's state when its inputs differ from the state last recorded: the last one
// becomes an undo step and the redo steps are dropped. True when a step was recorded.
bool recordUndo(UndoHistory& h, const Document& doc);
// The state before the last step (undo) or after the last undone step (redo) into doc. The spring
// keeps its file name, folder and extension; it is modified unless its inputs are those of its
// file. False (doc unchanged) when there is nothing to undo or redo.
bool undoStep(UndoHistory& h, Document& doc);
bool redoStep(UndoHistory& h, Document& doc);
// The spring was read from or written to its file: these inputs are the unmodified ones.
void markUndoSaved(UndoHistory& h, const Spring& s);

inline bool canUndo(const UndoHistory& h) { return !h.undo.empty(); }
inline bool canRedo(const UndoHistory& h) { return !h.redo.empty(); }

}  // namespace velk
