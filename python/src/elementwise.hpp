// SPDX-License-Identifier: MIT
// Element-wise evaluation over broadcast numpy arrays: the inputs broadcast as numpy
// broadcasts them, the work split over the cores for large arrays, and the elements that a
// call refuses either reported (the first one, by its index) or given NaN.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "geodesy/errors.hpp"

namespace vorda_python {

namespace py = pybind11;

/// What a call does with an element outside its domain.
enum class ErrorMode {
  raise,  ///< raise ValueError naming the first such element's index and values
  nan,    ///< give NaN (0 for an integer, false for a flag) for that element
};

/// The `errors` argument: "raise" or "nan".
ErrorMode error_mode(const std::string& errors);

/// One input of an element-wise call, broadcast to the call's shape: a single value, or an
/// array of the call's shape laid out contiguously (copied only when the array given is not).
template <typename T>
class Input {
 public:
  Input() = default;
  Input(py::array_t<T> array, const T* data, std::size_t step)
      : array_(std::move(array)), data_(data), step_(step) {}
  T operator[](std::size_t i) const { return data_[i * step_]; }
  const T* data() const noexcept { return data_; }
  bool single() const noexcept { return step_ == 0; }

 private:
  py::array_t<T> array_;  // keeps the data alive
  const T* data_ = nullptr;
  std::size_t step_ = 0;
};

/// The broadcast shape of the inputs of one call, and the inputs laid out for it.
class Broadcast {
 public:
  /// Converts every argument to an array of its type and works out the common shape.
  /// @throws ValueError (py::value_error) when the shapes do not broadcast.
  explicit Broadcast(const std::vector<py::object>& arguments);

  const std::vector<py::ssize_t>& shape() const noexcept { return shape_; }
  std::size_t size() const noexcept { return size_; }

  /// Argument `k` as an input of type T.
  template <typename T>
  Input<T> input(std::size_t k) const {
    py::array_t<T> array = py::array_t<T>::ensure(arrays_[k]);
    if (!array) throw py::error_already_set();
    if (array.size() == 1) return Input<T>(array, array.data(), 0);
    if (!same_shape(array) || !(array.flags() & py::array::c_style)) {
      py::module_ np = py::module_::import("numpy");
      array = py::array_t<T>::ensure(np.attr("ascontiguousarray")(
          np.attr("broadcast_to")(array, py::tuple(py::cast(shape_)))));
      if (!array) throw py::error_already_set();
    }
    return Input<T>(array, array.data(), 1);
  }

  /// A new output array of the call's shape.
  template <typename T>
  py::array_t<T> output() const {
    return py::array_t<T>(shape_);
  }

  /// The n-dimensional index of flat element `i`, as numpy prints it: "(2, 5)", "(7,)", or
  /// "()" for a call on scalars.
  std::string index_text(std::size_t i) const;
  /// The n-dimensional index of flat element `i` as a tuple.
  py::tuple index(std::size_t i) const;

 private:
  bool same_shape(const py::array& array) const;

