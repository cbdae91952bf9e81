// What the table service's interactive functions work with: the user-interface parts and the one
// open table. A view of references, passed by value.
#pragma once

#include "dialogs/context.h"
#include "tables/tableservice.h"

namespace velk {

struct TableContext {
  Host& host;
  Settings& settings;
  Interaction& interaction;
  Document& doc;
  Diagnostics& diag;
  TableService& table;  // the one open dBASE table

  operator UiContext() const { return {host, settings, interaction, diag}; }
  operator Host&() const { return host; }
  operator Settings&() const { return settings; }
  operator Interaction&() const { return interaction; }
  operator Document&() const { return doc; }
  operator Diagnostics&() const { return diag; }
  operator TableService&() const { return table; }
};

}  // namespace velk
