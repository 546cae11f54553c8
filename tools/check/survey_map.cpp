// SPDX-License-Identifier: MIT
#include "survey_map.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "shown_distance.hpp"

namespace vorda_check {
namespace {

// Radians per degree. It multiplies degrees before sin and cos, and turns metres per radian into
// metres per degree in fit().
constexpr double kDegree = 3.14159265358979323846 / 180.0;
// GRS80: semi-major axis (m) and flattening, as the grid uses them.
constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kFlattening = 1.0 / 298.257222101;

// The page around the plot, pixels.
constexpr int kLeft = 78;
constexpr int kRight = 24;
constexpr int kTop = 60;
constexpr int kBottom = 100;
constexpr int kMinPlotHeight = 320;
constexpr int kMaxPlotHeight = 800;
// Multiplies the extent in metres in both directions, so the positions used for the frame fill at
// most about 1/1.16 of it and keep a border.
constexpr double kMargin = 1.16;      // the frame around the survey's extent
// The least extent in metres that fit() allows on either axis, so a single position, or a row of
// equal latitudes, still gets a finite scale.
constexpr double kMinExtent = 100.0;  // metres: a frame for a single position
constexpr double kMarkRadius = 4.0;   // pixels
// Each cell is 3 pixels, but binned() draws a 5-pixel square from one pixel before its corner, so
// filled neighbours merge into solid areas.
constexpr int kCell = 3;              // pixels: the bins of a large survey
constexpr double kEdgeInset = 14.0;   // pixels: far positions drawn inside the frame's edge
// labels_of_flagged() writes no label at all once more flagged positions than this lie inside the
// frame, and legend() then says so.
constexpr std::size_t kLabelledFlagged = 40;
// Only this many far positions drawn at the edge get a text label; the rest keep the arrow and the
// title on the circle.
constexpr std::size_t kLabelledFar = 20;
// Flagged positions are drawn one circle each, with a title, while there are at most this many;
// beyond that they are binned like the others.
constexpr std::size_t kTitledFlagged = 20000;

constexpr const char* kNormalMark = "#1f5fbf";
constexpr const char* kFlaggedMark = "#d7191c";
// Picked by the parity of the zone number, so two neighbouring zones never share a colour.
constexpr const char* kBandColours[2] = {"#eef3e6", "#dce7cc"};
constexpr const char* kGraticule = "#a9a9a9";
constexpr const char* kFont = "font-family=\"DejaVu Sans, Verdana, sans-serif\"";

// A coordinate of the drawing: a tenth of a pixel is enough.
std::string px(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// An angle of whole arcseconds as the graticule labels it, e.g. 139°45'E; `step` tells
// which of minutes and seconds to show.
std::string angle_text(long long seconds, long long step, char positive, char negative) {
  // A zero angle gets no letter, since it lies on neither side.
  const char letter = seconds > 0 ? positive : seconds < 0 ? negative : '\0';
  const long long s = std::llabs(seconds);
  std::string text = std::to_string(s / 3600) + "\xC2\xB0";
  // Whole degrees always show; minutes are added only when the step is not whole degrees, and
  // seconds only when it is not whole minutes. Example: 503100 with step 300 gives 139 degrees
  // with 2700 s left, so 45 minutes and no seconds: 139°45'E.
  if (step % 3600 != 0) {
    char minutes[8];
    std::snprintf(minutes, sizeof minutes, "%02lld'", s / 60 % 60);
    text += minutes;
  }
  if (step % 60 != 0) {
    char secs[8];
    std::snprintf(secs, sizeof secs, "%02lld\"", s % 60);
    text += secs;
  }
  if (letter != '\0') text += letter;
  return text;
}

// Appends the pieces to `out`.
void append(std::string& out, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) out += piece;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t utf8_length(std::string_view text) {
  // Reads text[0], so the caller must pass a non-empty view; escaped() does so by looping only
  // while text is non-empty.
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte fixes the length: ASCII gives 1, 0xC2–0xDF give 2, 0xE0–0xEF give 3 and
  // 0xF0–0xF4 give 4. Continuation bytes, 0xC0, 0xC1 and 0xF5 upwards give 0.
  const std::size_t n = lead < 0x80                   ? 1
                        : lead >= 0xC2 && lead < 0xE0 ? 2
                        : lead >= 0xE0 && lead < 0xF0 ? 3
                        : lead >= 0xF0 && lead < 0xF5 ? 4
                                                      : 0;
  // A sequence cut short by the end of text is not well-formed, e.g. the lead 0xE2 with only one
  // byte after it.
  if (n == 0 || n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return 0;
  // No overlong forms, no surrogates, nothing beyond U+10FFFF.
  const auto second = n > 1 ? static_cast<unsigned char>(text[1]) : 0;
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
    return 0;
  return n;
}

// Text as XML holds it: the characters that XML gives a meaning escaped, control bytes and
// bytes that are not UTF-8 (a file name may hold any) shown as '?'.
std::string escaped(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const char c = text.front();
    // A well-formed multi-byte sequence is copied whole. Everything else is handled one byte at a
    // time, so a broken sequence becomes one '?' per byte instead of swallowing the text after it.
    const std::size_t n = utf8_length(text);
    if (n > 1) {
      out += text.substr(0, n);
      text.remove_prefix(n);
      continue;
    }
    text.remove_prefix(1);
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Here n is 0 for a byte that cannot start UTF-8 and 1 for ASCII; tab and newline are
        // below 0x20 and so also become '?'.
        out += n == 0 || static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
  }
  return out;
}

// Where the survey lies on the page.
struct View {
  double cut = -180.0;  // unwrapped longitudes lie from cut up to cut + 360 degrees
  double lon_c = 0.0;   // the middle of the frame, degrees (unwrapped)
  double lat_c = 0.0;
  double mx = 1.0;  // metres per degree east and north at the middle latitude
  double my = 1.0;
  // Set by fit() so that both axes use the same pixels per metre.
  double scale = 1.0;  // pixels per metre
  double x0 = kLeft, y0 = kTop;
  int width = kPlotWidth, height = kMinPlotHeight;

  // Maps any longitude into [cut, cut + 360). Example: with cut -30, -170 gives fmod(-140, 360) =
  // -140, plus 360 is 220, so the result is 190.
  double unwrap(double lon) const {
    double d = std::fmod(lon - cut, 360.0);
    if (d < 0) d += 360.0;
    return cut + d;
  }
  // x() puts east to the right and y() puts north up, since page y grows downwards; both measure
  // from the middle of the plot, where lon_c and lat_c fall.
  double x(double unwrapped) const { return x0 + width / 2.0 + (unwrapped - lon_c) * mx * scale; }
  double y(double lat) const { return y0 + height / 2.0 - (lat - lat_c) * my * scale; }
  // lon_at() and lat_at() invert x() and y(), giving the unwrapped longitude and the latitude at a
  // page point; bands() and graticule() use them on the frame's edges.
  double lon_at(double page_x) const { return lon_c + (page_x - x0 - width / 2.0) / (mx * scale); }
  double lat_at(double page_y) const { return lat_c + (y0 + height / 2.0 - page_y) / (my * scale); }
  // Bounds are inclusive, so a point on the frame line counts as inside.
  bool inside(double px_x, double px_y) const {
    return px_x >= x0 && px_x <= x0 + width && px_y >= y0 && px_y <= y0 + height;
  }
};

// The view of the positions that are not far: longitudes cut at the widest gap between them,
// the frame around their extent, one scale along the meridian and the parallel.
View fit(const SurveyCheck& check, const std::vector<char>& far) {
  const SurveyPositions& positions = check.positions;
  View v;
  std::vector<float> longitudes;
  for (std::size_t i = 0; i < positions.size(); ++i)
    if (!far[i]) longitudes.push_back(static_cast<float>(positions.at(i).longitude));
  // When no position is outside far, for instance when every position is far, all positions choose
  // the cut.
  if (longitudes.empty())
    for (std::size_t i = 0; i < positions.size(); ++i)
      longitudes.push_back(static_cast<float>(positions.at(i).longitude));
  if (!longitudes.empty()) {
    std::sort(longitudes.begin(), longitudes.end());
    // The first candidate is the gap across the ±180 seam, from the last longitude round to the
    // first; its middle, less 360, lies below the first longitude. Each wider inner gap replaces
    // it. Example: -179 and 179 give a seam gap of 2 and an inner gap of 358, so the cut is 0 and
    // they unwrap to 181 and 179, 2 degrees apart.
    double widest = longitudes.front() + 360.0 - longitudes.back();
    v.cut = (longitudes.back() + longitudes.front() + 360.0) / 2.0 - 360.0;
    for (std::size_t i = 0; i + 1 < longitudes.size(); ++i) {
      const double gap = static_cast<double>(longitudes[i + 1]) - longitudes[i];
      if (gap > widest) {
        widest = gap;
        v.cut = (static_cast<double>(longitudes[i]) + longitudes[i + 1]) / 2.0;
      }
    }
  }
  double west = 0, east = 0, south = 0, north = 0;
  bool first = true;
  // With no position that is not far, the extent takes every position. With no positions at all,
  // the bounds stay 0 and the frame centres on 0,0 at the least extent.
  const bool any_near = std::find(far.begin(), far.end(), 0) != far.end();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (any_near && far[i]) continue;
    // Unwrapped, so a survey across the seam gets a contiguous extent with west below east.
    const double lon = v.unwrap(positions.at(i).longitude);
    const double lat = positions.at(i).latitude;
    if (first) {
      west = east = lon;
      south = north = lat;
      first = false;
    }
    west = std::min(west, lon);
    east = std::max(east, lon);
    south = std::min(south, lat);
    north = std::max(north, lat);
  }
  v.lon_c = (west + east) / 2.0;
  v.lat_c = (south + north) / 2.0;
  // The radii of curvature of GRS80 at the middle latitude.
  const double phi = std::clamp(v.lat_c, -89.0, 89.0) * kDegree;
  const double e2 = kFlattening * (2.0 - kFlattening);
  const double w = 1.0 - e2 * std::sin(phi) * std::sin(phi);
  // my is the meridian radius a(1 − e²)/W^(3/2) and mx is the prime-vertical radius a/√W times cos
  // φ. Both are per radian, and kDegree turns them into metres per degree.
  v.my = kSemiMajorAxis * (1.0 - e2) / (w * std::sqrt(w)) * kDegree;
  v.mx = kSemiMajorAxis / std::sqrt(w) * std::cos(phi) * kDegree;

  const double ex = std::max((east - west) * v.mx, kMinExtent) * kMargin;
  const double ey = std::max((north - south) * v.my, kMinExtent) * kMargin;
  // The width stays kPlotWidth. The height follows the extent's aspect, clamped to 320–800, and
  // scale is the smaller fit so the whole extent shows both ways: a very wide survey gets height
  // 320 with room to spare north-south, a very tall one gets 800 with room east-west.
  v.height = static_cast<int>(
      std::clamp(std::lround(kPlotWidth * ey / ex), long{kMinPlotHeight}, long{kMaxPlotHeight}));
  v.scale = std::min(kPlotWidth / ex, v.height / ey);
  return v;
}

// The step of graticule lines, arcseconds, that puts at most `most` lines across `span`
// degrees.
long long graticule_step(double span, int most) {
  // The first step whose line count over the span is at most `most` wins, from 1 second up to 90
  // degrees. Example: 0.5 degrees is 1800 s; step 120 gives 15 lines and 300 gives 6, so the step
  // is 300. A span too wide even for the last step still gets the last step.
  static constexpr long long kSteps[] = {1,     2,     5,     10,     15,     30,    60,
                                         120,   300,   600,   900,    1800,   3600,  7200,
                                         18000, 36000, 54000, 108000, 216000, 324000};
  for (const long long step : kSteps)
    if (span * 3600.0 / static_cast<double>(step) <= most) return step;
  return kSteps[std::size(kSteps) - 1];
}

// Builds one SVG page in svg_. render() calls the drawing steps in order, each appending to the
// same string and reading the view_ fixed in the constructor.
class Map {
 public:
  // far_ is filled before fit(), which reads it, and each FarPosition marks its own index. file_
  // only views the caller's name, so that name must outlive the Map.
  Map(const SurveyCheck& check, std::string_view file) : check_(check), file_(file) {
    far_.assign(check.positions.size(), 0);
    for (const FarPosition& f : check.far.far) far_[f.index] = 1;
    view_ = fit(check, far_);
  }

