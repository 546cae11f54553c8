// SPDX-License-Identifier: MIT
#include "elementwise.hpp"

#include <charconv>

namespace vorda_python {

ErrorMode error_mode(const std::string& errors) {
  if (errors == "raise") return ErrorMode::raise;
  if (errors == "nan") return ErrorMode::nan;
  throw py::value_error("errors must be \"raise\" or \"nan\", not \"" + errors + "\"");
}

Broadcast::Broadcast(const std::vector<py::object>& arguments) {
  py::module_ np = py::module_::import("numpy");
  py::tuple as_arrays(arguments.size());
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    py::array array = np.attr("asarray")(arguments[k]);
    arrays_.push_back(array);
    as_arrays[k] = array;
  }
  // numpy's own rule, and its own message when the shapes do not fit.
  const py::tuple shape = np.attr("broadcast_shapes")(*py::list(
      py::module_::import("builtins")
          .attr("map")(py::module_::import("operator").attr("attrgetter")("shape"), as_arrays)));
  for (const py::handle extent : shape) {
    shape_.push_back(extent.cast<py::ssize_t>());
    size_ *= static_cast<std::size_t>(shape_.back());
  }
}

bool Broadcast::same_shape(const py::array& array) const {
  if (static_cast<std::size_t>(array.ndim()) != shape_.size()) return false;
  for (std::size_t d = 0; d < shape_.size(); ++d)
    if (array.shape(static_cast<py::ssize_t>(d)) != shape_[d]) return false;
  return true;
}

py::tuple Broadcast::index(std::size_t i) const {
  py::tuple index(shape_.size());
  for (std::size_t d = shape_.size(); d-- > 0;) {
    const auto extent = static_cast<std::size_t>(shape_[d]);
    index[d] = py::int_(i % extent);
    i /= extent;
  }
  return index;
}

std::string Broadcast::index_text(std::size_t i) const {
  return py::repr(index(i)).cast<std::string>();
}

unsigned thread_count(std::size_t size) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t by_size = std::max<std::size_t>(1, size / kElementsPerThread);
  return static_cast<unsigned>(std::min<std::size_t>(cores, by_size));
}

std::string number_text(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

void raise_domain_error(const Broadcast& shape, const Refusal& refusal, const std::string& values) {
  std::string message = refusal.reason;
  if (!shape.shape().empty()) message += " at index " + shape.index_text(refusal.index);
  message += " (" + values + ")";
  py::object error_class = py::module_::import("vorda._errors").attr("DomainError");
  py::object error = error_class(message, shape.index(refusal.index));
  PyErr_SetObject(error_class.ptr(), error.ptr());
  throw py::error_already_set();
}

}  // namespace vorda_python
