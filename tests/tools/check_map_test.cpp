// SPDX-License-Identifier: MIT
// vorda-check's map, rendered by two real SVG renderers (rsvg-convert and Chromium): its
// pixels must show the labels, a scale bar of the right length, a square survey square, and
// each position where it lies in the colour of its findings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "png_image.hpp"
#include "tool_run.hpp"

namespace {

using namespace vorda_tools_test;

const std::string kCheck = VORDA_CHECK_PROGRAM;
const std::string kRsvg = RSVG_CONVERT;
const std::string kChromium = CHROMIUM;

struct Box {
  double x, y, width, height;
};

// The attributes of the element with `id`, as numbers.
Box box_of(const std::string& svg, const std::string& id) {
  std::smatch m;
  const std::regex element("id=\"" + id +
                           "\" x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" width=\"([-0-9.]+)\" "
                           "height=\"([-0-9.]+)\"");
  if (!std::regex_search(svg, m, element)) throw std::runtime_error("no " + id + " in the map");
  return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

struct RenderedMap {
  std::string svg;
  Image image;
  Box frame;
};

// Positions as position records, each with a text line.
std::string survey_of(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& r : records) text += r + "\nT\n";
  return text;
}

// A position record for degrees (north and east positive) with four decimals of minutes.
std::string record(int number, double lat, double lon) {
  const double alat = std::fabs(lat), alon = std::fabs(lon);
  const int dlat = static_cast<int>(alat), dlon = static_cast<int>(alon);
  char text[64];
  std::snprintf(text, sizeof text, "%6d             %c%2d%8.4f %c%3d%8.4f", number,
                lat < 0 ? 'S' : 'N', dlat, (alat - dlat) * 60.0, lon < 0 ? 'W' : 'E', dlon,
                (alon - dlon) * 60.0);
  return text;
}

enum class Renderer { rsvg, chromium };

RenderedMap render_map(const std::string& survey, int check_status, Renderer renderer) {
  TempDir dir;
  write_file(dir.path() / "vorda.txt", survey);
  const ToolRun run = run_tool(kCheck, {"--map", "map.svg"}, dir.path());
  if (!run.exited || run.status != check_status)
    throw std::runtime_error("vorda-check ended unexpectedly: " + run.out + run.err);
  RenderedMap map;
  map.svg = read_file(dir.path() / "map.svg");
  std::smatch m;
  if (!std::regex_search(map.svg, m,
                         std::regex("<svg [^>]*width=\"([0-9]+)\" height=\"([0-9]+)\"")))
    throw std::runtime_error("no size in the map");
  const std::string width = m[1], height = m[2];
  ToolRun render;
  if (renderer == Renderer::rsvg) {
    render = run_tool(kRsvg, {"--format=png", "--output=map.png", "map.svg"}, dir.path());
  } else {
    render =
        run_tool(kChromium,
                 {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  "--hide-scrollbars", "--user-data-dir=" + (dir.path() / "profile").string(),
                  "--window-size=" + width + "," + height,
                  "--screenshot=" + (dir.path() / "map.png").string(),
                  "file://" + (dir.path() / "map.svg").string()},
                 dir.path(), {}, std::chrono::seconds(120));
  }
  if (!render.exited || render.status != 0 || !std::filesystem::exists(dir.path() / "map.png"))
    throw std::runtime_error("the renderer failed: " + render.err);
  map.image = decode_png(read_file(dir.path() / "map.png"));
  if (map.image.width != std::stoi(width) || map.image.height != std::stoi(height))
    throw std::runtime_error("the rendered map is not of the size the SVG declares");
  map.frame = box_of(map.svg, "frame");
  return map;
}

bool near(const Rgb& c, int r, int g, int b, int tolerance = 40) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
         std::abs(c.b - b) <= tolerance;
}
bool blue(const Rgb& c) {
  return near(c, 0x1f, 0x5f, 0xbf);
}
bool red(const Rgb& c) {
  return near(c, 0xd7, 0x19, 0x1c);
}
bool dark(const Rgb& c) {
  return std::max({c.r, c.g, c.b}) < 110;
}

// Pixels of `image` in the box for which `test` holds.
template <typename Test>
int count(const Image& image, Box box, Test test) {
  int n = 0;
  for (int y = std::max(0, static_cast<int>(box.y));
       y < std::min(image.height, static_cast<int>(box.y + box.height)); ++y)
    for (int x = std::max(0, static_cast<int>(box.x));
         x < std::min(image.width, static_cast<int>(box.x + box.width)); ++x)
      n += test(image.at(x, y));
  return n;
}

