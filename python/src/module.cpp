// SPDX-License-Identifier: MIT
// The compiled part of the Python module vorda: the geodesy library element-wise over numpy
// arrays, and the record files. The package's __init__.py gives these functions their
// documented signatures.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

#include "arguments.hpp"
#include "elementwise.hpp"
#include "geodesy/ellipsoid.hpp"
#include "geodesy/geocentric.hpp"
#include "geodesy/sexagesimal.hpp"
#include "geodesy/utm.hpp"
#include "geodesy/zoned_grid.hpp"
#include "krueger_lanes.hpp"
#include "krueger_series.hpp"
#include "longitude_offset.hpp"
#include "record_files.hpp"
#include "signal_poll.hpp"
#include "utm_zones.hpp"

namespace vorda_python {
namespace {

// --- Ellipsoids ---------------------------------------------------------------------------

// The ellipsoid of a name; an unknown name is refused before any element is looked at.
geodesy::Ellipsoid named_ellipsoid(py::handle ellipsoid) {
  // The option is read as text first, so a value that is not a name is refused by text_option
  // before the library sees it.
  const std::string name = text_option(ellipsoid, "ellipsoid", "a name such as \"grs80\"");
  try {
    return geodesy::Ellipsoid::named(name);
  } catch (const geodesy::ArgumentError& error) {
    // The library's ArgumentError becomes Python's ValueError, with the library's message
    // unchanged.
    throw py::value_error(error.what());
  }
}

// --- Arguments ----------------------------------------------------------------------------

std::string values_text(std::initializer_list<std::pair<const char*, double>> values) {
  std::string text;
  // Each pair becomes "name = value", with the value formatted by number_text and the pairs joined
  // by ", ". The result is the text that evaluate attaches to a failing element.
  for (const auto& [name, value] : values) {
    if (!text.empty()) text += ", ";
    text += std::string(name) + " = " + number_text(value);
  }
  return text;
}

// The meridian convergence and the point scale: two more outputs, made only when asked for
// (nullptr otherwise).
std::pair<double*, double*> convergence_outputs(Broadcast& shape, bool wanted) {
  // Without the flag, both pointers stay null, and every writer checks the same flag before using
  // them. The convergence output is created before the scale output.
  if (!wanted) return {nullptr, nullptr};
  double* convergence = shape.output<double>("convergence").mutable_data();
  return {convergence, shape.output<double>("scale").mutable_data()};
}

// --- The zoned grid -----------------------------------------------------------------------

geodesy::GridSeries series_of(py::handle accurate) {
  // A true "accurate" flag selects GridSeries::accurate; anything else the flag accepts selects
  // GridSeries::converter.
  return flag_option(accurate, "accurate") ? geodesy::GridSeries::accurate
                                           : geodesy::GridSeries::converter;
}

py::tuple grid_forward(py::object lat, py::object lon, py::object zone, py::object accurate,
                       py::object ellipsoid, py::object convergence_option, py::object errors) {
  // The error mode, ellipsoid and flags are read before the Broadcast, so a bad option fails
  // before any element is looked at.
  const ErrorMode mode = error_mode(errors);
  const geodesy::ZonedGrid grid(named_ellipsoid(ellipsoid), series_of(accurate));
  const bool convergence = flag_option(convergence_option, "convergence");
  Broadcast shape({{"lat", ArgumentKind::real, lat},
                   {"lon", ArgumentKind::real, lon},
                   {"zone", ArgumentKind::whole, zone}});
  const Input<double> lats = shape.input<double>(0);
  const Input<double> lons = shape.input<double>(1);
  const Input<double> zones = shape.input<double>(2);
  py::array_t<double> northing = shape.output<double>("northing");
  py::array_t<double> easting = shape.output<double>("easting");
  py::array_t<std::int32_t> zone_out = shape.output<std::int32_t>("zone");
  const auto [g, k] = convergence_outputs(shape, convergence);
  double* x = northing.mutable_data();
  double* y = easting.mutable_data();
  std::int32_t* z = zone_out.mutable_data();
  // evaluate calls the first function once per broadcast element, and the second only to describe
  // an element whose evaluation failed.
  return evaluate(
      shape, mode,
      [&](std::size_t i) {
        // The zone arrives as a double and is checked as a whole number element by element, so one
        // bad zone affects only its own element under the chosen error mode.
        const geodesy::GridPoint p = grid.forward(lats[i], lons[i], whole_number(zones[i], "zone"));
        x[i] = p.x;
        y[i] = p.y;
        z[i] = p.zone;
        if (convergence) {
          g[i] = p.convergence;
          k[i] = p.scale;
        }
      },
      [&](std::size_t i) {
        return values_text({{"lat", lats[i]}, {"lon", lons[i]}, {"zone", zones[i]}});
      });
}

py::tuple grid_reverse(py::object northing, py::object easting, py::object zone,
                       py::object accurate, py::object ellipsoid, py::object convergence_option,
                       py::object errors) {
  const ErrorMode mode = error_mode(errors);
  const geodesy::ZonedGrid grid(named_ellipsoid(ellipsoid), series_of(accurate));
  const bool convergence = flag_option(convergence_option, "convergence");
  Broadcast shape({{"northing", ArgumentKind::real, northing},
                   {"easting", ArgumentKind::real, easting},
                   {"zone", ArgumentKind::whole, zone}});
  const Input<double> xs = shape.input<double>(0);
  const Input<double> ys = shape.input<double>(1);
  const Input<double> zones = shape.input<double>(2);
  py::array_t<double> lat = shape.output<double>("lat");
  py::array_t<double> lon = shape.output<double>("lon");
  const auto [g, k] = convergence_outputs(shape, convergence);
  double* phi = lat.mutable_data();
  double* lam = lon.mutable_data();
  return evaluate(
      shape, mode,
      [&](std::size_t i) {
        // Converts the zone in the same way as grid_forward, through whole_number for each
        // element.
        const geodesy::GeoPoint p = grid.reverse(xs[i], ys[i], whole_number(zones[i], "zone"));
        phi[i] = p.lat;
        lam[i] = p.lon;
        if (convergence) {
          g[i] = p.convergence;
          k[i] = p.scale;
        }
      },
      [&](std::size_t i) {
        return values_text({{"northing", xs[i]}, {"easting", ys[i]}, {"zone", zones[i]}});
      });
}

// --- UTM ----------------------------------------------------------------------------------

constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr double kDegree = kPi / 180.0;  // radians per degree, as the library takes it
constexpr double kFalseEasting = geodesy::Utm::false_easting;
constexpr double kFalseNorthingSouth = geodesy::Utm::false_northing_south;

using geodesy::utm_zones::central_meridian;
using geodesy::utm_zones::standard_zone;

// Krüger's series of an ellipsoid for the four-point kernels, and the radius that turns
// their results into metres.
struct LaneSeries {
  explicit LaneSeries(const geodesy::Ellipsoid& ellipsoid) {
    const geodesy::krueger::Series s = geodesy::krueger::series(ellipsoid);
    for (int j = 0; j < 6; ++j) {
      c.alpha[j] = s.alpha[j];
      c.beta[j] = s.beta[j];
      c.to_conformal[j] = s.to_conformal[j];
      c.to_geodetic[j] = s.to_geodetic[j];
    }
    // The kernels return xi and eta divided by k0 times the rectifying radius. Multiplying them by
    // this product gives metres.
    k0_radius = geodesy::Utm::scale_factor * ellipsoid.a() * s.radius_ratio;
  }
  // Zero-initialised so that every coefficient is defined before the constructor body copies the
  // six terms of each series.
  lanes::KruegerCoefficients c{};
  double k0_radius;
};

// The UTM forward projection of the elements near their central meridian, four at a time.
// It takes only elements that the library cannot refuse: a standard zone between 80 S and
// 84 N, or a given zone up to kGivenZoneReach degrees from the longitude in those latitudes,
// where every easting and northing lies at least 50 km inside the UTM ranges. The library
// projects every other element, and refuses what lies beyond its limits.
struct UtmForwardLanes {
  // False keeps take from accepting anything, so every element goes to the library.
  bool on;
  const LaneSeries* series;
  const Input<double>* lats;
  const Input<double>* lons;
  const Input<double>* zones;
  std::int32_t* z;
  bool* north;
  double* e;
  double* n;

