// The parts of the session the user-interface layer works with: the host services (the window
// services, I/O hooks, program launcher, screen, folders) and the interaction state (abort flag,
// help number, the shared choice items, the online form's exchange area).
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/diagnostics.h"
#include "config/settings.h"
#include "data/document.h"
#include "platform/files.h"
#include "platform/process.h"
#include "ui/onlineform.h"
#include "ui/uiservices.h"

namespace velk {

constexpr int kChoiceItems = 135;

// What the program gets from the machine it runs on. Tests replace the window services with a
// scripted one, the I/O hooks with injected faults and the launcher's hook with a recorder.
struct Host {
  explicit Host(UiServices& services);

  UiServices& ui;
  IoHooks io;
  ProgramLauncher programs;
  ScreenMetrics screen;
  // Help texts and images for the windows' help buttons; set by the session (none in a bare
  // context: the buttons then do nothing).
  HelpProvider* help = nullptr;
  // The program's data directory (shipped tables, help, template) and private temp folder.
  std::string programData;
  std::string tempRoot;
};

// State of the conversation with the user, shared by every command.
struct Interaction {
  bool abort = false;
  bool errorMessagesEnabled = true;
  bool overwritePrompt = true;
  uint16_t helpNumber = 0;
  // Shared choice-item table, 1-based (index 0 unused).
  std::array<std::string, kChoiceItems + 1> choiceItems{};
  // Exchange area of the online input form (design modes).
  OnlineTable online;
  // Command lines named by a spring file that the user has allowed to start in this session
  // (each the argument vector as it is started).
  std::set<std::vector<std::string>> confirmedCommands;
};

// The parts of the session that the value requests, message boxes and file-name services work
// with: the host services, the settings, the interaction state and the diagnostics sink. A view of references, passed
// by value; the session owns the parts. It converts to each of its parts, so a function that takes only one part can be
// called with the view.
struct UiContext {
  Host& host;
  Settings& settings;
  Interaction& interaction;
  Diagnostics& diag;

  operator Host&() const { return host; }
  operator Settings&() const { return settings; }
  operator Interaction&() const { return interaction; }
  operator Diagnostics&() const { return diag; }
};

// Shows the sink's messages through the window services: errors (unless switched off) and notices
// as message boxes. The session installs it on its sink.
void ShowDiagnosticsAsMessages(Diagnostics& diag, Host& host, const Interaction& interaction);

}  // namespace velk
