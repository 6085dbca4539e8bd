// Small shared functions: identifiers, frame geometry, a two-image button, file digests, the
// device model name and the analytics names of screens.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Graphics/Geometry.h"

namespace ui {
class Button;
}

// A new UUID, 36 upper-case characters in groups of 8-4-4-4-12.
std::string genUUID();

gfx::Point VXCenterOfRect(const gfx::Rect& frame);
// Mirrored across the vertical line at `axis`: x becomes 2 * axis - x - width.
gfx::Rect VXRectMirrorX(const gfx::Rect& frame, double axis);
// Mirrored across the horizontal line at `axis`: y becomes 2 * axis - y - height.
gfx::Rect VXRectMirrorY(const gfx::Rect& frame, double axis);
// Where a view placed right of the frame begins.
double leftToFrameWithMargin(const gfx::Rect& frame, double margin);
double leftToFrame(const gfx::Rect& frame);
// Where a view of `width` placed left of the frame begins.
double rightToFrameWithMargin(const gfx::Rect& frame, double margin, double width);

// A button with the first named image for the normal state and the second for highlighted.
std::shared_ptr<ui::Button> allocWithNormalAndHighlightImageName(const std::string& normal,
                                                                 const std::string& highlighted);

// The MD5 of a file's bytes as 32 lower-case hex digits; nothing when it cannot be read.
// The chunk size is accepted for the callers' sake (0 means 4096); the digest is the same.
std::optional<std::string> FileMD5HashCreateWithPath(const std::string& path, std::size_t chunkSize);
// The same, written to the log with the path.
std::optional<std::string> md5File(const std::string& path);

// The device model name of this machine ("x86_64" -> "Simulator").
std::string machineName();
// The analytics name of a screen class; nothing for classes outside the table.
std::optional<std::string> getTrackName(const std::string& className);