  // Per-lane buffers for up to lanes::width queued elements. count says how many are filled; index
  // maps each lane back to its element.
  std::size_t index[lanes::width] = {};
  double phi[lanes::width] = {}, lam[lanes::width] = {};
  double lat_sign[lanes::width] = {}, lon_sign[lanes::width] = {};
  bool is_north[lanes::width] = {};  // latitude 0 or more, -0 included
  int zone[lanes::width] = {};
  int count = 0;

  // Farthest from its central meridian, degrees, that the kernels take a point in a given
  // zone: 445 km east or west at the equator, 55 km short of the range of eastings.
  static constexpr double kGivenZoneReach = 4.0;

  // Returns true when it has queued element i for the kernels. On false, the element is left for
  // the library's evaluation.
  bool take(std::size_t i) {
    if (!on) return false;
    const double lat = (*lats)[i];
    const double lon = (*lons)[i];
    const double given = (*zones)[i];
    // The negated comparisons also refuse NaN latitudes and zones. The zone must be a whole number
    // from 0 to 60, where 0 asks for the standard zone.
    if (!(lat >= -80.0 && lat <= 84.0) || !std::isfinite(lon) || !(given >= 0.0 && given <= 60.0) ||
        given != std::trunc(given))
      return false;
    // For a given zone, its central meridian is used as it stands. For zone 0, the zone is looked
    // up from the point itself.
    const int k = given == 0.0 ? standard_zone(lat, lon) : static_cast<int>(given);
    const double cm = central_meridian(k);
    // The longitude offset from the zone's central meridian, in degrees.
    const double dlon = geodesy::longitude_offset(lon, cm);
    // Only a given zone is limited by kGivenZoneReach, since the point may lie far outside it. A
    // standard zone skips this test.
    if (given != 0.0 && !(std::fabs(dlon) <= kGivenZoneReach)) return false;
    index[count] = i;
    // Folds the point into the kernels' domain with absolute values and keeps the signs apart. For
    // example, lat -33.9 and dlon -2.5 give phi 33.9°, lam 2.5°, lat_sign -1 and lon_sign -1.
    phi[count] = std::fabs(lat) * kDegree;
    lam[count] = std::fabs(dlon) * kDegree;
    // signbit keeps the sign of -0, so lat -0 gets lat_sign -1 while is_north is still true. Its
    // northing is -0, with no false northing added.
    lat_sign[count] = std::signbit(lat) ? -1.0 : 1.0;
    lon_sign[count] = std::signbit(dlon) ? -1.0 : 1.0;
    is_north[count] = lat >= 0.0;
    zone[count] = k;
    // A full batch runs at once, and run resets count for the next elements.
    if (++count == lanes::width) run();
    return true;
  }

