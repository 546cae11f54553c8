// SPDX-License-Identifier: MIT
#include "survey_map.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace vorda_check {
namespace {

constexpr const char* kNormalMark = "#1f5fbf";
constexpr const char* kFlaggedMark = "#d7191c";
constexpr const char* kBandColours[2] = {"#eef3e6", "#dce7cc"};
constexpr double kMarkRadius = 5.0;   // pixels
constexpr double kFontSize = 13.0;    // pixels
constexpr double kLabelStrip = 24.0;  // pixels

// A number as the SVG shows it: enough digits for a survey a few metres across.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// The zone whose band starts at the longitude `west` (a multiple of 6, -180 to 180):
// zone n covers 6(n - 1) to 6n degrees east, a western longitude w counting as 360 - w.
int zone_at(double west) {
  const double east = west < 0 ? west + 360.0 : west;
  return static_cast<int>(std::floor(east / 6.0)) % 60 + 1;
}

struct Frame {
  double x0, y0, width, height;  // degrees
  int pixels_high;
};

// The survey's extent with a margin of a tenth on each side, at least a hundredth of a
// degree wide, and neither more than twice as high as wide nor less than a quarter; then
// the strip for the zone numbers above it.
Frame fit(const std::vector<SurveyPosition>& positions) {
  double west = 0, east = 0, south = 0, north = 0;
  if (!positions.empty()) {
    west = east = positions.front().longitude;
    south = north = positions.front().latitude;
    for (const SurveyPosition& p : positions) {
      west = std::min(west, p.longitude);
      east = std::max(east, p.longitude);
      south = std::min(south, p.latitude);
      north = std::max(north, p.latitude);
    }
  }
  double width = std::max(east - west, 0.01) * 1.2;
  double height = std::max(north - south, 0.01) * 1.2;
  width = std::max(width, height / 2.0);
  height = std::max(height, width / 4.0);
  int pixels_high = static_cast<int>(std::lround(kMapWidth * height / width));
  height = width * pixels_high / kMapWidth;  // the same scale across and down
  const double centre_x = (west + east) / 2.0;
  const double centre_y = -(south + north) / 2.0;
  double y0 = centre_y - height / 2.0;
  // A strip above the survey for the zone numbers, so that they cover no mark.
  const double strip = kLabelStrip * width / kMapWidth;
  y0 -= strip;
  height += strip;
  pixels_high += static_cast<int>(kLabelStrip);
  return {centre_x - width / 2.0, y0, width, height, pixels_high};
}

void append_mark(std::string& svg, const SurveyPosition& p, double radius) {
  svg += "<circle cx=\"" + number(p.longitude) + "\" cy=\"" + number(-p.latitude) + "\" r=\"" +
         number(radius) + "\" fill=\"" + (p.flagged ? kFlaggedMark : kNormalMark) +
         "\"><title>point " + std::to_string(p.number) + ", line " + std::to_string(p.line) +
         "</title></circle>\n";
}

}  // namespace

std::string render_survey_map(const std::vector<SurveyPosition>& positions) {
  const Frame frame = fit(positions);
  const double per_pixel = frame.width / kMapWidth;

  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kMapWidth) +
         "\" height=\"" + std::to_string(frame.pixels_high) + "\" viewBox=\"" + number(frame.x0) +
         " " + number(frame.y0) + " " + number(frame.width) + " " + number(frame.height) + "\">\n";
  svg += "<title>Survey positions</title>\n";
  svg += "<rect x=\"" + number(frame.x0) + "\" y=\"" + number(frame.y0) + "\" width=\"" +
         number(frame.width) + "\" height=\"" + number(frame.height) + "\" fill=\"#ffffff\"/>\n";

  // The zone bands, each 6 degrees wide, with the zone number at the top.
  for (double west = std::floor(frame.x0 / 6.0) * 6.0; west < frame.x0 + frame.width; west += 6.0) {
    const int zone = zone_at(std::remainder(west, 360.0));
    svg += "<rect x=\"" + number(west) + "\" y=\"" + number(frame.y0) + "\" width=\"6\" height=\"" +
           number(frame.height) + "\" fill=\"" + kBandColours[zone % 2] + "\"/>\n";
    // The number over the middle of the band's visible part, when there is room for it.
    const double left = std::max(west, frame.x0);
    const double right = std::min(west + 6.0, frame.x0 + frame.width);
    if (right - left < 4 * kFontSize * per_pixel) continue;
    svg += "<text x=\"" + number((left + right) / 2.0) + "\" y=\"" +
           number(frame.y0 + 1.5 * kFontSize * per_pixel) + "\" font-size=\"" +
           number(kFontSize * per_pixel) +
           "\" font-family=\"sans-serif\" text-anchor=\"middle\" fill=\"#4d5e38\">zone " +
           std::to_string(zone) + "</text>\n";
  }

  const double radius = kMarkRadius * per_pixel;
  for (const SurveyPosition& p : positions)
    if (!p.flagged) append_mark(svg, p, radius);
  for (const SurveyPosition& p : positions)
    if (p.flagged) append_mark(svg, p, radius);
  svg += "</svg>\n";
  return svg;
}

}  // namespace vorda_check
