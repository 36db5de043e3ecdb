/*
 * Names the misused operator on standard error, then aborts, so it never returns.
 */
#include "engine/core/Ref.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void DeadRefAccess(const char* op) {
  std::fprintf(stderr, "engine::Ref: operator%s on a handle whose target is destroyed or unset\n", op);
  std::abort();
}

}  // namespace engine::detail