  void run() {
    // Lanes past count are filled with lane 0's point so the kernels see only values of their
    // domain. Their results are never copied out.
    for (int k = count; k < lanes::width; ++k) {  // unused lanes repeat the first
      phi[k] = phi[0];
      lam[k] = lam[0];
    }
    double xi[lanes::width], eta[lanes::width];
    lanes::forward(series->c, phi, lam, xi, eta);
    for (int k = 0; k < count; ++k) {
      const std::size_t i = index[k];
      // The sign folded away by take is restored here. A southern point's negative northing then
      // gets kFalseNorthingSouth added.
      const double northing = lat_sign[k] * series->k0_radius * xi[k];
      z[i] = zone[k];
      north[i] = is_north[k];
      // The easting is measured from the central meridian, so the false easting is added after the
      // easting sign is restored.
      e[i] = lon_sign[k] * series->k0_radius * eta[k] + kFalseEasting;
      n[i] = is_north[k] ? northing : northing + kFalseNorthingSouth;
    }
    count = 0;
  }

  // Runs the last, partly filled batch. Without this call, up to lanes::width - 1 queued elements
  // would have no results.
  void flush() {
    if (count > 0) run();
  }
};

// The UTM reverse projection of the elements inside the UTM ranges, four at a time, which
// the library takes too; the library refuses the rest.
struct UtmReverseLanes {
  bool on;
  const LaneSeries* series;
  const Input<double>* zones;
  const Input<bool>* norths;
  const Input<double>* es;
  const Input<double>* ns;
  double* phi_out;
  double* lam_out;