  std::string render();

 private:
  void bands();
  void graticule();
  void marks();
  void binned(bool flagged_ones);
  void mark(std::size_t i, double x, double y, double radius);
  void far_positions();
  void labels_of_flagged();
  void scale_bar();
  void north_arrow();
  void legend();
  void title();
  // The flagged positions inside the frame, far ones aside.
  std::size_t flagged_inside() const {
    const View& v = view_;
    const SurveyPositions& p = check_.positions;
    std::size_t n = 0;
    // Shared by labels_of_flagged() and legend(), so the labels and the note agree on the count.
    for (std::size_t i = 0; i < p.size(); ++i)
      n += p.flagged(i) && !far_[i] &&
           v.inside(v.x(v.unwrap(p.at(i).longitude)), v.y(p.at(i).latitude));
    return n;
  }
  std::string point_name(std::size_t i) const {
    return "point " + std::to_string(check_.positions.number(i)) + ", line " +
           std::to_string(check_.positions.line(i));
  }
  void text(double x, double y, const std::string& content, int size, const char* anchor,
            const char* extra = "") {
    // content is escaped, but anchor and extra go in as they stand, so they must already be valid
    // attribute text.
    svg_ += "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\" font-size=\"" + std::to_string(size) +
            "\" " + kFont + " text-anchor=\"" + anchor + "\" fill=\"#222\"" + extra + ">" +
            escaped(content) + "</text>\n";
  }