// The smallest box around the pixels inside `within` for which `test` holds.
template <typename Test>
Box extent(const Image& image, Box within, Test test) {
  int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
  for (int y = static_cast<int>(within.y); y < static_cast<int>(within.y + within.height); ++y)
    for (int x = static_cast<int>(within.x); x < static_cast<int>(within.x + within.width); ++x)
      if (test(image.at(x, y))) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) throw std::runtime_error("nothing of the colour inside the frame");
  return {static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(x1 - x0 + 1),
          static_cast<double>(y1 - y0 + 1)};
}

class CheckMap : public testing::TestWithParam<Renderer> {};

// A survey 2 minutes of latitude square at 60 degrees north (where a map that scales
// longitude and latitude alike stretches it twice as wide): drawn square, with a scale bar
// of the length its label says, and every label drawn.
TEST_P(CheckMap, SquareSurveyDrawnSquareWithATrueScaleBar) {
  std::vector<std::string> records;
  const double side = 2.0 / 60.0;  // degrees of latitude
  const double pi = 3.14159265358979323846;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j)
      records.push_back(record(i * 11 + j + 1, 60.0 + side * i / 10,
                               10.0 + side / std::cos((60.0 + side / 2) * pi / 180) * j / 10));
  const RenderedMap map = render_map(survey_of(records), 0, GetParam());
  const Box marks = extent(map.image, map.frame, blue);
  const double radius = 4.0;
  const double wide = marks.width - 2 * radius, high = marks.height - 2 * radius;
  EXPECT_NEAR(wide / high, 1.0, 0.02) << wide << " x " << high;

  // The side is 3706 m on a sphere of the mean radius (3714 m on GRS80 at 60 degrees).
  const double pixels_per_metre = high / (side * 111195.08);
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(map.svg, m, std::regex("id=\"scale-label\">([0-9.]+) (m|km)</text>")));
  const double metres = std::stod(m[1]) * (m[2] == "km" ? 1000.0 : 1.0);
  const Box bar = box_of(map.svg, "scale-bar");
  const Box drawn =
      extent(map.image, {bar.x - 6, bar.y, bar.width + 12, bar.height}, [](const Rgb& c) {
        return std::max({c.r, c.g, c.b}) < 60;
      });
  EXPECT_NEAR(drawn.width / (metres * pixels_per_metre), 1.0, 0.02)
      << drawn.width << " pixels for " << metres << " m";

  // Labels: the title above the frame, latitudes left of it, longitudes and the legend
  // below it, the scale and the north arrow's letter inside it.
  const Box& f = map.frame;
  const int page_width = map.image.width;
  const Box regions[] = {
      {0, 0, static_cast<double>(page_width), f.y - 4},    // title
      {0, f.y, f.x - 3, f.height},                         // latitudes
      {f.x, f.y + f.height + 3, f.width, 22},              // longitudes
      {f.x, f.y + f.height + 34, f.width, 24},             // legend
      {bar.x, bar.y - 22, std::max(bar.width, 40.0), 18},  // scale label
      {f.x + f.width - 40, f.y + 38, 30, 22},              // "N"
  };
  for (const Box& r : regions) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.width << "x" << r.height);
    EXPECT_GT(count(map.image, r, dark), 30);
  }
  EXPECT_NE(map.svg.find(">60\xC2\xB0"
                         "01'30&quot;N<"),
            std::string::npos)
      << "a labelled graticule";
}

// Flagged positions in red, labelled with point number and line; a far position at the
// edge of a frame fitted to the survey, pointed to and labelled with its distance.
TEST_P(CheckMap, FlaggedAndFarPositionsLabelled) {
  std::vector<std::string> records;
  for (int i = 0; i < 100; ++i)
    records.push_back(record(i + 1, 35.6 + (i / 10) * 0.003, 139.7 + (i % 10) * 0.0037));
  records[44][19] = 'n';                                   // point 45, line 89: lower case
  records[99] = record(100, 36.6 + 0.027, 139.7 + 0.017);  // point 100, line 199: 1 degree north
  const RenderedMap map = render_map(survey_of(records), 1, GetParam());
  const Box& f = map.frame;
  // Fitted to the survey, not to the far position: the marks fill most of the frame.
  const Box marks = extent(map.image, f, blue);
  EXPECT_GT(marks.width, 0.7 * f.width);

  struct Label {
    std::string text;
    bool in_red;
  };
  for (const Label& l :
       {Label{"point 45, line 89", true}, Label{"point 100, line 199: 111 km", true}}) {
    SCOPED_TRACE(l.text);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        map.svg, m,
        std::regex("<text x=\"([0-9.]+)\" y=\"([0-9.]+)\"[^>]*text-anchor=\"([a-z]+)\"[^>]*>" +
                   l.text + "</text>")));
    const double x = std::stod(m[1]), y = std::stod(m[2]);
    const double left = m[3] == "end" ? x - 180 : x;
    EXPECT_GT(count(map.image, {left, y - 12, 180, 16}, dark), 30) << "label drawn";
  }
  // The flagged mark is red where the SVG puts it; the far one sits inside the frame's edge.
  for (const char* title : {"point 45, line 89", "point 100, line 199, 111 km"}) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        map.svg, m,
        std::regex(
            "<circle cx=\"([0-9.]+)\" cy=\"([0-9.]+)\" r=\"[0-9.]+\" fill=\"#d7191c\"><title>" +
            std::string(title))))
        << title;
    const double cx = std::stod(m[1]), cy = std::stod(m[2]);
    EXPECT_TRUE(red(map.image.at(static_cast<int>(cx), static_cast<int>(cy))));
    EXPECT_TRUE(cx > f.x && cx < f.x + f.width && cy > f.y && cy < f.y + f.height);
  }
  EXPECT_NE(map.svg.find("<title>point 1, line 1</title>"), std::string::npos);
}

