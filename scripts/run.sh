#!/usr/bin/env bash
# Installs what the build needs, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "velmar-orbisk: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); run it from a desktop session." >&2
    exit 2
fi

bash scripts/setup.sh
cmake --preset dev -G Ninja >/dev/null
cmake --build build/dev --target velmar-orbisk
exec build/dev/velmar-orbisk