  const SurveyCheck& check_;
  std::string_view file_;
  std::vector<char> far_;
  View view_;
  std::string svg_;
};

void Map::bands() {
  const View& v = view_;
  double west = v.lon_at(v.x0), east = v.lon_at(v.x0 + v.width);
  // The visible longitudes are kept within 180 degrees of the middle, so a frame wider than the
  // globe draws each zone once.
  west = std::max(west, v.lon_c - 180.0);
  east = std::min(east, v.lon_c + 180.0);
  // Bands start at multiples of 6 unwrapped degrees, and start brings b back into [0, 360). The
  // +0.5 guards a start that fmod leaves just under a multiple of 6. Example: b = -12 gives start
  // 348, then 58, so zone 59.
  for (double b = std::floor(west / 6.0) * 6.0; b < east; b += 6.0) {
    double start = std::fmod(b, 360.0);
    if (start < 0) start += 360.0;
    const int zone = static_cast<int>(std::floor(start / 6.0 + 0.5)) % 60 + 1;
    // Clipped to the frame; a band wholly outside it gives right <= left and is skipped.
    const double left = std::max(v.x(b), v.x0);
    const double right = std::min(v.x(b + 6.0), v.x0 + v.width);
    if (right <= left) continue;
    svg_ += "<rect x=\"" + px(left) + "\" y=\"" + px(v.y0) + "\" width=\"" + px(right - left) +
            "\" height=\"" + std::to_string(v.height) + "\" fill=\"" + kBandColours[zone % 2] +
            "\"/>\n";
    if (right - left < 64) continue;
    // The number at the foot of the band, clear of the scale bar at the lower left (at most a
    // quarter of the width), or at its head when the band lies under the bar.
    const double clear = v.x0 + 24 + v.width / 4.0 + 32;
    double x = (left + right) / 2.0, y = v.y0 + v.height - 8;
    if (x < clear) {
      if (clear + 32 <= right)
        x = clear;
      else
        y = v.y0 + 16;
    }
    text(x, y, "zone " + std::to_string(zone), 12, "middle", " fill-opacity=\"0.8\"");
  }
}

void Map::graticule() {
  const View& v = view_;
  const double west = v.lon_at(v.x0), east = v.lon_at(v.x0 + v.width);
  const double north = v.lat_at(v.y0), south = v.lat_at(v.y0 + v.height);
  // Spans are read off the frame's edges. The longitude span is capped at 360, and each direction
  // gets at most 6 lines.
  const long long lon_step = graticule_step(std::min(east - west, 360.0), 6);
  const long long lat_step = graticule_step(north - south, 6);
  std::string lines;
  // Gives the index of the first multiple of step at or beyond the given degrees, so lines fall on
  // round angles.
  const auto first_of = [](double degrees, long long step) {
    return static_cast<long long>(std::ceil(degrees * 3600.0 / static_cast<double>(step)));
  };
  // Longitudes here are unwrapped, from the west edge, or 180 degrees west of the middle if that
  // lies further east, so x() takes them without unwrap().
  for (long long n = first_of(std::max(west, v.lon_c - 180.0), lon_step);; ++n) {
    const long long seconds = n * lon_step;
    const double lon = static_cast<double>(seconds) / 3600.0;
    if (lon > std::min(east, v.lon_c + 180.0)) break;
    const double x = v.x(lon);
    append(lines, {"M", px(x), " ", px(v.y0), "V", px(v.y0 + v.height)});
    // The label names the longitude from -180 to 180.
    long long wrapped = ((seconds + 648000) % 1296000 + 1296000) % 1296000 - 648000;
    if (wrapped == -648000) wrapped = 648000;
    const char east_letter = wrapped == 648000 ? '\0' : 'E';
    text(x, v.y0 + v.height + 17, angle_text(wrapped, lon_step, east_letter, 'W'), 12, "middle");
  }
  // Latitude lines stay within −90 to 90 even when the frame reaches past a pole.
  for (long long n = first_of(std::max(south, -90.0), lat_step);; ++n) {
    const long long seconds = n * lat_step;
    const double lat = static_cast<double>(seconds) / 3600.0;
    if (lat > std::min(north, 90.0)) break;
    const double y = v.y(lat);
    append(lines, {"M", px(v.x0), " ", px(y), "H", px(v.x0 + v.width)});
    text(v.x0 - 6, y + 4, angle_text(seconds, lat_step, 'N', 'S'), 12, "end");
  }
  // All lines of both directions go in one path.
  svg_ += "<path d=\"" + lines + "\" stroke=\"" + kGraticule +
          "\" stroke-width=\"0.8\" fill=\"none\"/>\n";
}

void Map::mark(std::size_t i, double x, double y, double radius) {
  // The title child carries the point and line, and the fill shows whether the position has
  // findings.
  svg_ += "<circle cx=\"" + px(x) + "\" cy=\"" + px(y) + "\" r=\"" + px(radius) + "\" fill=\"" +
          (check_.positions.flagged(i) ? kFlaggedMark : kNormalMark) + "\"><title>" +
          point_name(i) + "</title></circle>\n";
}

// The positions of one colour, binned into cells of kCell pixels: one square per cell that
// holds any.
void Map::binned(bool flagged_ones) {
  const View& v = view_;
  // Columns and rows round up, so a partial cell at the right or bottom edge still has a slot.
  const int columns = (v.width + kCell - 1) / kCell;
  const int rows = (v.height + kCell - 1) / kCell;
  std::vector<char> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
  const SurveyPositions& p = check_.positions;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p.flagged(i) != flagged_ones) continue;
    const double x = v.x(v.unwrap(p.at(i).longitude)) - v.x0;
    const double y = v.y(p.at(i).latitude) - v.y0;
    // Positions outside the frame, and any coordinate that is not a number, fail this test; this
    // keeps the index inside cells.
    if (!(x >= 0 && x < v.width && y >= 0 && y < v.height)) continue;
    cells[static_cast<std::size_t>(static_cast<int>(y) / kCell) *
              static_cast<std::size_t>(columns) +
          static_cast<std::size_t>(static_cast<int>(x) / kCell)] = 1;
  }
  std::string path;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      if (cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                static_cast<std::size_t>(c)])
        append(path, {"M", std::to_string(static_cast<int>(v.x0) + c * kCell - 1), " ",
                      std::to_string(static_cast<int>(v.y0) + r * kCell - 1), "h5v5h-5z"});
  // A colour with no position in the frame adds nothing.
  if (!path.empty())
    svg_ +=
        "<path d=\"" + path + "\" fill=\"" + (flagged_ones ? kFlaggedMark : kNormalMark) + "\"/>\n";
}

