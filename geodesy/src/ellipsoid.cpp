// SPDX-License-Identifier: MIT
#include "geodesy/ellipsoid.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "argument_check.hpp"
#include "geodesy/errors.hpp"

namespace geodesy {

namespace {

// An axis whose square overflows or vanishes in double leaves no eccentricity.
void check_derived(double b, double e2, double ep2) {
  if (!(std::isfinite(e2) && std::isfinite(ep2) && b > 0.0 && e2 < 1.0))
    throw InvalidEllipsoid("ellipsoid too large or too small for its eccentricities in double");
}

// The name as it may appear in a message: printable ASCII as it is, every other byte as
// \xNN, and at most 40 bytes of it, so that no control sequence reaches a terminal.
std::string quoted(std::string_view name) {
  constexpr std::size_t shown = 40;
  std::string text = "\"";
  for (std::size_t i = 0; i < name.size() && i < shown; ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\') {
      text += static_cast<char>(byte);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(byte));
      text += escaped;
    }
  }
  if (name.size() > shown) text += "...";
  text += '"';
  return text;
}

}  // namespace

Ellipsoid::Ellipsoid(double a, double inverse_flattening)
    : a_(a), inverse_flattening_(inverse_flattening) {
  // The comparisons are false for a NaN, which is refused with them.
  if (!(std::isfinite(a) && a > 0.0))
    throw InvalidEllipsoid("semi-major axis " + argument::text(a) +
                           " is not a positive finite number of metres");
  if (!(std::isfinite(inverse_flattening) && inverse_flattening > 1.0))
    throw InvalidEllipsoid("inverse flattening " + argument::text(inverse_flattening) +
                           " is not a finite number greater than 1");
  // The formulas of UBLXY with B = 0, in its order.
  b_ = ((inverse_flattening - 1.0) * a) / inverse_flattening;
  const double a2 = a * a;
  const double b2 = b_ * b_;
  e2_ = (a2 - b2) / a2;
  ep2_ = (a2 - b2) / b2;
  check_derived(b_, e2_, ep2_);
}

Ellipsoid::Ellipsoid(Axes, double a, double b) : a_(a), b_(b) {
  if (!(std::isfinite(a) && a > 0.0))
    throw InvalidEllipsoid("semi-major axis " + argument::text(a) +
                           " is not a positive finite number of metres");
  if (!(std::isfinite(b) && b > 0.0 && b < a))
    throw InvalidEllipsoid("semi-minor axis " + argument::text(b) +
                           " is not a positive finite number of metres below a, " +
                           argument::text(a));
  // For every b from a/2 up to a the difference a - b is exact, so 1/f and the
  // eccentricities carry no cancellation of a^2 - b^2.
  const double difference = a - b;
  const double sum = a + b;
  inverse_flattening_ = a / difference;
  e2_ = (difference * sum) / (a * a);
  ep2_ = (difference * sum) / (b * b);
  check_derived(b_, e2_, ep2_);
  if (!(std::isfinite(inverse_flattening_) && inverse_flattening_ > 1.0))
    throw InvalidEllipsoid("inverse flattening " + argument::text(inverse_flattening_) +
                           " of the axes " + argument::text(a) + " and " + argument::text(b) +
                           " is not a finite number greater than 1");
}

Ellipsoid Ellipsoid::from_axes(double a, double b) {
  return Ellipsoid(Axes{}, a, b);
}

Ellipsoid Ellipsoid::named(std::string_view name) {
  if (name == "grs80") return grs80();
  if (name == "wgs84") return wgs84();
  if (name == "bessel1841") return bessel1841();
  if (name == "clarke1866") return clarke1866();
  if (name == "intl1924") return intl1924();
  if (name == "krassovsky1940") return krassovsky1940();
  throw ArgumentError("ellipsoid " + quoted(name) +
                      " not one of grs80, wgs84, bessel1841, clarke1866, intl1924, "
                      "krassovsky1940");
}

}  // namespace geodesy