  std::vector<py::array> arrays_;
  std::vector<py::ssize_t> shape_;
  std::size_t size_ = 1;
};

/// The first element refused in a call: its flat index and the library's reason.
struct Refusal {
  std::size_t index = std::numeric_limits<std::size_t>::max();
  std::string reason;
};

/// Elements per thread below which a call runs on one thread only: starting a thread costs
/// as much as some thousand elements.
inline constexpr std::size_t kElementsPerThread = 16384;

/// Threads for `size` elements: one per core, each with at least kElementsPerThread.
unsigned thread_count(std::size_t size);

/// Raises vorda.DomainError (a ValueError) for a refused element, naming its index, its
/// values as `values` gives them, and the reason.
[[noreturn]] void raise_domain_error(const Broadcast& shape, const Refusal& refusal,
                                     const std::string& values);

/// Runs `body(begin, end, own_refusal)` over [0, size) cut into contiguous ranges, one per
/// thread, and returns the earliest refusal that a range recorded. Call without the GIL.
template <typename Body>
Refusal run_ranges(std::size_t size, Body body) {
  const unsigned threads = thread_count(size);
  std::vector<Refusal> refusals(threads);
  if (threads == 1) {
    body(std::size_t{0}, size, refusals[0]);
    return refusals[0];
  }
  std::vector<std::exception_ptr> failures(threads);
  std::vector<std::thread> workers;
  workers.reserve(threads - 1);
  const std::size_t step = (size + threads - 1) / threads;
  auto range = [&](unsigned t) {
    const std::size_t begin = std::min(size, step * t);
    const std::size_t end = std::min(size, begin + step);
    try {
      body(begin, end, refusals[t]);
    } catch (...) {
      failures[t] = std::current_exception();
    }
  };
  try {
    for (unsigned t = 1; t < threads; ++t) workers.emplace_back(range, t);
  } catch (...) {
    // No thread could be started: the ranges left run here.
    for (unsigned t = static_cast<unsigned>(workers.size()) + 1; t < threads; ++t) range(t);
  }
  range(0);
  for (std::thread& worker : workers) worker.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  Refusal first;
  for (const Refusal& refusal : refusals)
    if (refusal.index < first.index) first = refusal;
  return first;
}

/// Lanes that take no element: every element is evaluated alone.
struct NoLanes {
  bool take(std::size_t) { return false; }
  void flush() {}
};

/// Evaluates every element, in ranges over the cores, without the GIL.
///
/// Each range gets its own copy of `lanes`; `lanes.take(i)` may take element i for an
/// evaluation of several elements at once (it evaluates them when it holds enough, and at
/// `lanes.flush()` at the end of the range), and must take only elements it cannot refuse.
/// Every other element goes to `element(i)`, which writes its outputs or throws
/// geodesy::Error (or std::domain_error from the module's own checks) for an element outside
/// the call's domain; `refuse(i)` then writes the outputs that stand for a refused element.
/// With ErrorMode::raise the first refused element raises DomainError naming its index, its
/// values (`describe(i)`) and the reason.
template <typename Lanes, typename Element, typename Refuse, typename Describe>
void evaluate_in_lanes(const Broadcast& shape, ErrorMode mode, const Lanes& lanes, Element element,
                       Refuse refuse, Describe describe) {
  std::atomic<std::size_t> first_refused{std::numeric_limits<std::size_t>::max()};
  Refusal refusal;
  {
    py::gil_scoped_release release;
    refusal = run_ranges(shape.size(), [&](std::size_t begin, std::size_t end, Refusal& own) {
      Lanes range_lanes = lanes;
      for (std::size_t i = begin; i < end; ++i) {
        if (range_lanes.take(i)) continue;
        try {
          element(i);
        } catch (const std::exception& error) {
          if (!dynamic_cast<const geodesy::Error*>(&error) &&
              !dynamic_cast<const std::domain_error*>(&error))
            throw;
          refuse(i);
          if (own.index > i) own = Refusal{i, error.what()};
          if (mode == ErrorMode::raise) {
            // Later elements need not be looked at once an element before them is refused.
            std::size_t seen = first_refused.load(std::memory_order_relaxed);
            while (i < seen && !first_refused.compare_exchange_weak(seen, i)) {
            }
            return;
          }
        }
        if (mode == ErrorMode::raise && (i & 1023) == 0 &&
            first_refused.load(std::memory_order_relaxed) < i)
          return;
      }
      range_lanes.flush();
    });
  }
  if (mode == ErrorMode::raise && refusal.index != std::numeric_limits<std::size_t>::max())
    raise_domain_error(shape, refusal, describe(refusal.index));
}

/// evaluate_in_lanes() with every element evaluated alone.
template <typename Element, typename Refuse, typename Describe>
void evaluate(const Broadcast& shape, ErrorMode mode, Element element, Refuse refuse,
              Describe describe) {
  evaluate_in_lanes(shape, mode, NoLanes{}, element, refuse, describe);
}

/// A number as an error message shows it: the shortest text that reads back as the same
/// double ("91", "35.5", "nan", "inf").
std::string number_text(double value);

}  // namespace vorda_python
