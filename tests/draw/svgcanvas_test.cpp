// The SVG canvas: arcs turn the way the window draws them, texts are escaped, nothing
// non-finite or out of XML's character set reaches the document.
#include "draw/svgcanvas.h"

#include <gtest/gtest.h>

#include <string>

#include "draw/displaylist.h"

namespace velk::test {
namespace {

TEST(SvgCanvas, ArcsTurnCounterClockwiseOnTheScreen) {
  SvgCanvas c(200, 100, 0xFFFFFF);
  // Circle of radius 10 about (50, 50): from the ray to the right to the ray upwards is a
  // quarter turn counter-clockwise on the screen (y downwards).
  c.arc(40, 40, 60, 60, 70, 50, 50, 20);
  // From upwards to the right the long way round.
  c.arc(40, 40, 60, 60, 50, 20, 70, 50);
  // Equal rays: the whole ellipse.
  c.arc(40, 40, 60, 60, 70, 50, 70, 50);
  const std::string d = c.document();
  EXPECT_NE(d.find("<path d=\"M60,50 A10,10 0 0,0 50,40\""), std::string::npos) << d;
  EXPECT_NE(d.find("<path d=\"M50,40 A10,10 0 1,0 60,50\""), std::string::npos) << d;
  EXPECT_NE(d.find("<ellipse cx=\"50\" cy=\"50\" rx=\"10\" ry=\"10\""), std::string::npos) << d;
}

TEST(SvgCanvas, TextsAreEscapedAndRotated) {
  SvgCanvas c(100, 100, 0x000000);
  FontSpec f;
  f.cellHeight = 12;
  f.escapement = 900;
  f.face = "Arial";
  c.setTextColor(0xFF0000);
  c.text(10, 20, std::string("a<b&c\x01\"d\xE4"), f);
  const std::string d = c.document();
  EXPECT_NE(d.find(">a&lt;b&amp;c&quot;d\xC3\xA4</text>"), std::string::npos) << d;
  // Rotated about the reference point, the text's top-left corner.
  EXPECT_NE(d.find("<text transform=\"translate(10 20) rotate(-90)\" y=\""), std::string::npos) << d;
  EXPECT_NE(d.find("fill=\"#FF0000\""), std::string::npos);
  EXPECT_NE(d.find("<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#000000\"/>"), std::string::npos);
}

// Viewers differ in what they honour: the document places each text by a baseline and a stretch
// of its own, from the cell's top-left corner, height and character width.
TEST(SvgCanvas, TextsCarryTheirBaselineAndWidth) {
  SvgCanvas c(300, 100, 0x000000);
  FontSpec f;
  f.face = "Arial";
  f.cellHeight = 23;
  f.charWidth = 7;
  c.text(10, 20, "abc", f);
  f.charWidth = 0;  // no width: the face's own
  c.text(10, 50, "abc", f);
  const std::string d = c.document();
  EXPECT_EQ(d.find("dominant-baseline"), std::string::npos) << d;
  EXPECT_EQ(d.find("textLength"), std::string::npos) << d;
  // Font size cell / 1.15 = 20, baseline 0.8 cells below the top, the average character width
  // (0.507 em) stretched to 7 pixels: 7 / 10.14.
  EXPECT_NE(d.find("<text transform=\"translate(10 20) scale(0.69 1)\" y=\"18.4\" font-size=\"20\""), std::string::npos)
      << d;
  EXPECT_NE(d.find("<text transform=\"translate(10 50)\" y=\"18.4\" font-size=\"20\""), std::string::npos) << d;
}

// Pictures know their size on paper: a sheet drawing is the sheet in millimetres with the frame
// at its place (a world unit is scale mm), any other drawing the window at the screen's resolution.
TEST(SvgCanvas, DocumentsStateTheirSizeOnPaper) {
  DisplayList list;
  list.W = 400;
  list.H = 300;
  // A 2:1 sheet: 148.5 x 105 model mm on A4 landscape; a line 10 model mm from the left edge.
  list.records = {"10;1;1;399;299;0;0;148.5;105", "4;10;0;10;105"};
  ReplayStatus status = ReplayStatus::DegenerateWindow;
  const std::string plain = DisplayListSvg(list, ReplayStyle{}, &status, 96);
  EXPECT_EQ(status, ReplayStatus::Done);
  EXPECT_NE(plain.find("width=\"106.098mm\" height=\"79.64mm\" viewBox=\"0 0 401 301\""), std::string::npos)
      << plain.substr(0, 200);
  list.sheet = DrawingSheet{297, 210, 2, 10};
  const std::string sheet = DisplayListSvg(list, ReplayStyle{}, &status, 96);
  EXPECT_EQ(status, ReplayStatus::Done);
  EXPECT_NE(sheet.find("width=\"297mm\" height=\"210mm\" viewBox=\"0 0 2970 2100\""), std::string::npos)
      << sheet.substr(0, 200);
  // 10 model mm at 2:1: 20 mm of paper, 200 tenths; 0.2 mm lines.
  EXPECT_NE(sheet.find("<line x1=\"200\" y1=\"2100\" x2=\"200\" y2=\"0\" stroke=\"#000080\" stroke-width=\"2\"/>"),
            std::string::npos)
      << sheet;
}

}  // namespace
}  // namespace velk::test