  std::size_t index[lanes::width] = {};
  double xi[lanes::width] = {}, eta[lanes::width] = {};
  double north_sign[lanes::width] = {}, east_sign[lanes::width] = {};
  double cm[lanes::width] = {};
  int count = 0;

  bool take(std::size_t i) {
    if (!on) return false;
    const double zone = (*zones)[i];
    // Only a whole zone from 1 to 60 is taken, and zone 0 goes to the library. Utm::in_range
    // decides whether the easting and northing lie inside the UTM ranges.
    if (!(zone >= 1.0 && zone <= 60.0) || zone != std::trunc(zone) ||
        !geodesy::Utm::in_range((*norths)[i], (*es)[i], (*ns)[i]))
      return false;
    // For a southern point, the false northing is removed first, which leaves a negative northing.
    const double northing = (*norths)[i] ? (*ns)[i] : (*ns)[i] - kFalseNorthingSouth;
    const double easting = (*es)[i] - kFalseEasting;
    // Inside the ranges the point lies short of the pole (by 44 km) and within 550 km of
    // the central meridian, where the kernels hold.
    const double y = std::fabs(northing);
    const double x = std::fabs(easting);
    index[count] = i;
    // Dividing by k0_radius turns metres into the kernels' normalised xi and eta, the inverse of
    // UtmForwardLanes::run.
    xi[count] = y / series->k0_radius;
    eta[count] = x / series->k0_radius;
    north_sign[count] = std::signbit(northing) ? -1.0 : 1.0;
    east_sign[count] = std::signbit(easting) ? -1.0 : 1.0;
    // Each lane keeps its own central meridian, because one batch may mix zones.
    cm[count] = central_meridian(static_cast<int>(zone));
    if (++count == lanes::width) run();
    return true;
  }

  void run() {
    // Lanes past count are padded with lane 0's values, as in the forward run, and their results
    // are dropped.
    for (int k = count; k < lanes::width; ++k) {
      xi[k] = xi[0];
      eta[k] = eta[0];
    }
    double phi[lanes::width], lam[lanes::width];
    const int pole = lanes::reverse(series->c, xi, eta, phi, lam);
    for (int k = 0; k < count; ++k) {
      const std::size_t i = index[k];
      // Bit k of the kernels' mask marks lane k as lying on the pole, where their longitude is
      // undefined.
      if (pole & (1 << k)) {
        // The conformal latitude's radius vanished: the pole, where the longitude is the
        // central meridian.
        phi_out[i] = north_sign[k] * 90.0;
        // std::remainder brings the meridian into [-180, 180].
        lam_out[i] = std::remainder(cm[k], 360.0);
        continue;
      }
      phi_out[i] = north_sign[k] * (phi[k] / kDegree);
      // The sign of the offset from the central meridian is restored, then the sum is wrapped. For
      // example, meridian 177 plus 5 degrees east gives remainder(182, 360) = -178.
      lam_out[i] = std::remainder(cm[k] + east_sign[k] * (lam[k] / kDegree), 360.0);
    }
    // Resets the batch so that later take calls fill it from lane 0.
    count = 0;
  }

