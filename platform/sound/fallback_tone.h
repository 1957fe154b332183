#pragma once

#include <cstdint>
#include <vector>

// The tone that sounds when a sound file cannot be played, so that an alarm is never silent:
// a plain beep made here, with short fades so that it starts and ends without a click.
namespace fallback_tone {

constexpr double hertz = 880.0;
constexpr int milliseconds = 600;
constexpr double amplitude = 0.5; // of full scale
constexpr int fade_milliseconds = 10;

// Interleaved signed 16-bit samples at the given rate, the same in each channel.
std::vector<std::int16_t> samples(int rate, int channels);

} // namespace fallback_tone
