"""Starts the server: python3 tools/server --help"""

import sys
from pathlib import Path

# Running the folder puts the folder itself on the path; its modules need the package above them.
sys.path[0] = str(Path(__file__).resolve().parents[1])

from server.cli import main  # noqa: E402

sys.exit(main())
