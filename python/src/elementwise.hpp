// SPDX-License-Identifier: MIT
// Element-wise evaluation over broadcast numpy arrays: the inputs broadcast as numpy
// broadcasts them, the work split over the cores for large arrays, and the elements that a
// call refuses either reported (the first one, by its index) or given NaN.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "arguments.hpp"
#include "geodesy/errors.hpp"
#include "signal_poll.hpp"

namespace vorda_python {

namespace py = pybind11;

/// A number as an error message shows it: the shortest text that reads back as the same
/// double ("91", "35.5", "nan", "inf").
std::string number_text(double value);

/// What a call does with an element outside its domain.
enum class ErrorMode {
  raise,  ///< raise ValueError naming the first such element's index and values
  nan,    ///< give NaN (0 for an integer, false for a flag) for that element
};

/// The `errors` argument: "raise" or "nan".
/// @throws TypeError for anything but a str, ValueError for another name.
ErrorMode error_mode(py::handle errors);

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

/// The broadcast shape of the arguments of one call, the arguments laid out for it, the
/// mask of its masked arrays, and its outputs.
class Broadcast {
 public:
  /// Reads every argument by its kind (read_argument()) and works out the common shape.
  /// @throws TypeError for an argument not of its kind; ValueError when the shapes do not
  ///   broadcast, with numpy's words.
  explicit Broadcast(const std::vector<Argument>& arguments);

  const std::vector<py::ssize_t>& shape() const noexcept { return shape_; }
  std::size_t size() const noexcept { return size_; }

  /// Argument `k` as an input of type T: double for numbers and whole numbers, bool for flags.
  template <typename T>
  Input<T> input(std::size_t k) const {
    py::array_t<T> array(arrays_[k]);
    if (array.size() == 1) return Input<T>(array, array.data(), 0);
    if (!same_shape(array) || !(array.flags() & py::array::c_style)) {
      py::module_ np = py::module_::import("numpy");
      array = py::array_t<T>(np.attr("ascontiguousarray")(
          np.attr("broadcast_to")(array, py::tuple(py::cast(shape_)))));
    }
    return Input<T>(array, array.data(), 1);
  }

  /// The call's mask, one bool per element (true: masked), when an argument was a masked
  /// array; nullptr otherwise.
  const bool* mask() const noexcept { return mask_data_; }

  /// A new output array of the call's shape, of double, std::int32_t or bool, named as a
  /// refusal of a result that is not finite names it. results() returns the outputs in the
  /// order they are made.
  template <typename T>
  py::array_t<T> output(const char* name) {
    py::array_t<T> array(shape_);
    T* data = array.mutable_data();
    if constexpr (std::is_same_v<T, double>) {
      real_outputs_.push_back({name, data});
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
      whole_outputs_.push_back(data);
    } else {
      static_assert(std::is_same_v<T, bool>, "outputs are double, std::int32_t or bool");
      flag_outputs_.push_back(data);
    }
    outputs_.push_back(array);
    return array;
  }

  /// Writes what stands for a refused or masked element in every output: NaN, 0, false.
  void refuse(std::size_t i) const noexcept;

  /// Whether every number output of elements [begin, end) is finite.
  bool finite(std::size_t begin, std::size_t end) const noexcept;
  /// The name and value of the first number output of element `i` that is not finite, if any.
  std::optional<std::pair<const char*, double>> not_finite(std::size_t i) const noexcept;

  /// The outputs as the call returns them: masked arrays with the call's mask when an
  /// argument was a masked array, arrays otherwise.
  py::tuple results() const;

  /// The n-dimensional index of flat element `i`, as numpy prints it: "(2, 5)", "(7,)", or
  /// "()" for a call on scalars.
  std::string index_text(std::size_t i) const;
  /// The n-dimensional index of flat element `i` as a tuple.
  py::tuple index(std::size_t i) const { return flat_index(shape_, i); }

 private:
  bool same_shape(const py::array& array) const;

