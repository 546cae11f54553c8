// SPDX-License-Identifier: MIT
// The parent project's program: the worked example of the zoned grid, through the library
// that vorda's subdirectory built.
#include <geodesy/geodesy.h>
#include <cmath>
#include <cstdio>
#include <geodesy/geodesy.hpp>

int main() {
  const geodesy::ZonedGrid grid(geodesy::Ellipsoid::grs80());
  const geodesy::GridPoint p = grid.forward(35 + 39.1234 / 60, 139 + 44.5678 / 60);
  const bool ok =
      p.zone == 24 && std::fabs(p.x - 3946085.401) < 5e-4 && std::fabs(p.y - 24386192.661) < 5e-4;
  std::printf("zone %d  X %.3f  Y %.3f (geodesy %s)\n", p.zone, p.x, p.y, geodesy_version());
  return ok ? 0 : 1;
}
