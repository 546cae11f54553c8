/* SPDX-License-Identifier: MIT */
/* Symbol visibility of the geodesy library.
 *
 * The library is built with every symbol hidden; GEODESY_API marks the declarations that
 * form its interface, so that a shared build exports exactly those. The macro is empty for
 * compilers without the GCC visibility attribute. Usable from C and C++.
 */
#ifndef GEODESY_EXPORT_H
#define GEODESY_EXPORT_H

#if defined(__GNUC__) || defined(__clang__)
#define GEODESY_API __attribute__((visibility("default")))
#else
#define GEODESY_API
#endif

#endif /* GEODESY_EXPORT_H */