  // Runs the last, partial batch, as the forward flush does.
  void flush() {
    if (count > 0) run();
  }
};

py::tuple utm_forward(py::object lat, py::object lon, py::object zone, py::object ellipsoid,
                      py::object convergence_option, py::object errors) {
  const ErrorMode mode = error_mode(errors);
  const geodesy::Ellipsoid shape_of_earth = named_ellipsoid(ellipsoid);
  const bool convergence = flag_option(convergence_option, "convergence");
  const geodesy::Utm utm(shape_of_earth);
  // The series are built once per call, even when the kernels end up unused.
  const LaneSeries series(shape_of_earth);
  Broadcast shape({{"lat", ArgumentKind::real, lat},
                   {"lon", ArgumentKind::real, lon},
                   {"zone", ArgumentKind::whole, zone}});
  const Input<double> lats = shape.input<double>(0);
  const Input<double> lons = shape.input<double>(1);
  const Input<double> zones = shape.input<double>(2);
  py::array_t<std::int32_t> zone_out = shape.output<std::int32_t>("zone");
  py::array_t<bool> north_out = shape.output<bool>("north");
  py::array_t<double> easting = shape.output<double>("easting");
  py::array_t<double> northing = shape.output<double>("northing");
  const auto [g, k] = convergence_outputs(shape, convergence);
  std::int32_t* z = zone_out.mutable_data();
  bool* north = north_out.mutable_data();
  double* e = easting.mutable_data();
  double* n = northing.mutable_data();
  // The kernels give no convergence and scale: with those the library projects every point.
  const UtmForwardLanes lanes{
      !convergence && lanes::available(), &series, &lats, &lons, &zones, z, north, e, n};
  // evaluate_in_lanes offers each element to the lanes first. The function that follows projects
  // what they refuse, and the one after that describes a failing element.
  return evaluate_in_lanes(
      shape, mode, lanes,
      [&](std::size_t i) {
        // The library path for every element the lanes refuse, and for every element when
        // convergence is asked for or no kernels are available.
        const geodesy::UtmPoint p = utm.forward(lats[i], lons[i], whole_number(zones[i], "zone"));
        z[i] = p.zone;
        north[i] = p.north;
        e[i] = p.easting;
        n[i] = p.northing;
        if (convergence) {
          g[i] = p.convergence;
          k[i] = p.scale;
        }
      },
      [&](std::size_t i) {
        return values_text({{"lat", lats[i]}, {"lon", lons[i]}, {"zone", zones[i]}});
      });
}

py::tuple utm_reverse(py::object zone, py::object north, py::object easting, py::object northing,
                      py::object ellipsoid, py::object convergence_option, py::object errors) {
  const ErrorMode mode = error_mode(errors);
  const geodesy::Ellipsoid shape_of_earth = named_ellipsoid(ellipsoid);
  const bool convergence = flag_option(convergence_option, "convergence");
  const geodesy::Utm utm(shape_of_earth);
  const LaneSeries series(shape_of_earth);
  // Here the flag kind reads the north argument as a boolean per element.
  Broadcast shape({{"zone", ArgumentKind::whole, zone},
                   {"north", ArgumentKind::flag, north},
                   {"easting", ArgumentKind::real, easting},
                   {"northing", ArgumentKind::real, northing}});
  const Input<double> zones = shape.input<double>(0);
  const Input<bool> norths = shape.input<bool>(1);
  const Input<double> es = shape.input<double>(2);
  const Input<double> ns = shape.input<double>(3);
  py::array_t<double> lat = shape.output<double>("lat");
  py::array_t<double> lon = shape.output<double>("lon");
  const auto [g, k] = convergence_outputs(shape, convergence);
  double* phi = lat.mutable_data();
  double* lam = lon.mutable_data();
  // Lanes are off when convergence and scale are asked for, since the kernels do not give them.
  const UtmReverseLanes lanes{
      !convergence && lanes::available(), &series, &zones, &norths, &es, &ns, phi, lam};
  return evaluate_in_lanes(
      shape, mode, lanes,
      [&](std::size_t i) {
        const geodesy::GeoPoint p =
            utm.reverse(whole_number(zones[i], "zone"), norths[i], es[i], ns[i]);
        phi[i] = p.lat;
        lam[i] = p.lon;
        if (convergence) {
          g[i] = p.convergence;
          k[i] = p.scale;
        }
      },
      [&](std::size_t i) {
        // The north flag is shown as 1 or 0, because values_text takes only numbers.
        return values_text({{"zone", zones[i]},
                            {"north", norths[i] ? 1.0 : 0.0},
                            {"easting", es[i]},
                            {"northing", ns[i]}});
      });
}

// --- Geocentric ---------------------------------------------------------------------------

py::tuple geocentric_forward(py::object lat, py::object lon, py::object h, py::object ellipsoid,
                             py::object errors) {
  const ErrorMode mode = error_mode(errors);
  // The Geocentric object is built once per call and shared by every element.
  const geodesy::Geocentric earth(named_ellipsoid(ellipsoid));
  Broadcast shape({{"lat", ArgumentKind::real, lat},
                   {"lon", ArgumentKind::real, lon},
                   {"h", ArgumentKind::real, h}});
  const Input<double> lats = shape.input<double>(0);
  const Input<double> lons = shape.input<double>(1);
  const Input<double> hs = shape.input<double>(2);
  py::array_t<double> x = shape.output<double>("x");
  py::array_t<double> y = shape.output<double>("y");
  py::array_t<double> z = shape.output<double>("z");
  double* px = x.mutable_data();
  double* py_ = y.mutable_data();
  double* pz = z.mutable_data();
  return evaluate(
      shape, mode,
      [&](std::size_t i) {
        // Converts latitude, longitude and height to x, y and z with the library.
        const geodesy::Cartesian c = earth.forward(lats[i], lons[i], hs[i]);
        px[i] = c.x;
        py_[i] = c.y;
        pz[i] = c.z;
      },
      [&](std::size_t i) {
        return values_text({{"lat", lats[i]}, {"lon", lons[i]}, {"h", hs[i]}});
      });
}

py::tuple geocentric_reverse(py::object x, py::object y, py::object z, py::object ellipsoid,
                             py::object errors) {
  const ErrorMode mode = error_mode(errors);
  const geodesy::Geocentric earth(named_ellipsoid(ellipsoid));
  Broadcast shape(
      {{"x", ArgumentKind::real, x}, {"y", ArgumentKind::real, y}, {"z", ArgumentKind::real, z}});
  const Input<double> xs = shape.input<double>(0);
  const Input<double> ys = shape.input<double>(1);
  const Input<double> zs = shape.input<double>(2);
  py::array_t<double> lat = shape.output<double>("lat");
  py::array_t<double> lon = shape.output<double>("lon");
  py::array_t<double> h = shape.output<double>("h");
  double* phi = lat.mutable_data();
  double* lam = lon.mutable_data();
  double* height = h.mutable_data();
  return evaluate(
      shape, mode,
      [&](std::size_t i) {
        // The library's reverse conversion gives latitude, longitude and height.
        const geodesy::Geodetic g = earth.reverse(xs[i], ys[i], zs[i]);
        phi[i] = g.lat;
        lam[i] = g.lon;
        height[i] = g.h;
      },
      [&](std::size_t i) {
        return values_text({{"x", xs[i]}, {"y", ys[i]}, {"z", zs[i]}});
      });
}

// --- The sexagesimal split ----------------------------------------------------------------

// Largest total of seconds that the split into whole minutes holds exactly: 60 times the
// 32-bit minute count must stay a 32-bit integer.
constexpr double kSplitSecondsLimit = 2147483700.0;

py::tuple dsapb(py::object mode_arg, py::object angle, py::object errors) {
  const ErrorMode mode = error_mode(errors);
  Broadcast shape({{"mode", ArgumentKind::whole, mode_arg}, {"angle", ArgumentKind::real, angle}});
  const Input<double> modes = shape.input<double>(0);
  const Input<double> angles = shape.input<double>(1);
  py::array_t<std::int32_t> ideg = shape.output<std::int32_t>("degrees");
  py::array_t<std::int32_t> imin = shape.output<std::int32_t>("minutes");
  py::array_t<double> sec = shape.output<double>("seconds");
  std::int32_t* d = ideg.mutable_data();
  std::int32_t* m = imin.mutable_data();
  double* s = sec.mutable_data();
  return evaluate(
      shape, mode,
      [&](std::size_t i) {
        // The mode is checked as a whole number per element, so one bad mode affects only its own
        // element.
        const std::int32_t form = whole_number(modes[i], "mode");
        const double a = angles[i];
        // Infinities are refused here, because the limit test below would refuse them with a
        // message about size instead.
        if (std::isinf(a)) throw std::domain_error("angle " + number_text(a) + " is not finite");
        // Forms 3 and 6 skip the limit test.
        if (form != 3 && form != 6) {
          // The magnitude in seconds of arc, divided by 15 for forms below 4. As a worked figure,
          // the limit is about 10,411 radians for forms 4 and up, and about 156,170 for forms
          // below 4.
          const double seconds =
              std::fabs(a) * geodesy::seconds_of_arc_per_radian / (form < 4 ? 15.0 : 1.0);
          if (seconds >= kSplitSecondsLimit)  // a NaN angle splits into zeros
            throw std::domain_error("angle " + number_text(a) +
                                    " radians too large to split into whole minutes");
        }
        // DSAPB writes the degrees, minutes and seconds through the three references.
        geodesy::DSAPB(form, a, d[i], m[i], s[i]);
      },
      [&](std::size_t i) {
        return values_text({{"mode", modes[i]}, {"angle", angles[i]}});
      });
}

// --- Record files -------------------------------------------------------------------------

template <typename T>
py::array_t<T> column(const std::vector<T>& values) {
  // pybind11 copies the vector's values into a new one-dimensional array, so the array does not
  // depend on the vector.
  return py::array_t<T>(static_cast<py::ssize_t>(values.size()), values.data());
}

py::array letters(const std::vector<char>& values) {
  // A one-dimensional array of one-byte strings, one per letter.
  py::array array(py::dtype("S1"),
                  std::vector<py::ssize_t>{static_cast<py::ssize_t>(values.size())});
  // An empty column gets no copy, so its vector's data pointer is never read.
  if (!values.empty()) std::memcpy(array.mutable_data(), values.data(), values.size());
  return array;
}

// Raises the Python exception for a failure of a record file.
void translate_file_failures(std::exception_ptr failure) {
  // Only FileFailure and RecordFailure are handled here. Any other exception leaves this
  // translator and goes on to pybind11's other translators.
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const FileFailure& f) {
    // PyErr_SetFromErrnoWithFilename reads errno, so it is set first. Python then picks the
    // OSError subclass that matches, such as FileNotFoundError.
    errno = f.error();
    PyErr_SetFromErrnoWithFilename(PyExc_OSError, f.path().c_str());
  } catch (const RecordFailure& f) {
    py::object error_class = py::module_::import("vorda._errors").attr("RecordError");
    // A condition or line of 0 means there is none, and Python gets None in its place.
    py::object condition = f.condition() != 0 ? py::object(py::int_(f.condition())) : py::none();
    py::object line = f.line() != 0 ? py::object(py::int_(f.line())) : py::none();
    // The message holds the path, in the file system's encoding.
    const py::object message =
        py::reinterpret_steal<py::object>(PyUnicode_DecodeFSDefault(f.what()));
    if (!message) return;  // the decoding failure stands
    py::object error = error_class(message, condition, line);
    // Raises the constructed RecordError instance as the pending Python exception.
    PyErr_SetObject(error_class.ptr(), error.ptr());
  }
}

// What the record files call between lines and after a signal: Python's signal handlers,
// run now and then with the GIL taken back; Ctrl-C ends the reading or the conversion with
// KeyboardInterrupt.
SignalCheck signal_check(SignalPoll& signals) {
  // The lambda keeps a reference to signals, so it is valid only while that SignalPoll lives. Each
  // caller keeps both within one scope.
  return [&signals](bool at_signal) { signals.check(at_signal); };
}

py::dict positions_file(const std::string& path) {
  const std::string file = path_argument(path, "path");
  PositionColumns c;
  {
    // The GIL is released only for the reading. The SignalPoll is destroyed before the GIL is
    // taken back, and the Python columns are built after that.
    py::gil_scoped_release release;
    SignalPoll signals;
    c = vorda_python::read_positions(file, signal_check(signals));
  }
  py::dict columns;
  // Each vector is copied into its own array. The letter columns become arrays of one-byte
  // strings.
  columns["no"] = column(c.no);
  columns["ns"] = letters(c.ns);
  columns["latdeg"] = column(c.latdeg);
  columns["latmin"] = column(c.latmin);
  columns["ew"] = letters(c.ew);
  columns["londeg"] = column(c.londeg);
  columns["lonmin"] = column(c.lonmin);
  columns["lat"] = column(c.lat);
  columns["lon"] = column(c.lon);
  return columns;
}

py::dict grid_file(const std::string& path) {
  const std::string file = path_argument(path, "path");
  GridColumns c;
  {
    py::gil_scoped_release release;
    SignalPoll signals;
    c = vorda_python::read_grid(file, signal_check(signals));
  }
  py::dict columns;
  // The keys are the same as for positions_file, except that x and y take the place of lat and
  // lon.
  columns["no"] = column(c.no);
  columns["ns"] = letters(c.ns);
  columns["latdeg"] = column(c.latdeg);
  columns["latmin"] = column(c.latmin);
  columns["ew"] = letters(c.ew);
  columns["londeg"] = column(c.londeg);
  columns["lonmin"] = column(c.lonmin);
  columns["x"] = column(c.x);
  columns["y"] = column(c.y);
  return columns;
}

std::size_t convert_file(const std::string& source, const std::string& target) {
  const std::string from = path_argument(source, "source");
  const std::string to = path_argument(target, "target");
  // The paths are checked with the GIL held, before it is released for the rest of the call,
  // including the conversion.
  py::gil_scoped_release release;
  SignalPoll signals;
  return vorda_python::convert(from, to, signal_check(signals));
}

}  // namespace
}  // namespace vorda_python

