// Escaped text for XML and HTML: the markup characters, control characters kept or dropped, and
// every other byte (code page 850, Windows-1252, UTF-8) passing as it is.
#include "base/xmltext.h"

#include <gtest/gtest.h>

#include <string>

namespace velk {
namespace {

TEST(XmlEscape, MarkupAndControls) {
  struct Case {
    std::string in, kept, dropped;
  };
  const Case cases[] = {
      {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c'", "a&lt;b&gt;&amp;&quot;c'"},
      {"&amp;", "&amp;amp;", "&amp;amp;"},
      {std::string("t\tn\nr\r\x01z\x1f", 10), std::string("t\tn\nr\r\x01z\x1f", 10), "t\tnrz"},
      {std::string("nul\0x", 5), std::string("nul\0x", 5), "nulx"},
      {"\x81\xE1\xC3\xA4\xFF\x7F", "\x81\xE1\xC3\xA4\xFF\x7F", "\x81\xE1\xC3\xA4\xFF\x7F"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(xmlEscape(c.in), c.kept) << c.in;
    EXPECT_EQ(xmlEscape(c.in, XmlControls::Drop), c.dropped) << c.in;
  }
}

}  // namespace
}  // namespace velk
