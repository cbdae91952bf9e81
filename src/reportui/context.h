// What the report questions and the report's callers work with: the user-interface parts, the
// one open table (table listings, material tables) and the report writer's page state. A view of
// references, passed by value.
#pragma once

#include "calcservice/context.h"
#include "report/reportstate.h"

namespace velk {

struct ReportContext {
  Host& host;
  Settings& settings;
  Interaction& interaction;
  Document& doc;
  Diagnostics& diag;
  TableService& table;
  ReportState& report;

  operator UiContext() const { return {host, settings, interaction, diag}; }
  operator TableContext() const { return {host, settings, interaction, doc, diag, table}; }
  operator Host&() const { return host; }
  operator Settings&() const { return settings; }
  operator Interaction&() const { return interaction; }
  operator Document&() const { return doc; }
  operator Diagnostics&() const { return diag; }
  operator ReportState&() const { return report; }
};

}  // namespace velk