void Map::marks() {
  const View& v = view_;
  const SurveyPositions& p = check_.positions;
  std::size_t flagged = 0;
  for (std::size_t i = 0; i < p.size(); ++i) flagged += p.flagged(i);
  // Everything in this group is clipped to the plot rectangle that render() defines first. Far
  // positions outside the frame vanish here, and far_positions() draws them at the edge.
  svg_ += "<g clip-path=\"url(#plot)\">\n";
  // Positions without findings are drawn first and flagged ones after, so flagged marks lie on
  // top. Each group is drawn as circles while it is small enough, and binned otherwise.
  if (p.size() <= kMarkedPositions) {
    for (std::size_t i = 0; i < p.size(); ++i)
      if (!p.flagged(i))
        mark(i, v.x(v.unwrap(p.at(i).longitude)), v.y(p.at(i).latitude), kMarkRadius);
  } else {
    binned(false);
  }
  if (flagged <= kTitledFlagged) {
    for (std::size_t i = 0; i < p.size(); ++i)
      if (p.flagged(i))
        mark(i, v.x(v.unwrap(p.at(i).longitude)), v.y(p.at(i).latitude), kMarkRadius);
  } else {
    binned(true);
  }
  svg_ += "</g>\n";
}

// Far positions outside the frame: a mark at the frame's edge in their direction, an arrow
// pointing on to them and their distance.
void Map::far_positions() {
  const View& v = view_;
  const double cx = v.x0 + v.width / 2.0, cy = v.y0 + v.height / 2.0;
  std::size_t labelled = 0;
  for (const FarPosition& f : check_.far.far) {
    const LatLon& where = check_.positions.at(f.index);
    const double x = v.x(v.unwrap(where.longitude)), y = v.y(where.latitude);
    // A far position inside the frame is already drawn by marks().
    if (v.inside(x, y)) continue;
    const double dx = x - cx, dy = y - cy;
    // t shrinks the offset from the middle until it meets the rectangle kEdgeInset inside the
    // frame, and a zero component takes no part. Example: a 600 by 400 plot and an offset of 900,
    // 100 give min(286/900, 186/100) = 0.318, so the mark sits 286 right and 31.8 down.
    const double t =
        std::min(std::fabs(dx) > 0 ? (v.width / 2.0 - kEdgeInset) / std::fabs(dx) : 1e9,
                 std::fabs(dy) > 0 ? (v.height / 2.0 - kEdgeInset) / std::fabs(dy) : 1e9);
    const double ex = cx + dx * t, ey = cy + dy * t;
    // Never zero, since a point outside the frame is never its middle.
    const double length = std::hypot(dx, dy);
    const double ux = dx / length, uy = dy / length;
    // The arrow from the mark on towards the position, its head at the frame's edge.
    const double tipx = ex + ux * 12, tipy = ey + uy * 12;
    // The head's two strokes run 5 pixels back and 4 to either side of the tip, which lies 2
    // pixels inside the frame's edge.
    svg_ += "<path d=\"M" + px(ex) + " " + px(ey) + "L" + px(tipx) + " " + px(tipy) + "M" +
            px(tipx - ux * 5 - uy * 4) + " " + px(tipy - uy * 5 + ux * 4) + "L" + px(tipx) + " " +
            px(tipy) + "L" + px(tipx - ux * 5 + uy * 4) + " " + px(tipy - uy * 5 - ux * 4) +
            "\" stroke=\"" + kFlaggedMark + "\" stroke-width=\"2\" fill=\"none\"/>\n";
    svg_ += "<circle cx=\"" + px(ex) + "\" cy=\"" + px(ey) + "\" r=\"" + px(kMarkRadius) +
            "\" fill=\"" + kFlaggedMark + "\"><title>" + point_name(f.index) + ", " +
            shown_distance(f.nearest) + " from the nearest other position</title></circle>\n";
    // Counts only far positions drawn at the edge; after kLabelledFar of them, the rest get no
    // text.
    if (labelled++ >= kLabelledFar) continue;
    const bool right_half = ex > cx;
    // The text sits on the inner side of the mark: in the right half it ends left of the mark, and
    // in the lower half it rises above it. A white stroke painted first keeps it readable over
    // other marks.
    text(ex + (right_half ? -8 : 8), ey + (ey > cy ? -8 : 16),
         point_name(f.index) + ": " + shown_distance(f.nearest), 12, right_half ? "end" : "start",
         " stroke=\"#fff\" stroke-width=\"3\" paint-order=\"stroke\"");
  }
}

