#pragma once

#include "graphs/graph_domain.h"

#include <string>

namespace odavo {

// What a saved graph is called after the vehicle's name: "grafiek 2026" for
// a calendar year, else "grafiek mei 2025 tot april 2026".
std::string GraphFileSubject(const GraphDomain& domain);

}  // namespace odavo
