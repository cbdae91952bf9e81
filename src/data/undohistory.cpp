// The spring's undo and redo history.
#include "data/undohistory.h"

#include <cstdio>
#include <utility>

#include "data/inputfile.h"

namespace velk {
namespace {

// A number exactly, as hexadecimal floating point: two inputs that differ in any bit differ here.
void appendExact(std::string& key, Real x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%La\n", static_cast<long double>(x));
  key += buf;
}

// The state brought back: its inputs and results, with the file association of the spring the
// user has open now.
void restore(Document& doc, Document state, const UndoHistory& h, const std::string& key) {
  Spring& s = state.spring;
  s.fileName = std::move(doc.spring.fileName);
  s.dataDir = std::move(doc.spring.dataDir);
  s.fileExt = std::move(doc.spring.fileExt);
  s.modified = key != h.savedKey;
  doc = std::move(state);
}

}  // namespace

std::string undoKey(const Spring& s) {
  std::string key = inputFileBytes(s, NumberSettings{});
  for (Real x :
       {s.T1, s.T2, s.Tc, s.alphah, s.alphac, s.b_t, s.a0_t, s.E, s.G, s.rho, s.Rm, s.tolPlus, s.tolMinus, s.deltaDraw})
    appendExact(key, x);
  key += s.matName;
  key += '\n';
  key += std::to_string(s.matSource);
  key += '\n';
  return key;
}

void resetUndo(UndoHistory& h, const Document& doc) {
  h.undo.clear();
  h.redo.clear();
  h.current = doc;
  h.currentKey = undoKey(doc.spring);
  h.savedKey = doc.spring.modified ? std::string() : h.currentKey;
  h.started = true;
}

bool recordUndo(UndoHistory& h, const Document& doc) {
  if (!h.started) {
    resetUndo(h, doc);
    return false;
  }
  std::string key = undoKey(doc.spring);
  if (key == h.currentKey) {
    h.current = doc;  // the same inputs, perhaps calculated since: keep the latest results
    return false;
  }
  h.undo.push_back(std::move(h.current));
  if (h.undo.size() > kUndoDepth) h.undo.erase(h.undo.begin());
  h.redo.clear();
  h.current = doc;
  h.currentKey = std::move(key);
  return true;
}

bool undoStep(UndoHistory& h, Document& doc) {
  if (h.undo.empty()) return false;
  recordUndo(h, doc);  // a change not recorded yet becomes a step of its own first
  h.redo.push_back(std::move(h.current));
  h.current = std::move(h.undo.back());
  h.undo.pop_back();
  h.currentKey = undoKey(h.current.spring);
  restore(doc, h.current, h, h.currentKey);
  return true;
}

bool redoStep(UndoHistory& h, Document& doc) {
  if (h.redo.empty()) return false;
  h.undo.push_back(std::move(h.current));
  h.current = std::move(h.redo.back());
  h.redo.pop_back();
  h.currentKey = undoKey(h.current.spring);
  restore(doc, h.current, h, h.currentKey);
  return true;
}

void markUndoSaved(UndoHistory& h, const Spring& s) { h.savedKey = undoKey(s); }

}  // namespace velk