  struct RealOutput {
    const char* name;
    double* data;
  };

  std::vector<py::array> arrays_;
  std::vector<py::ssize_t> shape_;
  std::size_t size_ = 1;
  bool masked_arguments_ = false;  // an argument was a masked array
  py::array_t<bool> mask_;         // the call's mask, when an argument was a masked array
  const bool* mask_data_ = nullptr;
  std::vector<py::array> outputs_;
  std::vector<RealOutput> real_outputs_;
  std::vector<std::int32_t*> whole_outputs_;
  std::vector<bool*> flag_outputs_;
};

/// The first element refused in a call: its flat index and the library's reason.
struct Refusal {
  std::size_t index = std::numeric_limits<std::size_t>::max();
  std::string reason;
};

/// Elements per thread below which a call runs on one thread only: starting a thread costs
/// as much as some thousand elements.
inline constexpr std::size_t kElementsPerThread = 16384;

/// Elements evaluated between two looks at the other ranges and at the signals.
inline constexpr std::size_t kBlock = 1024;

/// Threads for `size` elements: one per core, each with at least kElementsPerThread.
unsigned thread_count(std::size_t size);

/// Raises vorda.DomainError (a ValueError) for a refused element, naming its index, its
/// values as `values` gives them, and the reason.
[[noreturn]] void raise_domain_error(const Broadcast& shape, const Refusal& refusal,
                                     const std::string& values);

/// Runs `block(begin, end, own_refusal)` over [0, size), cut into contiguous ranges, one per
/// thread, and each range into blocks of kBlock elements; returns the earliest refusal that
/// a range recorded. A range ends early when `block` returns false. Call without the GIL:
/// between blocks, and while it waits for the other threads, the calling thread lets Python
/// run its signal handlers (SignalPoll); when one raises (KeyboardInterrupt), every range
/// stops at its next block and that exception is thrown.
template <typename Block>
Refusal run_ranges(std::size_t size, Block block) {
  const unsigned threads = thread_count(size);
  std::vector<Refusal> refusals(threads);
  SignalPoll signals;
  std::atomic<bool> stop{false};
  const std::size_t step = (size + threads - 1) / threads;
  auto range = [&](unsigned t, bool calling_thread) {
    const std::size_t begin = std::min(size, step * t);
    const std::size_t end = std::min(size, begin + step);
    for (std::size_t b = begin; b < end; b += kBlock) {
      if (calling_thread && signals.poll()) stop.store(true, std::memory_order_relaxed);
      if (stop.load(std::memory_order_relaxed)) return;
      if (!block(b, std::min(end, b + kBlock), refusals[t])) return;
    }
  };
  if (threads == 1) {
    range(0, true);
    signals.raise_if_stopped();
    return refusals[0];
  }
  std::vector<std::exception_ptr> failures(threads);
  std::mutex mutex;
  std::condition_variable finished;
  unsigned running = 0;  // worker threads not yet finished, under `mutex`
  auto kept_failure = [&](unsigned t, bool calling_thread) {
    try {
      range(t, calling_thread);
    } catch (...) {
      failures[t] = std::current_exception();
      stop.store(true, std::memory_order_relaxed);
    }
  };
  auto worker = [&](unsigned t) {
    kept_failure(t, false);
    const std::lock_guard lock(mutex);
    --running;
    finished.notify_one();
  };
  auto here = [&](unsigned t) { kept_failure(t, true); };
  std::vector<std::thread> workers;
  workers.reserve(threads - 1);
  try {
    for (unsigned t = 1; t < threads; ++t) {
      {
        const std::lock_guard lock(mutex);
        ++running;
      }
      try {
        workers.emplace_back(worker, t);
      } catch (...) {
        const std::lock_guard lock(mutex);
        --running;
        throw;
      }
    }
  } catch (...) {
    // No thread could be started: the ranges left run here.
    for (unsigned t = static_cast<unsigned>(workers.size()) + 1; t < threads; ++t) here(t);
  }
  here(0);
  // The signals are looked at while the other threads finish their ranges.
  std::unique_lock lock(mutex);
  while (running > 0) {
    finished.wait_for(lock, SignalPoll::kInterval);
    if (running == 0) break;
    lock.unlock();
    if (signals.poll()) stop.store(true, std::memory_order_relaxed);
    lock.lock();
  }
  lock.unlock();
  for (std::thread& t : workers) t.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  signals.raise_if_stopped();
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

/// Evaluates every element, in ranges over the cores, without the GIL, and returns the
/// outputs (Broadcast::results()).
///
/// A masked element is not evaluated: its outputs are those of a refused element, and it is
/// never reported. Each range gets its own copy of `lanes`; `lanes.take(i)` may take element
/// i for an evaluation of several elements at once (it evaluates them when it holds enough,
/// and at `lanes.flush()` at the end of each block), and must take only elements it cannot
/// refuse. Every other element goes to `element(i)`, which writes its outputs or throws
/// geodesy::Error (or std::domain_error from the module's own checks) for an element outside
/// the call's domain. An element whose outputs are not all finite is refused too. A refused
/// element gets NaN, 0 or false in its outputs; with ErrorMode::raise the first one raises
/// DomainError naming its index, its values (`describe(i)`) and the reason.
template <typename Lanes, typename Element, typename Describe>
py::tuple evaluate_in_lanes(const Broadcast& shape, ErrorMode mode, const Lanes& lanes,
                            Element element, Describe describe) {
  constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
  std::atomic<std::size_t> first_refused{none};
  const auto refused = [&](std::size_t i, Refusal& own, std::string reason) {
    shape.refuse(i);
    if (own.index > i) own = Refusal{i, std::move(reason)};
    if (mode == ErrorMode::raise) {
      // Later elements need not be looked at once an element before them is refused.
      std::size_t seen = first_refused.load(std::memory_order_relaxed);
      while (i < seen && !first_refused.compare_exchange_weak(seen, i)) {
      }
    }
  };
  Refusal refusal;
  {
    py::gil_scoped_release release;
    refusal = run_ranges(shape.size(), [&](std::size_t begin, std::size_t end, Refusal& own) {
      if (mode == ErrorMode::raise && first_refused.load(std::memory_order_relaxed) < begin)
        return false;
      Lanes block_lanes = lanes;
      std::size_t stop = end;
      const bool* const mask = shape.mask();
      for (std::size_t i = begin; i < end; ++i) {
        if (mask != nullptr && mask[i]) {
          shape.refuse(i);
          continue;
        }
        if (block_lanes.take(i)) continue;
        try {
          element(i);
        } catch (const std::exception& error) {
          if (!dynamic_cast<const geodesy::Error*>(&error) &&
              !dynamic_cast<const std::domain_error*>(&error))
            throw;
          refused(i, own, error.what());
          if (mode == ErrorMode::raise) {
            stop = i + 1;
            break;
          }
        }
      }
      block_lanes.flush();
      if (shape.finite(begin, stop)) return stop == end;
      for (std::size_t i = begin; i < stop; ++i) {
        if (mask != nullptr && mask[i]) continue;
        if (const auto result = shape.not_finite(i)) {
          refused(i, own,
                  std::string("result not finite: ") + result->first + " = " +
                      number_text(result->second));
          if (mode == ErrorMode::raise) return false;
        }
      }
      return stop == end;
    });
  }
  if (mode == ErrorMode::raise && refusal.index != none)
    raise_domain_error(shape, refusal, describe(refusal.index));
  return shape.results();
}

/// evaluate_in_lanes() with every element evaluated alone.
template <typename Element, typename Describe>
py::tuple evaluate(const Broadcast& shape, ErrorMode mode, Element element, Describe describe) {
  return evaluate_in_lanes(shape, mode, NoLanes{}, element, describe);
}

}  // namespace vorda_python
