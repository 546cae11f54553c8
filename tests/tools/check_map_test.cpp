// SPDX-License-Identifier: MIT
// vorda-check's map: rendered by a real SVG renderer, its pixels must show each position
// where it lies, in the colour of its findings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <stdexcept>
#include <string>

#include "png_image.hpp"
#include "tool_run.hpp"

namespace {

using namespace vorda_tools_test;

const std::string kCheck = VORDA_CHECK_PROGRAM;
const std::string kRenderer = RSVG_CONVERT;

// The drawing's frame as the SVG declares it: the viewBox in degrees (x east, y south) and
// the size in pixels.
struct Frame {
  double x0, y0, width, height;
  int pixels_wide, pixels_high;
};

Frame frame_of(const std::string& svg) {
  std::smatch m;
  const std::regex root(
      "<svg [^>]*width=\"([0-9]+)\" height=\"([0-9]+)\" viewBox=\"([-0-9.e]+) ([-0-9.e]+) "
      "([-0-9.e]+) ([-0-9.e]+)\"");
  if (!std::regex_search(svg, m, root)) throw std::runtime_error("no frame in the map");
  return {std::stod(m[3]), std::stod(m[4]), std::stod(m[5]),
          std::stod(m[6]), std::stoi(m[1]), std::stoi(m[2])};
}

// vorda-check's map of `survey`, rendered to pixels by the SVG renderer.
struct RenderedMap {
  std::string svg;
  Frame frame;
  Image image;

  // The pixel where the position (degrees, east and north positive) must lie.
  Rgb at(double lat, double lon) const {
    const int x = static_cast<int>(std::floor((lon - frame.x0) / frame.width * image.width));
    const int y = static_cast<int>(std::floor((-lat - frame.y0) / frame.height * image.height));
    return image.at(x, y);
  }
};

RenderedMap render_map(const std::string& survey, int check_status) {
  TempDir dir;
  write_file(dir.path() / "vorda.txt", survey);
  const ToolRun run = run_tool(kCheck, {"--map", "map.svg"}, dir.path());
  if (!run.exited || run.status != check_status)
    throw std::runtime_error("vorda-check ended unexpectedly: " + run.out + run.err);
  RenderedMap map;
  map.svg = read_file(dir.path() / "map.svg");
  const ToolRun render =
      run_tool(kRenderer, {"--format=png", "--output=map.png", "map.svg"}, dir.path());
  if (!render.exited || render.status != 0)
    throw std::runtime_error("rsvg-convert failed: " + render.err);
  map.image = decode_png(read_file(dir.path() / "map.png"));
  map.frame = frame_of(map.svg);
  if (map.image.width != map.frame.pixels_wide || map.image.height != map.frame.pixels_high)
    throw std::runtime_error("the rendered map is not of the size the SVG declares");
  return map;
}

bool near(const Rgb& c, int r, int g, int b) {
  return std::abs(c.r - r) <= 12 && std::abs(c.g - g) <= 12 && std::abs(c.b - b) <= 12;
}

TEST(CheckMap, MarksWhereThePositionsLieFlaggedInRed) {
  // Five positions in zone 24, 2 to 10 km apart, and one with a lower-case letter (flagged);
  // a record that cannot be read has no mark.
  const RenderedMap map = render_map(
      "     1             N35 39.0000 E139 44.0000\nA\n"
      "     2             N35 42.0000 E139 48.0000\nB\n"
      "     3             N35 36.0000 E139 50.0000\nC\n"
      "     4             N35 40.0000 E139 38.0000\nD\n"
      "     5             n35 45.0000 E139 41.0000\nE\n"
      "     6             N35 3x.0000 E139 45.0000\nF\n",
      2);
  EXPECT_NE(map.svg.find("<title>point 5, line 9</title>"), std::string::npos);
  EXPECT_NE(map.svg.find("<title>point 1, line 1</title>"), std::string::npos);
  EXPECT_EQ(map.svg.find("point 6,"), std::string::npos);
  EXPECT_NE(map.svg.find(">zone 24<"), std::string::npos);

  struct Point {
    double lat, lon;
    bool flagged;
  };
  const Point points[] = {
      {35 + 39.0 / 60, 139 + 44.0 / 60, false}, {35 + 42.0 / 60, 139 + 48.0 / 60, false},
      {35 + 36.0 / 60, 139 + 50.0 / 60, false}, {35 + 40.0 / 60, 139 + 38.0 / 60, false},
      {35 + 45.0 / 60, 139 + 41.0 / 60, true},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(p.lon);
    const Rgb c = map.at(p.lat, p.lon);
    if (p.flagged) {
      EXPECT_TRUE(near(c, 0xd7, 0x19, 0x1c)) << c.r << " " << c.g << " " << c.b;
    } else {
      EXPECT_TRUE(near(c, 0x1f, 0x5f, 0xbf)) << c.r << " " << c.g << " " << c.b;
    }
  }
  // Between the marks, and where the unreadable record would lie: the band of zone 24 (its
  // number is even), no mark.
  for (const Point& p : {Point{35 + 37.5 / 60, 139 + 41.0 / 60, false},
                         Point{35 + 37.0 / 60, 139 + 45.0 / 60, false}}) {
    const Rgb c = map.at(p.lat, p.lon);
    EXPECT_TRUE(near(c, 0xee, 0xf3, 0xe6)) << c.r << " " << c.g << " " << c.b;
  }
}

TEST(CheckMap, ZoneBandsAcrossASurveyAndItsNumbers) {
  // From 2 degrees west to 8 degrees east of Greenwich: zones 60, 1 and 2.
  const RenderedMap map = render_map(
      "     1             N50  0.0000 W  2  0.0000\nA\n"
      "     2             N51  0.0000 E  3  0.0000\nB\n"
      "     3             N52  0.0000 E  8  0.0000\nC\n",
      0);
  for (const char* label : {">zone 60<", ">zone 1<", ">zone 2<"})
    EXPECT_NE(map.svg.find(label), std::string::npos) << label;

  // Zone 60 (west of 0) and zone 2 (6 to 12 east) are even, zone 1 odd: the bands alternate.
  const Rgb even = {0xee, 0xf3, 0xe6};
  const Rgb odd = {0xdc, 0xe7, 0xcc};
  const Rgb west = map.at(50.5, -1.0);
  const Rgb middle = map.at(50.5, 1.5);
  const Rgb east = map.at(50.5, 6.5);
  EXPECT_TRUE(near(west, even.r, even.g, even.b));
  EXPECT_TRUE(near(middle, odd.r, odd.g, odd.b));
  EXPECT_TRUE(near(east, even.r, even.g, even.b));
  EXPECT_TRUE(near(map.at(51.0, 3.0), 0x1f, 0x5f, 0xbf));
  EXPECT_TRUE(near(map.at(50.0, -2.0), 0x1f, 0x5f, 0xbf));
}

}  // namespace
