#!/usr/bin/env bash
# An alarm heard through a headless PulseAudio (alarm_on_sound_server.sh).
# Usage: bash test_alarm_pulseaudio.sh path/to/tessellon
# shellcheck source=tests/e2e/alarm_on_sound_server.sh
source "$(dirname "$0")/alarm_on_sound_server.sh" pulseaudio "$@"
