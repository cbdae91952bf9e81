// Drawings onto paper, PDF files and pictures: the page geometry of a Qt paint device and the
// writers the print and export windows (and the /PDF batch job) share.
#pragma once

#include <QString>
#include <string>

#include "gui/windowenv.h"
#include "ui/uiservices.h"

class QPagedPaintDevice;
class QPrinter;

namespace velk::gui {

// What the writers below return when the drawing could not be replayed (nothing is written).
constexpr int kNotPainted = -1;

// Writes one page through request.paint into a PDF file (A4 or A3, the request's orientation):
// the page is made in memory and the file replaced as atomicWriteFile does. 0 when written, the
// errno when the file could not be written, kNotPainted.
int writePdf(const PrintDrawingRequest& request, const QString& path);

// Points the printer at the one chosen with "Drucker..." while that printer still exists.
void useChosenPrinter(const WindowEnv& env, QPrinter& printer);

// Paints onto the printer's first page, telling the paint where the page lies on the paper. False
// when it could not be painted.
bool printOnto(QPrinter& printer, const PrintDrawingRequest& request);

// Puts the printer on the request's paper (a sheet drawing's A4 or A3) and orientation.
void setUpPage(QPrinter& printer, const PrintDrawingRequest& request);

// Writes the picture in the format, in the printer's colours (asPrinted) or the screen's: PNG at
// request.size through request.paint, SVG as request.svg makes it, PDF as the page File -> Print
// lays out. Returns as writePdf.
int writePicture(const ExportPictureRequest& request, PictureFormat format, bool asPrinted, const QString& path);

}  // namespace velk::gui
