#pragma once
// Horizontal and vertical alignment, shared by text labels and grid layouts.

namespace tells {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

/// 0 for left/bottom, 0.5 for the centre, 1 for right/top: where content sits in free space.
constexpr float AlignmentFraction(HorizontalAlignment h) {
    return h == HorizontalAlignment::Left ? 0.0f : h == HorizontalAlignment::Center ? 0.5f : 1.0f;
}
constexpr float AlignmentFraction(VerticalAlignment v) {
    return v == VerticalAlignment::Bottom ? 0.0f : v == VerticalAlignment::Middle ? 0.5f : 1.0f;
}

}  // namespace tells
