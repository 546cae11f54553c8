// The C interface: each function calls the C++ routine and turns its exceptions into a
// status code. No exception crosses the C boundary.
#include "geodesy/geodesy.h"

#include <cstring>
#include <exception>

#include "geodesy/errors.hpp"
#include "geodesy/geocentric.hpp"
#include "geodesy/meridian_arc.hpp"
#include "geodesy/sexagesimal.hpp"
#include "geodesy/transverse_mercator.hpp"

namespace {

struct DomainStatus {
  int status;
  const char* function;
  const char* message;
};

constexpr DomainStatus kDomainStatuses[] = {
    {GEODESY_DOMAIN_TAN, "tan", "tan: DOMAIN error"},
    {GEODESY_DOMAIN_SIN, "sin", "sin: DOMAIN error"},
    {GEODESY_DOMAIN_SQRT, "sqrt", "sqrt: DOMAIN error"},
    {GEODESY_DOMAIN_ATAN, "atan", "atan: DOMAIN error"},
    {GEODESY_DOMAIN_ATAN2, "atan2", "atan2: DOMAIN error"},
};

int status_of(const geodesy::MathError& error) noexcept {
  if (error.kind() != geodesy::MathErrorKind::domain) return GEODESY_UNEXPECTED;
  for (const auto& s : kDomainStatuses) {
    if (std::strcmp(error.function(), s.function) == 0) return s.status;
  }
  return GEODESY_UNEXPECTED;
}

// Runs a routine and maps what it throws to a status.
template <typename Routine>
int guarded(Routine&& routine) noexcept {
  try {
    routine();
    return GEODESY_OK;
  } catch (const geodesy::MathError& error) {
    return status_of(error);
  } catch (const geodesy::ZeroToNegativePower&) {
    return GEODESY_ZERO_TO_NEGATIVE_POWER;
  } catch (...) {
    return GEODESY_UNEXPECTED;
  }
}

}  // namespace

extern "C" {

const char* geodesy_status_function(int status) {
  for (const auto& s : kDomainStatuses) {
    if (s.status == status) return s.function;
  }
  return nullptr;
}

const char* geodesy_status_message(int status) {
  if (status == GEODESY_OK) return "OK";
  if (status == GEODESY_ZERO_TO_NEGATIVE_POWER) return "Real zero raised to negative power";
  if (status == GEODESY_UNEXPECTED) return "unexpected error";
  for (const auto& s : kDomainStatuses) {
    if (s.status == status) return s.message;
  }
  return "unknown status";
}

int geodesy_s(const double* A, const double* E2, const double* PHI, double* RESULT) {
  return guarded([&] { *RESULT = geodesy::S(*A, *E2, *PHI); });
}

int geodesy_ublxy(const double* A, const double* B, const double* F, const double* PHI,
                  const int32_t* IZONE, const double* LAM, double* X, double* Y) {
  return guarded([&] { geodesy::UBLXY(*A, *B, *F, *PHI, *IZONE, *LAM, *X, *Y); });
}

int geodesy_dsapb(const int32_t* MODE, const double* ANGLE, int32_t* IDEG, int32_t* IMIN,
                  double* SEC) {
  geodesy::DSAPB(*MODE, *ANGLE, *IDEG, *IMIN, *SEC);
  return GEODESY_OK;
}

int geodesy_genaka(double* X, double* Y, double* Z, const double* E, const double* RN,
                   const double* H, const double* G, const double* PHI, const double* LAM) {
  geodesy::GENAKA(*X, *Y, *Z, *E, *RN, *H, *G, *PHI, *LAM);
  return GEODESY_OK;
}

int geodesy_kanage(const double* X, const double* Y, const double* Z, double* LAM, double* PHI,
                   double* H, const double* A, const double* B, const double* EP, const double* E) {
  return guarded([&] { geodesy::KANAGE(*X, *Y, *Z, *LAM, *PHI, *H, *A, *B, *EP, *E); });
}

}  // extern "C"
