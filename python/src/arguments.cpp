// SPDX-License-Identifier: MIT
#include "arguments.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "elementwise.hpp"  // number_text

namespace vorda_python {
namespace {

// What an argument of each kind takes, as its refusal says it.
const char* takes(ArgumentKind kind) {
  // Every enumerator returns from the switch, so the empty string is reached only by a value
  // outside the enumeration.
  switch (kind) {
    case ArgumentKind::real:
      return "a number or an array of numbers";
    case ArgumentKind::whole:
      return "a whole number or an array of whole numbers (an int, or a float such as 32.0)";
    case ArgumentKind::flag:
      return "True or False, or an array of bools";
  }
  return "";
}

// The array dtypes an argument of each kind takes (numpy's kind letters).
bool takes_dtype(ArgumentKind kind, char dtype_kind) {
  // Flags take only numpy's bool kind 'b'. Number and whole-number arguments take float, signed
  // and unsigned integer kinds, so a bool array is refused as a number.
  if (kind == ArgumentKind::flag) return dtype_kind == 'b';
  return dtype_kind == 'f' || dtype_kind == 'i' || dtype_kind == 'u';
}

// What an array of a dtype holds, in words.
const char* dtype_words(char dtype_kind) {
  // Any kind letter not listed here reads as "objects".
  switch (dtype_kind) {
    case 'b':
      return "bools";
    case 'i':
    case 'u':
      return "integers";
    case 'f':
      return "floats";
    case 'c':
      return "complex numbers";
    case 'U':
    case 'S':
      return "text";
    case 'M':
      return "dates";
    case 'm':
      return "time differences";
    case 'V':
      return "records";
    default:
      return "objects";
  }
}

// The type of a Python value as a refusal names it: "None", "str", "numpy.bool_".
std::string type_name(py::handle value) {
  // None is written as the word None, not as its type's name.
  if (value.is_none()) return "None";
  return Py_TYPE(value.ptr())->tp_name;
}

// This always throws TypeError, joining the argument's name, what its kind takes and what was
// given.
[[noreturn]] void refuse_type(const Argument& argument, const std::string& given) {
  throw py::type_error(std::string(argument.name) + " must be " + takes(argument.kind) + ", not " +
                       given);
}

bool is_numpy_bool(py::handle value) {
  return py::isinstance(value, py::module_::import("numpy").attr("bool_"));
}

// One element of an array of Python objects, read as a float64 of a number argument; `where`
// tells a refusal the element's index.
double object_number(const Argument& argument, py::handle item, const std::string& where) {
  // Bools are tested first because Python's bool is a subclass of int and would otherwise pass the
  // integer test.
  if (PyBool_Check(item.ptr()) || is_numpy_bool(item)) refuse_type(argument, "bool" + where);
  // A Python float is read directly, without a call back into Python.
  if (PyFloat_Check(item.ptr())) return PyFloat_AS_DOUBLE(item.ptr());
  py::module_ np = py::module_::import("numpy");
  const bool integer = PyLong_Check(item.ptr()) || py::isinstance(item, np.attr("integer"));
  if (!integer && !py::isinstance(item, np.attr("floating")))
    refuse_type(argument, type_name(item) + where);
  // PyFloat_AsDouble returns -1.0 with an error set when it fails, so PyErr_Occurred decides
  // whether -1.0 is a real value. An OverflowError, from an integer such as 10**400, becomes
  // ValueError; any other error propagates.
  const double value = PyFloat_AsDouble(item.ptr());  // integers through __float__
  if (value == -1.0 && PyErr_Occurred()) {
    if (!PyErr_ExceptionMatches(PyExc_OverflowError)) throw py::error_already_set();
    PyErr_Clear();
    throw py::value_error(std::string(argument.name) + " holds an integer too large for a float" +
                          where);
  }
  return value;
}

// An array of Python objects read element by element into float64 or bool; the elements
// under the mask are not looked at (they read as 0 or False).
py::array read_objects(const Argument& argument, const py::array& objects, const py::object& mask) {
  py::module_ np = py::module_::import("numpy");
  // The shape is kept so the output has the input's shape and so a refusal can name an
  // n-dimensional index.
  std::vector<py::ssize_t> shape(objects.shape(), objects.shape() + objects.ndim());
  // A contiguous 1-D copy lets the elements be walked as a plain array of PyObject pointers.
  const py::array flat = np.attr("ascontiguousarray")(objects).attr("reshape")(-1);
  // Without a mask, an empty bool array fills the slot and hidden stays null.
  const py::array_t<bool> flat_mask =
      mask.is_none() ? py::array_t<bool>(0)
                     : py::array_t<bool>(np.attr("ascontiguousarray")(mask).attr("reshape")(-1));
  const auto count = static_cast<std::size_t>(flat.size());
  auto* items = static_cast<PyObject* const*>(flat.data());
  const bool* hidden = mask.is_none() ? nullptr : flat_mask.data();
  // A 0-dimensional input has an empty shape, so its refusals carry no index text.
  const auto where = [&](std::size_t i) {
    if (shape.empty()) return std::string();
    return " at index " + py::repr(flat_index(shape, i)).cast<std::string>();
  };
  if (argument.kind == ArgumentKind::flag) {
    py::array_t<bool> values(shape);
    bool* out = values.mutable_data();
    for (std::size_t i = 0; i < count; ++i) {
      // The element is set to false before it is tested, so a masked element still has a defined
      // value.
      out[i] = false;
      if (hidden != nullptr && hidden[i]) continue;
      const py::handle item(items[i]);
      if (!PyBool_Check(item.ptr()) && !is_numpy_bool(item))
        refuse_type(argument, type_name(item) + where(i));
      // PyObject_IsTrue returns 1, 0 or -1, and only 1 becomes true.
      out[i] = PyObject_IsTrue(item.ptr()) == 1;
    }
    return values;
  }
  py::array_t<double> values(shape);
  double* out = values.mutable_data();
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = 0.0;
    if (hidden != nullptr && hidden[i]) continue;
    out[i] = object_number(argument, py::handle(items[i]), where(i));
  }
  return values;
}

}  // namespace

