// SPDX-License-Identifier: MIT
#include "io_gate.hpp"

namespace vorda {

IoGate io_gate;

}  // namespace vorda
