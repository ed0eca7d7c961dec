/*
 * Answers every screenshot request with false, logging the path instead of writing it.
 */
#include "HeadlessBackend.h"

#include "platform/core/Log.h"

namespace sg {

bool HeadlessBackend::screenshot(const std::filesystem::path& file) {
  log::warning("no screenshot without a window: " + file.string() + " not written");
  return false;
}

}  // namespace sg