void Map::labels_of_flagged() {
  const View& v = view_;
  const SurveyPositions& p = check_.positions;
  // More labels than these would hide the map and one another: then the report lists them.
  if (flagged_inside() > kLabelledFlagged) return;
  for (std::size_t i = 0; i < p.size(); ++i) {
    // Only flagged positions inside the frame that are not far get a label, 7 pixels right of and
    // 6 above the mark.
    if (!p.flagged(i) || far_[i]) continue;
    const double x = v.x(v.unwrap(p.at(i).longitude)), y = v.y(p.at(i).latitude);
    if (!v.inside(x, y)) continue;
    text(x + 7, y - 6, point_name(i), 11, "start",
         " stroke=\"#fff\" stroke-width=\"3\" paint-order=\"stroke\"");
  }
}

// A bar of a round length near a quarter of the plot's width, at its lower left.
void Map::scale_bar() {
  const View& v = view_;
  const double target = v.width / 4.0 / v.scale;
  // Takes the largest of 1, 2 or 5 times a power of ten that does not exceed a quarter of the
  // width in metres. Example: 3700 m starts at 1000; 5000 is too long and 2000 fits, so the bar is
  // 2 km.
  double length = std::pow(10.0, std::floor(std::log10(target)));
  for (const double f : {5.0, 2.0})
    if (length * f <= target) {
      length *= f;
      break;
    }
  const double bar = length * v.scale;
  const double x = v.x0 + 16, y = v.y0 + v.height - 18;
  // A partly opaque white box behind bar and label, 8 pixels wider on each side.
  svg_ += "<rect x=\"" + px(x - 8) + "\" y=\"" + px(y - 26) + "\" width=\"" + px(bar + 16) +
          "\" height=\"38\" fill=\"#fff\" fill-opacity=\"0.85\"/>\n";
  svg_ += "<rect id=\"scale-bar\" x=\"" + px(x) + "\" y=\"" + px(y) + "\" width=\"" + px(bar) +
          "\" height=\"5\" fill=\"#000\"/>\n";
  char label[32];
  // %g drops trailing zeros, so 2000 m reads "2 km" and 500 m reads "500 m".
  if (length >= 1000.0)
    std::snprintf(label, sizeof label, "%g km", length / 1000.0);
  else
    std::snprintf(label, sizeof label, "%g m", length);
  text(x + bar / 2.0, y - 7, label, 12, "middle", " id=\"scale-label\"");
}

