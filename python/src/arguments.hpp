// SPDX-License-Identifier: MIT
// The arguments of the module's functions as people give them: arrays of numbers, of whole
// numbers and of flags, masked arrays among them, and the options. What could be read two
// ways is refused: a TypeError names the argument and says what it takes.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>
#include <vector>

namespace vorda_python {

namespace py = pybind11;

/// What an array argument holds.
enum class ArgumentKind {
  real,   ///< numbers (degrees, metres, radians): integers and floats; no bools, no text
  whole,  ///< whole numbers (a zone, a mode): integers and floats; a fraction is refused per
          ///< element (whole_number())
  flag,   ///< True or False: bools only
};

/// An array argument of an element-wise call, by its documented name.
struct Argument {
  const char* name;
  ArgumentKind kind;
  py::object value;
};

/// An array argument as read: its values as float64 (numbers) or bool (flags), in the shape
/// given, and the mask of a masked array (an array of bools of that shape, or None).
struct ReadArgument {
  py::array values;
  py::object mask;
};

/// Reads an array argument: a scalar, a sequence, an array or a masked array. An array of
/// Python objects is read element by element, every element not under the mask checked.
/// Integers and floats of any width are numbers; a bool, a complex number, text, None and
/// every other object are not.
/// @throws TypeError (py::type_error) for a value not of the argument's kind, naming the
///   argument, what it takes, and the value's type (with its index for an element).
/// @throws ValueError (py::value_error) for an integer too large for a float.
ReadArgument read_argument(const Argument& argument);

/// A whole-number element (a zone, a mode) as an int.
/// @throws std::domain_error for a value with a fraction, a NaN, an infinity, or a value
///   outside the 32-bit integers, naming the argument and the value.
int whole_number(double value, const char* name);

/// A flag option (accurate, convergence): Python's True or False, or numpy's.
/// @throws TypeError for anything else.
bool flag_option(py::handle value, const char* name);

/// A text option (ellipsoid, errors): a str.
/// @throws TypeError for anything else, saying what it takes (`takes`).
std::string text_option(py::handle value, const char* name, const char* takes);

/// A path of a record file, as os.fsencode gives it.
/// @throws ValueError for a path with a NUL byte, which no file name holds.
std::string path_argument(const std::string& path, const char* name);

/// The index of flat element `i` of an array of shape `shape` (C order) as a tuple.
py::tuple flat_index(const std::vector<py::ssize_t>& shape, std::size_t i);

}  // namespace vorda_python
