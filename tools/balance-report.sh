#!/usr/bin/env bash
# Builds the game optimised and writes the balance report (tools/balance_report.py --help):
#   tools/balance-report.sh [--seeds N] [--matches M] [--out docs/balance] [--jobs J]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target barrierduel
# Debian's interpreter, the one python3-matplotlib installs into.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
exec "$python" tools/balance_report.py --binary build/release/barrierduel "$@"