void Map::north_arrow() {
  const View& v = view_;
  // Top right of the plot; the arrow points up because y() puts north at the top.
  const double x = v.x0 + v.width - 26, y = v.y0 + 30;
  svg_ += "<rect x=\"" + px(x - 14) + "\" y=\"" + px(y - 22) +
          "\" width=\"28\" height=\"46\" "
          "fill=\"#fff\" fill-opacity=\"0.85\"/>\n";
  svg_ += "<path d=\"M" + px(x) + " " + px(y - 18) + "L" + px(x + 8) + " " + px(y + 4) + "L" +
          px(x) + " " + px(y - 2) + "L" + px(x - 8) + " " + px(y + 4) + "Z\" fill=\"#222\"/>\n";
  text(x, y + 20, "N", 14, "middle", " font-weight=\"bold\"");
}

void Map::legend() {
  const View& v = view_;
  const double y = v.y0 + v.height + 48;
  double x = v.x0;
  // item draws the symbol, puts its label 12 pixels right of x and then advances x. Each symbol
  // string is built from x before the call, so it lands where the previous advance left x.
  const auto item = [&](const std::string& symbol, const char* label, double width) {
    svg_ += symbol;
    text(x + 12, y + 4, label, 12, "start");
    x += width;
  };
  item("<circle cx=\"" + px(x + 4) + "\" cy=\"" + px(y) + "\" r=\"4\" fill=\"" + kNormalMark +
           "\"/>\n",
       "position", 100);
  item("<circle cx=\"" + px(x + 4) + "\" cy=\"" + px(y) + "\" r=\"4\" fill=\"" + kFlaggedMark +
           "\"/>\n",
       "position with a finding", 190);
  item("<path d=\"M" + px(x) + " " + px(y) + "H" + px(x + 9) + "M" + px(x + 5) + " " + px(y - 4) +
           "L" + px(x + 9) + " " + px(y) + "L" + px(x + 5) + " " + px(y + 4) + "\" stroke=\"" +
           kFlaggedMark + "\" stroke-width=\"2\" fill=\"none\"/>\n",
       "far position, beyond the edge", 220);
  item("<rect x=\"" + px(x) + "\" y=\"" + px(y - 5) + "\" width=\"9\" height=\"10\" fill=\"" +
           kBandColours[1] + "\" stroke=\"#999\" stroke-width=\"0.5\"/>\n",
       "grid zone", 100);
  std::string notes;
  // Uses the same tests as marks() and labels_of_flagged(), so the notes appear just when
  // unflagged positions are binned or flagged labels are dropped.
  if (check_.positions.size() > kMarkedPositions)
    notes = "positions without findings binned in cells of " + std::to_string(kCell) + " pixels";
  if (flagged_inside() > kLabelledFlagged)
    notes += std::string(notes.empty() ? "" : "; ") + "positions with findings too many to label";
  if (!notes.empty()) text(v.x0, y + 24, notes, 11, "start");
}

