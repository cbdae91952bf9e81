// Text for XML and HTML documents: the markup characters as entities.
#pragma once

#include <string>
#include <string_view>

namespace velk {

// What control characters become in escaped text.
enum class XmlControls {
  Keep,  // as they are (an HTML page, a code-page text converted later)
  Drop,  // left out, all but the tab (XML 1.0 text content and attribute values)
};

// "&", "<", ">" and '"' as "&amp;", "&lt;", "&gt;", "&quot;"; every other byte as it is (so any
// single-byte code page or UTF-8 passes), control characters as controls says.
std::string xmlEscape(std::string_view text, XmlControls controls = XmlControls::Keep);

}  // namespace velk
