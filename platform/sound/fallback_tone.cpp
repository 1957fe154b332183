/*
 * Computes a sine beep frame by frame, faded linearly at both ends and repeated for each channel.
 */
#include "platform/sound/fallback_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::vector<std::int16_t> fallback_tone::samples(int rate, int channels) {
    const int frames = rate * milliseconds / 1000;
    const int fadeFrames = rate * fade_milliseconds / 1000;
    std::vector<std::int16_t> out;
    out.reserve(static_cast<std::size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        // Distance to the nearer end. At 48000 Hz there are 28800 frames and the fade takes 480,
        // so frame 240 has factor 0.5.
        const double edge = std::min(i, frames - 1 - i);
        const double fade = edge >= fadeFrames ? 1.0 : edge / fadeFrames;
        const double value =
            amplitude * fade * std::sin(2.0 * std::numbers::pi * hertz * i / rate) * 32767.0;
        out.insert(out.end(), channels, static_cast<std::int16_t>(std::lround(value)));
    }
    return out;
}
