// SPDX-License-Identifier: MIT
#include "files/io_gate.hpp"

namespace vorda {

IoGate io_gate;

}  // namespace vorda