void Map::title() {
  std::string heading = std::string(file_) + ": " + std::to_string(check_.positions.size()) +
                        (check_.positions.size() == 1 ? " position" : " positions");
  // Zones come in the order check.zones holds them, and the word is "zone" or "zones" by their
  // count.
  if (!check_.zones.empty()) {
    heading += check_.zones.size() == 1 ? ", zone " : ", zones ";
    const char* separator = "";
    for (const auto& [zone, count] : check_.zones) {
      heading += separator + std::to_string(zone);
      separator = ", ";
    }
  }
  text(view_.x0, 24, heading, 16, "start", " font-weight=\"bold\"");
  // Counts every flagged position, inside the frame or not.
  std::size_t flagged = 0;
  for (std::size_t i = 0; i < check_.positions.size(); ++i) flagged += check_.positions.flagged(i);
  // With step 60, angle_text shows degrees and minutes, and the seconds are dropped, not rounded.
  // Example: lat_c 51.51 is 185436 s, shown as 51°30'N.
  text(view_.x0, 44,
       std::to_string(flagged) + " with findings, " + std::to_string(check_.far.far.size()) +
           " far from the rest; north up, equal scale east-west and north-south at " +
           angle_text(std::lround(view_.lat_c * 3600.0), 60, 'N', 'S'),
       12, "start");
}