// A survey across the antimeridian stays whole, in the middle of its frame.
TEST_P(CheckMap, SurveyAcrossTheAntimeridianStaysWhole) {
  std::vector<std::string> records;
  for (int i = 0; i < 5; ++i)
    for (int j = -2; j <= 2; ++j) {
      double lon = 180.0 + j * 0.002;
      if (lon > 180.0) lon -= 360.0;
      records.push_back(record(i * 5 + j + 3, -17.0 + i * 0.002, lon));
    }
  const RenderedMap map = render_map(survey_of(records), 0, GetParam());
  const Box& f = map.frame;
  const Box marks = extent(map.image, f, blue);
  EXPECT_GT(marks.width, 0.6 * f.width);
  EXPECT_LT(marks.width, 0.95 * f.width);
  // The middle column of the survey, at 180 degrees, in the middle of the frame.
  EXPECT_GT(count(map.image, {f.x + f.width / 2 - 3, f.y, 6, f.height}, blue), 10);
  EXPECT_NE(map.svg.find(">180\xC2\xB0"
                         "00'00&quot;<"),
            std::string::npos);
  // Zone 30 ends at 180 degrees east, where zone 31 begins.
  EXPECT_NE(map.svg.find(">zone 30<"), std::string::npos);
  EXPECT_NE(map.svg.find(">zone 31<"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Renderers, CheckMap, testing::Values(Renderer::rsvg, Renderer::chromium),
                         [](const testing::TestParamInfo<Renderer>& info) {
                           return std::string(info.param == Renderer::rsvg ? "Rsvg" : "Chromium");
                         });

// Up to 10,000 positions every mark has its hover title; beyond, only flagged ones, and
// the others are binned.
TEST(CheckMapSize, TitlesUpToTenThousandPositions) {
  for (const int n : {10000, 12000}) {
    SCOPED_TRACE(n);
    std::string survey;
    for (int i = 0; i < n; ++i) {
      std::string r = record(i % 90000 + 1, 35.6 + (i / 100) * 0.0005, 139.7 + (i % 100) * 0.0006);
      if (i == 777) r[19] = 'n';
      survey += r + "\nT\n";
    }
    TempDir dir;
    write_file(dir.path() / "vorda.txt", survey);
    const ToolRun run = run_tool(kCheck, {"--map", "map.svg"}, dir.path());
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    const std::string svg = read_file(dir.path() / "map.svg");
    std::size_t titles = 0;
    for (std::size_t at = svg.find("<title>point "); at != std::string::npos;
         at = svg.find("<title>point ", at + 1))
      ++titles;
    EXPECT_EQ(titles, n == 10000 ? 10000u : 1u);
    EXPECT_NE(svg.find("<title>point 778, line 1555</title>"), std::string::npos);
  }
}

// Any file name makes a well-formed title: XML's own characters escaped, bytes that are not
// UTF-8 shown as '?', so that the renderer reads the map.
TEST(CheckMapSize, AnyFileNameMakesAWellFormedTitle) {
  TempDir dir;
  const std::string name = "Job <7> & \xE9t\xC3\xA9.txt";
  write_file(dir.path() / name, "     1             N35 39.1234 E139 44.5678\nT\n");
  const ToolRun run = run_tool(kCheck, {"--map", "map.svg", name}, dir.path());
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0);
  const std::string svg = read_file(dir.path() / "map.svg");
  EXPECT_NE(svg.find(">Job &lt;7&gt; &amp; ?t\xC3\xA9.txt: 1 position, zone 24<"),
            std::string::npos);
  const ToolRun render =
      run_tool(kRsvg, {"--format=png", "--output=map.png", "map.svg"}, dir.path());
  ASSERT_TRUE(render.exited);
  EXPECT_EQ(render.status, 0) << render.err;
}

}  // namespace
