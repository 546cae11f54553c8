// SPDX-License-Identifier: MIT
#include "elementwise.hpp"

#include <charconv>
#include <cmath>

namespace vorda_python {

ErrorMode error_mode(py::handle errors) {
  // text_option refuses anything that is not a str with TypeError. A str that is neither name gets
  // a ValueError quoting it.
  const std::string name = text_option(errors, "errors", "\"raise\" or \"nan\"");
  if (name == "raise") return ErrorMode::raise;
  if (name == "nan") return ErrorMode::nan;
  throw py::value_error("errors must be \"raise\" or \"nan\", not \"" + name + "\"");
}

Broadcast::Broadcast(const std::vector<Argument>& arguments) {
  py::module_ np = py::module_::import("numpy");
  std::vector<py::object> masks;
  py::list shapes;
  for (const Argument& argument : arguments) {
    // Every argument is read before the shapes are combined, so a type refusal comes before any
    // broadcast error.
    ReadArgument read = read_argument(argument);
    shapes.append(read.values.attr("shape"));
    arrays_.push_back(std::move(read.values));
    if (!read.mask.is_none()) masks.push_back(std::move(read.mask));
  }
  // numpy's own rule, and its own message when the shapes do not fit.
  const py::tuple shape = np.attr("broadcast_shapes")(*shapes);
  // size_ starts at 1, so a call on scalars (empty shape) has one element, and any zero extent
  // makes the size 0.
  for (const py::handle extent : shape) {
    shape_.push_back(extent.cast<py::ssize_t>());
    size_ *= static_cast<std::size_t>(shape_.back());
  }
  // The call's mask is the OR of every argument's mask broadcast to the call's shape, so an
  // element is masked when any input masks it.
  if (!masks.empty()) {
    masked_arguments_ = true;
    py::object mask = np.attr("zeros")(shape, "bool");
    for (const py::object& own : masks)
      mask = np.attr("logical_or")(mask, np.attr("broadcast_to")(own, shape));
    // The contiguous copy lets mask_data_ be indexed by flat element index, and mask_ keeps that
    // data alive.
    mask_ = py::array_t<bool>(np.attr("ascontiguousarray")(mask));
    mask_data_ = mask_.data();
  }
}

bool Broadcast::same_shape(const py::array& array) const {
  if (static_cast<std::size_t>(array.ndim()) != shape_.size()) return false;
  for (std::size_t d = 0; d < shape_.size(); ++d)
    if (array.shape(static_cast<py::ssize_t>(d)) != shape_[d]) return false;
  return true;
}

void Broadcast::refuse(std::size_t i) const noexcept {
  // Only element i is written in each output, so ranges that refuse different elements write
  // disjoint places.
  for (const RealOutput& output : real_outputs_)
    output.data[i] = std::numeric_limits<double>::quiet_NaN();
  for (std::int32_t* output : whole_outputs_) output[i] = 0;
  for (bool* output : flag_outputs_) output[i] = false;
}

bool Broadcast::finite(std::size_t begin, std::size_t end) const noexcept {
  bool finite = true;
  for (const RealOutput& output : real_outputs_)
    for (std::size_t i = begin; i < end; ++i)  // without a branch, in vector registers
      finite &= std::fabs(output.data[i]) <= std::numeric_limits<double>::max();
  return finite;
}

std::optional<std::pair<const char*, double>> Broadcast::not_finite(std::size_t i) const noexcept {
  for (const RealOutput& output : real_outputs_)
    if (!std::isfinite(output.data[i])) return std::pair{output.name, output.data[i]};
  return std::nullopt;
}

py::tuple Broadcast::results() const {
  py::tuple results(outputs_.size());
  for (std::size_t k = 0; k < outputs_.size(); ++k) {
    if (masked_arguments_) {
      // Each output has its own copy of the mask, as numpy's functions give it.
      results[k] = py::module_::import("numpy").attr("ma").attr("MaskedArray")(
          outputs_[k], py::arg("mask") = mask_.attr("copy")());
    } else {
      results[k] = outputs_[k];
    }
  }
  return results;
}

std::string Broadcast::index_text(std::size_t i) const {
  return py::repr(index(i)).cast<std::string>();
}

unsigned thread_count(std::size_t size) {
  // At least one thread is used even when hardware_concurrency reports 0. For example, 100000
  // elements on 8 cores gives min(8, 100000 / 16384 = 6) = 6 threads.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t by_size = std::max<std::size_t>(1, size / kElementsPerThread);
  return static_cast<unsigned>(std::min<std::size_t>(cores, by_size));
}

std::string number_text(double value) {
  char text[32];
  // to_chars without a precision writes the shortest text that reads back as the same double, and
  // 32 characters hold any double.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

void raise_domain_error(const Broadcast& shape, const Refusal& refusal, const std::string& values) {
  std::string message = refusal.reason;
  // A call on scalars has an empty shape, so its message has no index.
  if (!shape.shape().empty()) message += " at index " + shape.index_text(refusal.index);
  message += " (" + values + ")";
  py::object error_class = py::module_::import("vorda._errors").attr("DomainError");
  py::object error = error_class(message, shape.index(refusal.index));
  // The exception object is set as Python's error state and error_already_set carries it through
  // C++, so DomainError keeps both its message and its index tuple.
  PyErr_SetObject(error_class.ptr(), error.ptr());
  throw py::error_already_set();
}

}  // namespace vorda_python