std::string Map::render() {
  const View& v = view_;
  // The page is the plot plus the margins; axis labels, legend and title go into those margins.
  const int page_width = kLeft + v.width + kRight;
  const int page_height = kTop + v.height + kBottom;
  svg_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(page_width) +
          "\" height=\"" + std::to_string(page_height) + "\" viewBox=\"0 0 " +
          std::to_string(page_width) + " " + std::to_string(page_height) + "\">\n";
  svg_ += "<title>" + escaped(file_) + ": survey positions</title>\n";
  // marks() refers to the clip rectangle with id "plot", so it is written before the marks.
  svg_ += "<defs><clipPath id=\"plot\"><rect x=\"" + px(v.x0) + "\" y=\"" + px(v.y0) +
          "\" width=\"" + std::to_string(v.width) + "\" height=\"" + std::to_string(v.height) +
          "\"/></clipPath></defs>\n";
  svg_ += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  // Order is painting order: bands and graticule under the frame, then the marks, then labels,
  // edge arrows, scale bar, north arrow, legend and title on top.
  bands();
  graticule();
  svg_ += "<rect id=\"frame\" x=\"" + px(v.x0) + "\" y=\"" + px(v.y0) + "\" width=\"" +
          std::to_string(v.width) + "\" height=\"" + std::to_string(v.height) +
          "\" fill=\"none\" stroke=\"#444\"/>\n";
  marks();
  labels_of_flagged();
  far_positions();
  scale_bar();
  north_arrow();
  legend();
  title();
  svg_ += "</svg>\n";
  // svg_ is moved out, so a Map renders once; render_survey_map() makes a new Map for each call.
  return std::move(svg_);
}

}  // namespace

std::string render_survey_map(const SurveyCheck& check, std::string_view file) {
  // The Map lives only through this expression, so check and file need stay valid only for the
  // call.
  return Map(check, file).render();
}

}  // namespace vorda_check