PYBIND11_MODULE(_vorda, m) {
  namespace vp = vorda_python;
  using pybind11::arg;
  m.doc() = "The compiled functions of vorda; use them through the package vorda.";
  // Registered before any function, so record-file failures from every function reach Python as
  // OSError or RecordError.
  pybind11::register_exception_translator(&vp::translate_file_failures);
  m.def("grid_forward", &vp::grid_forward, arg("lat"), arg("lon"), arg("zone"), arg("accurate"),
        arg("ellipsoid"), arg("convergence"), arg("errors"));
  m.def("grid_reverse", &vp::grid_reverse, arg("northing"), arg("easting"), arg("zone"),
        arg("accurate"), arg("ellipsoid"), arg("convergence"), arg("errors"));
  m.def("utm_forward", &vp::utm_forward, arg("lat"), arg("lon"), arg("zone"), arg("ellipsoid"),
        arg("convergence"), arg("errors"));
  m.def("utm_reverse", &vp::utm_reverse, arg("zone"), arg("north"), arg("easting"), arg("northing"),
        arg("ellipsoid"), arg("convergence"), arg("errors"));
  m.def("geocentric_forward", &vp::geocentric_forward, arg("lat"), arg("lon"), arg("h"),
        arg("ellipsoid"), arg("errors"));
  m.def("geocentric_reverse", &vp::geocentric_reverse, arg("x"), arg("y"), arg("z"),
        arg("ellipsoid"), arg("errors"));
  m.def("dsapb", &vp::dsapb, arg("mode"), arg("angle"), arg("errors"));
  // Reports which kernels are in use: "avx512", "avx2" or "none".
  m.def("_kernels", [] { return std::string(vp::lanes::kernel_name()); });
  // Lets tests switch kernels. It returns false, with nothing changed, when this processor cannot
  // run the named ones.
  m.def(
      "_use_kernels", [](const std::string& name) { return vp::lanes::use_kernels(name); },
      arg("name"));
  m.def("read_positions", &vp::positions_file, arg("path"));
  m.def("read_grid", &vp::grid_file, arg("path"));
  m.def("convert", &vp::convert_file, arg("source"), arg("target"));
}
