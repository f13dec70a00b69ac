/*
 * Provides the fallback for renderers that cannot save screenshots: it logs an error and fails.
 */
#include "engine/app/frame_renderer.hpp"

#include "engine/core/log.hpp"

namespace eg {

bool FrameRenderer::save_screenshot(const std::string& path) {
    log_error("screenshot '" + path + "': not available, no renderer in this run.");
    return false;
}

}  // namespace eg