// A masked array is split into its data and its full boolean mask, and only the data goes through
// numpy.asarray.
ReadArgument read_argument(const Argument& argument) {
  py::module_ np = py::module_::import("numpy");
  py::object value = argument.value;
  py::object mask = py::none();
  if (py::isinstance(value, np.attr("ma").attr("MaskedArray"))) {
    mask = np.attr("ma").attr("getmaskarray")(value);
    value = np.attr("ma").attr("getdata")(value);
  }
  py::array array;
  try {
    array = np.attr("asarray")(value);
  } catch (py::error_already_set& failure) {
    // A sequence that is no array (rows of different lengths): numpy's words for it.
    if (!failure.matches(PyExc_ValueError)) throw;
    refuse_type(argument, "a sequence that is no array (" +
                              py::str(failure.value()).cast<std::string>() + ")");
  }
  const char kind = array.dtype().kind();
  // Only object arrays are checked element by element. A list such as [1, 2.5] becomes a float
  // array and skips this step, while [1, None] becomes an object array and is checked.
  if (kind == 'O') return {read_objects(argument, array, mask), mask};
  if (!takes_dtype(argument.kind, kind)) {
    // A scalar that was not already an array is named by its own type, such as "str". An array is
    // named by its dtype.
    if (array.ndim() == 0 && !py::isinstance<py::array>(value))
      refuse_type(argument, type_name(value));
    refuse_type(argument, std::string("an array of ") + dtype_words(kind) + " (dtype " +
                              py::str(array.dtype()).cast<std::string>() + ")");
  }
  // py::array_t converts the array to bool or float64, so integer arrays arrive as doubles.
  if (argument.kind == ArgumentKind::flag) return {py::array_t<bool>(array), mask};
  return {py::array_t<double>(array), mask};
}

int whole_number(double value, const char* name) {
  // NaN and infinities fail isfinite, and value != trunc(value) catches fractions such as 32.5.
  if (!std::isfinite(value) || value != std::trunc(value))
    throw std::domain_error(std::string(name) + " " + number_text(value) +
                            " is not a whole number");
  // INT_MIN and INT_MAX are exact in double, so 2147483647.0 is accepted and 2147483648.0 is
  // refused.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    throw std::domain_error(std::string(name) + " " + number_text(value) +
                            " outside the 32-bit integers");
  return static_cast<int>(value);
}

bool flag_option(py::handle value, const char* name) {
  // Only Python's bool and numpy.bool_ are accepted, so the int 1 is refused.
  if (PyBool_Check(value.ptr()) || is_numpy_bool(value)) return PyObject_IsTrue(value.ptr()) == 1;
  throw py::type_error(std::string(name) + " must be True or False, not " + type_name(value));
}

std::string text_option(py::handle value, const char* name, const char* takes) {
  if (!PyUnicode_Check(value.ptr()))
    throw py::type_error(std::string(name) + " must be " + takes + ", not " + type_name(value));
  return value.cast<std::string>();
}

std::string path_argument(const std::string& path, const char* name) {
  // A NUL byte is searched for because C file name interfaces end a name at the first one.
  if (path.find('\0') != std::string::npos)
    throw py::value_error(std::string(name) + " holds a NUL byte, which no file name holds");
  return path;
}

py::tuple flat_index(const std::vector<py::ssize_t>& shape, std::size_t i) {
  py::tuple index(shape.size());
  // Dimensions are walked from the last one, which gives C order. For shape (3, 4), flat index 7
  // gives 7 % 4 = 3, then 7 / 4 = 1 and 1 % 3 = 1, so the index is (1, 3).
  for (std::size_t d = shape.size(); d-- > 0;) {
    const auto extent = static_cast<std::size_t>(shape[d]);
    index[d] = py::int_(i % extent);
    i /= extent;
  }
  return index;
}

}  // namespace vorda_python
