#!/usr/bin/env bash
# Remakes the Illustrator fixture the EPSF importer's tests read from its
# PostScript source (pstoedit and ghostscript come with scripts/setup).
set -euo pipefail
cd "$(dirname "$0")"
pstoedit -f ps2ai square_and_curve.ps square_and_curve.ai
# The same drawing as plain PostScript, which holds no Illustrator paths.
pstoedit -f ps square_and_curve.ps plain_postscript.ps
